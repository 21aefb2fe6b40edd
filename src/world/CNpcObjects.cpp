/*
 * Turns the numbered NPC objects of a map chunk into scene units and ties each unit to the record
 * it was made from through the unit's user data. Both lookups scan the list in the order of adding
 * and return pointers that stay owned here, so a caller may use them only until the next clear.
 */
#include "world/CNpcObjects.h"

#include "engine/base/Log.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"
#include "world/TmxObjectReader.h"

CNpcObjects::~CNpcObjects()
{
    // The scene is going away with its units; only the records' links are ours to undo.
    for (Npc& npc : m_npcs)
        npc.unit->setUserData(nullptr);
}

void CNpcObjects::addFromTMap(const eng::TmxMapNode* chunk)
{
    if (!chunk || !m_scene)
        return;
    for (const eng::TmxObject* object :
         TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::NPC_PREFIX)) {
        // Checked before reading, so a reloaded chunk does not report a missing property again.
        if (getNpcObjectByPosition(eng::Vec2(object->x, object->y)))
            continue;
        auto record = std::make_unique<TNpcObject>(TmxObjectReader::readNpc(*chunk, *object));
        UnitSprite* unit = m_scene->addNpc(record.get());
        if (!unit) {
            eng::Log::warning("[" + chunk->getFileName() + "] NPC '" + object->name +
                              "' could not be created");
            continue;
        }
        unit->setUserData(record.get());
        // The record has its own heap block, so the pointer given to the unit survives the growth
        // of the vector.
        m_npcs.push_back({eng::RefPtr<UnitSprite>(unit), std::move(record)});
    }
}

void CNpcObjects::clear()
{
    // The units can outlive the records, so their links are cut before the records are freed.
    for (Npc& npc : m_npcs)
        npc.unit->setUserData(nullptr);
    m_npcs.clear();
    if (m_scene)
        m_scene->clearNpc();
}

const TNpcObject* CNpcObjects::getNpcObjectByPosition(const eng::Vec2& position) const
{
    for (const Npc& npc : m_npcs) {
        if (npc.record->position == position)
            return npc.record.get();
    }
    return nullptr;
}

const TNpcObject* CNpcObjects::getNpcObjectByRect(const eng::Rect& rect) const
{
    for (const Npc& npc : m_npcs) {
        // Tests where the unit is now, not the position in its record.
        if (rect.containsPoint(npc.unit->getCoordPosition()))
            return npc.record.get();
    }
    return nullptr;
}
