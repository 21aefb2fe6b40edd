#pragma once
#include <string>

namespace eng {

/// What the game last asked of the music (track, volume, paused), kept the same way by every
/// audio engine so they agree on what a request changes.
class MusicRequest {
  public:
    /// True when `path` differs from the track asked for before (then it becomes the track).
    bool changeTrack(const std::string& path);
    /// Clamped to 0.0 … 1.0; NaN is refused with a log line and changes nothing.
    void setVolume(float volume);
    void setPaused(bool paused) { m_paused = paused; }

    [[nodiscard]] const std::string& getPath() const { return m_path; }
    [[nodiscard]] float getVolume() const { return m_volume; }
    [[nodiscard]] bool isPaused() const { return m_paused; }

  private:
    std::string m_path;
    float m_volume = 1.f;
    bool m_paused = false;
};

} // namespace eng
