#pragma once
#include <vector>

#include "catalogs/TMobData.h"
#include "core/GameEnums.h"
#include "core/UnitTags.h"
#include "effects/TEffectData.h"
#include "engine/base/Types.h"
#include "units/UnitSet.h"

class ICallToScene;
class IAttackable;
class UnitSprite;

/// The registry of the units on the map: fixed units (hero, pets, the hero's summons, NPCs;
/// tags below 100) and auto-removable ones (wild monsters and their summons; tags from 100,
/// never reused). Places new units on free tiles, finds them, answers the unit half of the
/// movement test, delivers blows and finds enemies. The scene owns it by value; it holds raw
/// pointers to units the scene graph owns, and does not own the scene.
class CUnitManager {
public:
    static constexpr size_t MAX_AUTO_REMOVABLE_UNITS = 80;

    /// Stores the scene here and in both sets, and lays out the relocation offsets.
    void init(ICallToScene* scene);
    /// A fixed unit on the point, or on a free neighbour when it is taken.
    UnitSprite* addUnit_fixed(int tag, int familyTag, eng::Vec2 point, UnitTeam team, GroundType ground);
    /// A wild unit with the next tag and the current family; at the limit of 80 the oldest
    /// leaves first, fading.
    UnitSprite* addUnit_autoRemovable(eng::Vec2 point, UnitTeam team, GroundType ground);
    /// The next wild group takes a new family.
    void increaseFamiliTag() { ++m_familyCounter; }
    /// Removes the unit with its dying fade, from the set its tag belongs to.
    void removeUnit(int tag);
    /// Removes every fixed unit with the tag at once (all NPCs share tag 99).
    void removeByTagAllAtFixedUnits(int tag);
    /// Removes every wild unit at once (a change of map).
    void removeAllAutoRemovableUnits() { m_autoUnits.removeAll(); }
    /// Fixed units first, then wild ones; null if none has the tag.
    [[nodiscard]] UnitSprite* getUnitByTag(int tag) const;
    [[nodiscard]] const std::vector<UnitSprite*>& getAutoRemovableUnits() const { return m_autoUnits.getAllUnits(); }
    /// Wild units, then fixed ones, as a new list.
    [[nodiscard]] std::vector<UnitSprite*> getAllUnits() const;
    /// No unit of either set stands in the way (see UnitSet::isMovableToPoint).
    [[nodiscard]] bool isMovableToPoint(UnitSprite* mover, const std::vector<eng::Vec2>& points) const;
    /// Keeps a free point; otherwise moves it to the first free offset from a random start
    /// among the first five. False (point unchanged) when every candidate is taken.
    bool RepointPositionToEmpty(eng::Vec2& point, GroundType ground);
    /// The live enemy of `team` under `rect` that arrived last (wild units before fixed ones),
    /// restricted to `only` when given; null if none.
    [[nodiscard]] UnitSprite* getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only) const;
    /// Delivers a blow to every enemy under the attacker's rectangle; idle pets take up the
    /// hero's last target and the attacker absorbs HP. Returns the number of units hit.
    int onAttack(IAttackable* attacker, EffectID hitEffect);
    /// A live wild unit of this kind exists.
    [[nodiscard]] bool isExistMobInRemovableMobs(MobID mob) const;

private:
    ICallToScene* m_scene = nullptr;
    UnitSet m_autoUnits;
    UnitSet m_fixedUnits;
    int m_nextAutoTag = FIRST_AUTO_REMOVABLE_TAG;
    std::vector<eng::Vec2> m_relocationOffsets;
    int m_familyCounter = FIRST_MONSTER_FAMILY_TAG;
};
