#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Node;

/// Steps every running action once per Director step, target by target in the order the
/// targets got their first action, each target's actions in the order they were run.
/// Retains the actions, not the targets (a node drops its entry when destroyed). Actions may
/// be added and removed from inside a step: an action added during a step is first stepped in
/// the next one, a removed one is never stepped again.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`; a paused target (or `paused`) holds it still.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    /// Removes the first action with the tag (in the order they were run).
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    void update(double dt);

private:
    struct Entry {
        RefPtr<Action> action;
        uint64_t addedInStep = 0;
    };
    struct TargetActions {
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        /// Null slots are removed actions, swept after the step.
        std::vector<Entry> actions;
    };

    [[nodiscard]] TargetActions* find(const Node* target) const;
    void stopSlot(Entry& entry);
    void sweep();

    /// Targets in order of arrival; removed ones stay until the sweep so a step can go on.
    std::vector<std::unique_ptr<TargetActions>> m_targets;
    std::unordered_map<const Node*, TargetActions*> m_byTarget;
    uint64_t m_stepNumber = 0;
    bool m_updating = false;
};

} // namespace eng
