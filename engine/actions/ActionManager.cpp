/*
 * Keeps a list of actions for each target and steps them in order, while those steps may
 * themselves add or remove actions. m_targets owns the entries and fixes the order; m_byTarget
 * finds the current entry of a node. A removal empties a slot or marks the entry removed instead
 * of erasing it at once, so the indices and references update() holds stay valid. sweep() erases
 * the leftovers when the pass is over.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetActions* ActionManager::find(const Node* target) const
{
    const auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        Log::warning("ActionManager::addAction: needs an action and a target");
        return;
    }
    TargetActions* entry = find(target);
    if (!entry) {
        m_targets.push_back(std::make_unique<TargetActions>());
        entry = m_targets.back().get();
        entry->target = target;
        // The argument counts only for a new entry; a target that already has one keeps its own
        // pause state.
        entry->paused = paused;
        m_byTarget.emplace(target, entry);
    }
    // The stamp makes update() skip an action added during the running pass: one added in step 7
    // carries 7 and is first stepped in step 8. Outside a pass it is 0, which matches no step
    // because counting starts at 1.
    entry->actions.push_back({RefPtr<Action>(action), m_updating ? m_stepNumber : 0});
    action->startWithTarget(target);
}

void ActionManager::stopSlot(Entry& entry)
{
    // The local reference keeps the action alive through stop(), and the slot is emptied
    // beforehand so that code called from stop() no longer finds it. The slot is not touched
    // afterwards, as stop() may make the vector grow.
    const RefPtr<Action> action = std::move(entry.action);
    entry.action.reset();
    action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->getTarget())
        return;
    TargetActions* entry = find(action->getTarget());
    if (!entry)
        return;
    for (Entry& slot : entry->actions) {
        if (slot.action.get() == action) {
            stopSlot(slot);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetActions* entry = find(target);
    if (!entry)
        return;
    for (Entry& slot : entry->actions) {
        if (slot.action && slot.action->getTag() == tag) {
            stopSlot(slot);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetActions* entry = find(target);
    if (!entry)
        return;
    // Unlisted first: a node may be destroyed while its actions stop, and a new node at the
    // same address must get a fresh entry.
    m_byTarget.erase(target);
    entry->removed = true;
    for (Entry& slot : entry->actions) {
        if (slot.action)
            stopSlot(slot);
    }
    if (!m_updating)
        sweep();
}

void ActionManager::removeAllActions()
{
    // Takes begin() afresh on each pass, since a removal, and whatever stop() sets off, changes
    // the map.
    while (!m_byTarget.empty())
        removeAllActionsFromTarget(m_byTarget.begin()->second->target);
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const TargetActions* entry = find(target)) {
        for (const Entry& slot : entry->actions) {
            if (slot.action && slot.action->getTag() == tag)
                return slot.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const TargetActions* entry = find(target);
    if (!entry)
        return 0;
    // Emptied slots stay in the vector until the next sweep, so its size could be too high.
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Entry& slot) { return slot.action.get() != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (TargetActions* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetActions* entry = find(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const TargetActions* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(double dt)
{
    ++m_stepNumber;
    m_updating = true;
    // Indices, not iterators: the vectors grow when actions are run from inside a step.
    for (size_t t = 0; t < m_targets.size(); ++t) {
        TargetActions& entry = *m_targets[t];
        if (entry.removed || entry.paused)
            continue;
        // Keeps the node alive while its actions run, even if one of them removes it.
        const RefPtr<Node> target(entry.target);
        for (size_t i = 0; i < entry.actions.size() && !entry.removed && !entry.paused; ++i) {
            if (!entry.actions[i].action || entry.actions[i].addedInStep == m_stepNumber)
                continue;
            // Held here because the step may remove the action from its slot.
            const RefPtr<Action> action = entry.actions[i].action;
            action->step(dt);
            // The slot is looked up again after the step: it is null if the action was removed
            // meanwhile, and stopSlot() needs a filled one.
            if (action->isDone() && entry.actions[i].action.get() == action.get())
                stopSlot(entry.actions[i]);
        }
    }
    m_updating = false;
    sweep();
}

void ActionManager::sweep()
{
    for (auto& entry : m_targets) {
        std::erase_if(entry->actions, [](const Entry& slot) { return !slot.action; });
        // An entry already marked removed left the map earlier, and its address may now belong to
        // a new node's entry, so only entries that ran empty are erased from the map here.
        if (entry->actions.empty() && !entry->removed) {
            m_byTarget.erase(entry->target);
            entry->removed = true;
        }
    }
    std::erase_if(m_targets, [](const std::unique_ptr<TargetActions>& entry) { return entry->removed; });
}

} // namespace eng
