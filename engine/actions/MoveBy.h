#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

/// Moves the target by `delta` from where it is at the start.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    bool init(double seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    [[nodiscard]] MoveBy* clone() const override;

private:
    Vec2 m_delta;
    Vec2 m_start;
};

} // namespace eng
