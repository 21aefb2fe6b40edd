#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "effects/TEffectData.h"
#include "engine/base/Types.h"
#include "units/UnitOccupancyIndex.h"

class ICallToScene;
class IAttackable;
class UnitSprite;

/// One list of units in order of arrival, with an index of the cells they stand on for the
/// collision test. Holds raw pointers: the scene graph owns the units, and the set drops a
/// pointer the moment it removes that unit from the graph. Does not own the scene.
class UnitSet {
public:
    void init(ICallToScene* scene) { m_scene = scene; }
    /// Creates a unit on `point` (drawn and logical position, depth), with its side, tag and
    /// family, in the scene's world node; null when the unit cannot be created.
    UnitSprite* add(int tag, int familyTag, const eng::Vec2& point, UnitTeam team);
    /// Removes the first unit with the tag (animated: its dying fade); true if there was one.
    bool remove(int tag, bool animated);
    /// Removes every unit at once.
    void removeAll();
    /// First unit with the tag, or null.
    [[nodiscard]] UnitSprite* getUnitByTag(int tag) const;
    [[nodiscard]] const std::vector<UnitSprite*>& getAllUnits() const { return m_units; }
    [[nodiscard]] size_t getUnitCount() const { return m_units.size(); }
    [[nodiscard]] bool contains(const UnitSprite* unit) const;

    /// No unit of the set stands in the way of `mover` on any of `points` (the destination's
    /// footprint). Dead units never block; the hero walks through his side; a unit may leave a
    /// tile it overlaps; without a mover (a spawn test) any live unit blocks.
    [[nodiscard]] bool isMovableToPoint(UnitSprite* mover, const std::vector<eng::Vec2>& points) const;
    /// Hits every unit of the set under `rect`, adds to the running total and last hit tag,
    /// turns the family of a unit hit for the first time on the attacker and spawns `hitEffect`
    /// (NoEffect: none) on each unit hit. Returns the number of units hit.
    int onAttack(IAttackable* attacker, const eng::Rect& rect, int& lastHitTag, int& totalDamage,
                 EffectID hitEffect);

private:
    ICallToScene* m_scene = nullptr;
    std::vector<UnitSprite*> m_units;
    UnitOccupancyIndex m_occupancy;
};
