#pragma once
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/tmx/TmxMapNode.h"
#include "world/TNpcObject.h"

class ICallToScene;
class UnitSprite;

/// The NPCs of the current world, in reading order: each a unit the scene creates (`addNpc`)
/// carrying its record as user data. NPCs stay when their chunk is unloaded and go only with
/// `clear` (a change of world). Owns the records and keeps the units retained; the unit
/// registry and the world node hold them too. Does not own the scene.
class CNpcObjects {
public:
    CNpcObjects() = default;
    CNpcObjects(const CNpcObjects&) = delete;
    CNpcObjects& operator=(const CNpcObjects&) = delete;
    ~CNpcObjects();

    void init(ICallToScene* scene) { m_scene = scene; }
    /// Adds the chunk's "NPC<n>" objects. Their positions are world pixels as they stand (the
    /// chunk's position is not added); a position that already has an NPC is skipped.
    void addFromTMap(const eng::TmxMapNode* chunk);
    /// Forgets every record, then the scene removes every NPC unit (`clearNpc`).
    void clear();

    /// The record of the first NPC whose record position equals the point, or null.
    [[nodiscard]] const TNpcObject* getNpcObjectByPosition(const eng::Vec2& position) const;
    /// The record of the first NPC whose unit's coord position lies in the rectangle, or null.
    [[nodiscard]] const TNpcObject* getNpcObjectByRect(const eng::Rect& rect) const;

private:
    struct Npc {
        eng::RefPtr<UnitSprite> unit;
        std::unique_ptr<TNpcObject> record;
    };

    ICallToScene* m_scene = nullptr;
    std::vector<Npc> m_npcs;
};
