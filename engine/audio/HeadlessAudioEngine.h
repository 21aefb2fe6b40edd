#pragma once
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MusicRequest.h"

namespace eng {

/// AudioEngine without a sound device: plays nothing, records every request so tests can
/// assert what would have been heard.
class HeadlessAudioEngine : public AudioEngine {
public:
    /// Records the request; returns a fresh id (never 0).
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f) override;
    /// Clamped to 0.0 … 1.0.
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float getEffectsVolume() const override { return m_volume; }

    /// Records a change of track; the track already asked for records nothing.
    void playMusic(const std::string& path, float fadeSeconds) override;
    /// Records the end of the track (an empty path), unless none was playing.
    void stopMusic(float fadeSeconds) override;
    /// Clamped to 0.0 … 1.0.
    void setMusicVolume(float volume) override { m_music.setVolume(volume); }
    [[nodiscard]] float getMusicVolume() const override { return m_music.getVolume(); }
    void pauseMusic() override { m_music.setPaused(true); }
    void resumeMusic() override { m_music.setPaused(false); }
    [[nodiscard]] bool isMusicPaused() const override { return m_music.isPaused(); }
    [[nodiscard]] const std::string& getMusicPath() const override { return m_music.getPath(); }

    /// Every effect played since construction or the last `clear()`, oldest first.
    [[nodiscard]] const std::vector<PlayedEffect>& getPlayed() const { return m_played; }
    /// Every change of the music since construction or the last `clear()`, oldest first.
    [[nodiscard]] const std::vector<MusicChange>& getMusicChanges() const { return m_musicChanges; }
    /// Forgets the played effects and music changes; the volumes, the track and the pause are
    /// state, not records, and stay.
    void clear();

private:
    std::vector<PlayedEffect> m_played;
    std::vector<MusicChange> m_musicChanges;
    MusicRequest m_music;
    float m_volume = 1.f;
    unsigned m_lastId = 0;
};

} // namespace eng
