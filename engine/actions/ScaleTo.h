#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

/// Changes the target's x and y scale from their values at the start.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(double seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    [[nodiscard]] ScaleTo* clone() const override;

private:
    float m_endX = 1.f, m_endY = 1.f;
    float m_startX = 1.f, m_startY = 1.f;
};

} // namespace eng
