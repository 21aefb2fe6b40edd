#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MusicRequest.h"
#include "engine/backend/sdl/SdlMusicPlayer.h"

struct Mix_Chunk;

namespace eng {

/// Sound effects through SDL_mixer: 44.1 kHz stereo, 32 channels, each file decoded once and
/// kept. An effect plays at gain × effect volume and is panned; SDL_mixer cannot change pitch,
/// so pitch is ignored. Without an audio device the engine is silent (logged once). A file that
/// is missing, is not a regular file within FileUtils' sound size limit, lasts longer than
/// MAX_EFFECT_SECONDS or cannot be decoded is logged once and plays nothing. Music goes through an
/// SdlMusicPlayer beside the effects' channels. Owns the device, the chunks and the music.
class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int CHANNELS = 32;
    /// The game's effects last about a second; a longer file is not an effect.
    static constexpr double MAX_EFFECT_SECONDS = 10.0;

    /// Opens the default audio device; never null (silent when no device opens).
    static std::unique_ptr<SdlAudioEngine> create();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    /// `pan` −1 (left) … 1 (right), `gain` 0 … 1; returns 0 when nothing plays (no device, a bad
    /// file, every channel busy).
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f) override;
    /// Decodes every file not decoded yet, now.
    void preloadEffects(const std::vector<std::string>& paths) override;
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float getEffectsVolume() const override { return m_volume; }

    void playMusic(const std::string& path, float fadeSeconds) override;
    void stopMusic(float fadeSeconds) override;
    void setMusicVolume(float volume) override;
    [[nodiscard]] float getMusicVolume() const override { return m_musicRequest.getVolume(); }
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPaused() const override { return m_musicRequest.isPaused(); }
    [[nodiscard]] const std::string& getMusicPath() const override { return m_musicRequest.getPath(); }
    /// The music's player; null without a device.
    [[nodiscard]] SdlMusicPlayer* getMusicPlayer() const { return m_musicPlayer.get(); }

    /// Silences every effect, playing or to come, until unmuted (the window is in the background);
    /// the effect volume is kept.
    void setMuted(bool muted);
    [[nodiscard]] bool isSilent() const { return !m_open; }
    /// The mixer volume (0 … 128) of the channel that plays effect `id`, or −1 when it no longer plays.
    [[nodiscard]] int getPlayingVolume(unsigned id) const;

private:
    explicit SdlAudioEngine(bool open) : m_open(open), m_musicPlayer(open ? SdlMusicPlayer::create() : nullptr) {}
    /// The decoded file, or null when it cannot be read (remembered, so logged once).
    Mix_Chunk* chunkFor(const std::string& path);
    [[nodiscard]] int mixerVolume(float gain) const;
    /// Sets every playing channel to its effect's volume as things stand.
    void applyVolumeToPlaying();

    struct Channel {
        unsigned id = 0;
        float gain = 1.f;
    };

    bool m_open;
    float m_volume = 1.f;
    bool m_muted = false;
    unsigned m_lastId = 0;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    std::array<Channel, CHANNELS> m_channels{};
    MusicRequest m_musicRequest;
    std::unique_ptr<SdlMusicPlayer> m_musicPlayer;
};

} // namespace eng
