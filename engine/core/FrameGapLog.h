#pragma once
#include <functional>
#include <string>

namespace eng {

/// Logs each wall-time gap between two shown frames that is longer than a threshold, with what the
/// game was doing at the frame before and at the frame that ended it ("logo -> cross-fade" when it
/// changed, "game" when not) and the time since the first frame, so a scripted run can tell which
/// of its inputs each gap followed. The first frame only starts the count.
class FrameGapLog {
  public:
    /// `describe` says what the game is doing now; it is asked once per shown frame.
    FrameGapLog(double thresholdSeconds, std::function<std::string()> describe);

    /// A frame was shown at `seconds` on a steady clock.
    void onFrameShown(double seconds);

  private:
    double m_thresholdSeconds;
    std::function<std::string()> m_describe;
    bool m_hasShown = false;
    double m_firstSeconds = 0.0;
    double m_lastSeconds = 0.0;
    std::string m_lastActivity;
};

} // namespace eng
