#pragma once
#include "core/GameEnums.h"
#include "core/UnitTags.h"
#include "engine/base/Types.h"

/// Anything that delivers a blow: a unit's normal attack or a damaging effect. The unit
/// registry hits every enemy of `getTeam()` under `getAttackRect`.
class IAttackable {
public:
    virtual ~IAttackable() = default;

    /// The area hit, in world pixels; a unit reads NoDirection as its own facing.
    virtual eng::Rect getAttackRect(Direction direction) = 0;
    virtual UnitTeam getTeam() = 0;
    virtual int getDamage() = 0;
    /// The unit tag of the attacker; an effect reports its owner's.
    virtual int getUnitTag() { return NO_UNIT_TAG; }
    virtual int getFamilyTag() { return NO_FAMILY_TAG; }
    virtual Attribute getAttribute() = 0;
    virtual bool isUserTag() { return ::isUserTag(getUnitTag()); }
    virtual bool isPetTag() { return isPet1Tag() || isPet2Tag(); }
    virtual bool isPet1Tag() { return ::isPet1Tag(getUnitTag()); }
    virtual bool isPet2Tag() { return ::isPet2Tag(getUnitTag()); }
    /// A heal cast only hurts the undead.
    virtual bool isTargetingUndeadOnly() { return false; }
    /// The attacker heals a share of the damage it deals.
    virtual bool isHpAbsorbable() { return false; }
};
