#pragma once

namespace eng {
class Node;
}

/// Makes a timed buff's sprite blink once less than five seconds of its life are left, so the
/// player sees it running out. Does not own the node.
class CTwinkleWhenNotMuchLeft {
public:
    static constexpr float SECONDS_LEFT_TO_BLINK = 5.f;

    void init(eng::Node* node) { m_node = node; }
    /// Called on every tick of the buff; starts the endless fade out and in at most once.
    void check(float interval, int ticksDone, int life);

private:
    eng::Node* m_node = nullptr;
    bool m_started = false;
};
