#pragma once
#include <vector>

#include "engine/audio/AudioEngine.h"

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

    /// Every effect played since construction or the last `clear()`, oldest first.
    [[nodiscard]] const std::vector<PlayedEffect>& getPlayed() const { return m_played; }
    /// Forgets the played effects; the volume is a setting, not a record, and stays.
    void clear() { m_played.clear(); }

private:
    std::vector<PlayedEffect> m_played;
    float m_volume = 1.f;
    unsigned m_lastId = 0;
};

} // namespace eng
