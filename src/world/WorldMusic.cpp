#include "world/WorldMusic.h"

#include <array>

#include "engine/audio/AudioEngine.h"
#include "playerdata/CSettings.h"

namespace WorldMusic {
namespace {

constexpr const char* FIELDS = "Sounds/music/fields.mp3";
constexpr const char* WILDS = "Sounds/music/wilds.mp3";
constexpr const char* DEPTHS = "Sounds/music/depths.mp3";

/// By WorldID: the old temple's halls are a dungeon; its entrance is a ruined road in the open.
constexpr std::array<const char*, WorldCount> THEME_OF_WORLD = {
    FIELDS, // Prairie
    DEPTHS, // Dungeon 1 floor
    DEPTHS, // Dungeon 2 floor
    DEPTHS, // Temple
    WILDS,  // Forest
    WILDS,  // Old temple entrance
    DEPTHS, // old temple
    WILDS,  // Cemetery
    WILDS,  // Deep cemetery
};

constexpr float MAX_VOLUME_SETTING = 3.f;

eng::AudioEngine& audio()
{
    return *eng::AudioEngine::getShared();
}

} // namespace

const char* getThemeOfWorld(int world)
{
    return world >= 0 && world < WorldCount ? THEME_OF_WORLD[size_t(world)] : FIELDS;
}

void playThemeOf(int world, float fadeSeconds)
{
    audio().playMusic(getThemeOfWorld(world), fadeSeconds);
}

void followVolumeSetting()
{
    audio().setMusicVolume(float(CSettings::getVolume()) / MAX_VOLUME_SETTING);
}

void stop()
{
    audio().stopMusic(0.f);
}

void onHostPause()
{
    audio().pauseMusic();
}

void onHostResume()
{
    audio().resumeMusic();
}

} // namespace WorldMusic
