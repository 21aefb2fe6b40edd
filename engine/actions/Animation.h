#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

/// A frame animation: texture rectangles shown one after another, each for the same delay.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<Rect>& frames, float delayPerFrame,
                             bool restoreOriginalFrame = false);
    bool init(const std::vector<Rect>& frames, double delayPerFrame, bool restoreOriginalFrame);

    [[nodiscard]] const std::vector<Rect>& getFrames() const { return m_frames; }
    [[nodiscard]] double getDelayPerFrame() const { return m_delayPerFrame; }
    [[nodiscard]] double getDuration() const { return m_delayPerFrame * static_cast<double>(m_frames.size()); }
    /// Whether the target gets its rectangle from before the animation back at the end.
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    std::vector<Rect> m_frames;
    double m_delayPerFrame = 0.0;
    bool m_restoreOriginalFrame = false;
};

} // namespace eng
