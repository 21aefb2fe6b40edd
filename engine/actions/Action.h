#pragma once
#include "engine/base/Ref.h"

namespace eng {

class Node;

/// Something a node does over time. The ActionManager owns a running action (retained) and
/// steps it once per Director step; the target node is not owned.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// Binds the action to `target` and resets its progress; called when it starts running.
    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Unbinds it; called when it finishes or is stopped. The action may be started again.
    virtual void stop() { m_target = nullptr; }
    /// Advances by `dt` seconds of one Director step.
    virtual void step(double dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    /// A fresh, autoreleased copy that has not started.
    [[nodiscard]] virtual Action* clone() const = 0;

    /// The node it runs on; null while not running.
    [[nodiscard]] Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }

private:
    Node* m_target = nullptr;
    int m_tag = INVALID_TAG;
};

} // namespace eng
