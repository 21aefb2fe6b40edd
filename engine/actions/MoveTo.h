#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

/// Moves the target in a straight line from where it is at the start to `position`.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    bool init(double seconds, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    [[nodiscard]] MoveTo* clone() const override;

private:
    Vec2 m_end;
    Vec2 m_start;
};

} // namespace eng
