#pragma once
#include "engine/base/Ref.h"

namespace eng {

class Node;

/// Base of the input listeners. The EventDispatcher retains a registered listener and binds
/// it to a node (not owned); the listener hears nothing while that node is not running or is
/// paused, and is dropped when the node is cleaned up or destroyed.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    [[nodiscard]] Type getType() const { return m_type; }
    /// The node it is bound to; null when not registered.
    [[nodiscard]] Node* getAssociatedNode() const { return m_node; }
    [[nodiscard]] bool isRegistered() const { return m_node != nullptr; }
    /// Whether its node is on stage and not paused.
    [[nodiscard]] bool isActive() const;

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    Node* m_node = nullptr;
};

} // namespace eng
