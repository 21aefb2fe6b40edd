#pragma once
#include <string>

#include "world/TWorldData.h"

/// The worlds' background music. Each world has a theme: the prairie of act 1, the forest, ruins
/// and graves of act 2, and the dungeons and temples below both. The music is sound only: it
/// draws no random number and changes no game state, so a run or a replay is the same whether
/// or not anything is heard.
namespace WorldMusic {

inline constexpr float START_FADE_SECONDS = 2.0f;
inline constexpr float WORLD_FADE_SECONDS = 2.5f;

/// The theme of `world`; the prairie's for an id without a row.
[[nodiscard]] const char* getThemeOfWorld(int world);
/// Plays the theme of `world`, cross-fading over `fadeSeconds`; a theme already playing goes on.
void playThemeOf(int world, float fadeSeconds);
/// The music volume follows the volume setting as the effects do: volume ÷ 3.
void followVolumeSetting();
void stop();
/// The host's pause holds the music; its resume lets it go on.
void onHostPause();
void onHostResume();

} // namespace WorldMusic
