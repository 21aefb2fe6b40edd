#pragma once
#include "effects/ITickUpdatable.h"
#include "effects/TEffectData.h"
#include "engine/scene/Sprite.h"

/// Base of every effect on the map: a sprite tagged 1000 + its EffectID, attached to a unit
/// or to the world node. Its bearer sums the delay changes and asks for invincibility through
/// the virtual queries below. Does not own its catalog row.
///
/// For now it carries its row, owner and tick count; the effect tick timer (one tick per row
/// interval until the row's life is over) comes with the effect classes.
class IEffect : public eng::Sprite, public ITickUpdatable {
public:
    /// Stores the row and the unit tag of the spawner; false without a row.
    virtual bool initOptions(const TEffectData* data, int ownerTag);
    /// One effect tick: what the effect does on it.
    virtual void tickCallback() = 0;
    /// Seconds added to the bearer's attack delay while attached.
    virtual float getAttackDelay() { return 0.f; }
    /// Seconds added to the bearer's move delay while attached.
    virtual float getMoveDelay() { return 0.f; }
    /// While attached, the bearer takes no hits.
    virtual bool isInvincibility() { return false; }

    bool updateTick(float /*dt*/) override { return true; }

    [[nodiscard]] const TEffectData* getEffectData() const { return m_data; }
    [[nodiscard]] int getOwnerTag() const { return m_ownerTag; }
    [[nodiscard]] int getTickCount() const { return m_tickCount; }

protected:
    const TEffectData* m_data = nullptr;
    int m_tickCount = 0;
    int m_ownerTag = 0;
};
