#pragma once
#include <cstddef>
#include <deque>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"

class ICallToScene;
class UnitSprite;

/// Damage numbers that rise from the unit that was hit, drawn from a pool of idle labels.
/// Idle labels are children of a hidden pool node on the scene layer; a label in flight is a
/// child of its unit, so a unit removed mid-flight takes its label along and the pool grows
/// again on demand. Holds the pool node and the idle labels by reference; does not own the scene.
class DisplayNumberOfDamage {
public:
    static constexpr int INITIAL_LABELS = 20;

    void init(ICallToScene* scene);
    /// A blank label in the bold font on the pool node, pushed to the back of the pool.
    void createAndAddLabel();
    /// Floats `value` up from `unit`: red when the player's side is hurt, white otherwise.
    void display(UnitSprite* unit, int value);
    /// Takes `label` from wherever it is and puts it back on the pool node, at the back of the pool.
    void addLabel(eng::Label* label);

    [[nodiscard]] eng::Node* getPoolNode() const { return m_poolNode.get(); }
    [[nodiscard]] size_t getIdleLabelCount() const { return m_pool.size(); }

private:
    eng::RefPtr<eng::Node> m_poolNode;
    std::deque<eng::RefPtr<eng::Label>> m_pool;
};
