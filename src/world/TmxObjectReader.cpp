/*
 * Turns the custom properties of a chunk's map objects into warp, NPC and spawn point records. A
 * caller first collects the objects of one kind by their numbered names, then passes each to the
 * matching read function. Those functions fetch values through getInt and getFloat, which share
 * one lookup that logs an absent property and lets the fallback stand. Nothing is kept between
 * calls, and a map with gaps still yields a complete record.
 */
#include "world/TmxObjectReader.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/base/Log.h"

namespace {
// Returns a pointer into the object's own property map, so it holds only while the object does.
// Null means absent, which keeps a missing property distinct from one whose value equals the
// fallback.
const eng::Value* findProperty(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                               const std::string& property)
{
    const auto it = object.properties.find(property);
    if (it != object.properties.end())
        return &it->second;
    eng::Log::warning("[" + chunk.getFileName() + "] object '" + object.name + "' has no property '" +
                      property + "'; using a default");
    return nullptr;
}

/// A number read from a map, brought within [low, high]; one line names the object when it was not.
int clampProperty(const eng::TmxMapNode& chunk, const eng::TmxObject& object, const std::string& property,
                  int value, int low, int high)
{
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        eng::Log::warning("[" + chunk.getFileName() + "] object '" + object.name + "' has " + property + " " +
                          std::to_string(value) + ", outside " + std::to_string(low) + " … " +
                          std::to_string(high) + "; using " + std::to_string(clamped));
    return clamped;
}
} // namespace

const eng::TmxObjectGroup* TmxObjectReader::getObjectGroup(const eng::TmxMapNode& chunk)
{
    return chunk.getObjectGroup(OBJECT_GROUP);
}

// The result points into the chunk's group, so it must not outlive the chunk's objects. With
// "NPC0", "NPC1" and "NPC3" it holds two objects, because the search ends at the missing 2.
std::vector<const eng::TmxObject*> TmxObjectReader::getNumberedObjects(const eng::TmxMapNode& chunk,
                                                                       const std::string& prefix)
{
    std::vector<const eng::TmxObject*> objects;
    const eng::TmxObjectGroup* group = getObjectGroup(chunk);
    if (!group)
        return objects;
    // One pass over the group: asking it for each name in turn costs the square of its objects.
    std::unordered_map<std::string_view, const eng::TmxObject*> byName;
    // The keys are views of the objects' names, not copies. try_emplace keeps the entry already
    // there, which makes the first of two equal names win.
    for (const eng::TmxObject& object : group->objects)
        if (object.name.starts_with(prefix))
            byName.try_emplace(object.name, &object);
    const auto numbered = [&](size_t number) { return byName.find(prefix + std::to_string(number)); };
    // The count of objects found so far is also the next number to look for, so each pass must add
    // exactly one or stop.
    for (auto found = numbered(0); found != byName.end(); found = numbered(objects.size())) {
        if (objects.size() == MAX_NUMBERED_OBJECTS) {
            eng::Log::warning("[" + chunk.getFileName() + "] more than " +
                              std::to_string(MAX_NUMBERED_OBJECTS) + " objects '" + prefix + "<n>'; '" +
                              found->second->name + "' and those after it are left out");
            break;
        }
        objects.push_back(found->second);
    }
    return objects;
}

int TmxObjectReader::getInt(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                            const std::string& property, int fallback)
{
    const eng::Value* value = findProperty(chunk, object, property);
    return value ? value->asInt() : fallback;
}

float TmxObjectReader::getFloat(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                                const std::string& property, float fallback)
{
    const eng::Value* value = findProperty(chunk, object, property);
    return value ? value->asFloat() : fallback;
}

TWarpObject TmxObjectReader::readWarp(const eng::TmxMapNode& chunk, const eng::TmxObject& object)
{
    TWarpObject warp;
    warp.warpID = getInt(chunk, object, "WarpID", 0);
    warp.worldIdToGo = static_cast<WorldID>(getInt(chunk, object, "WorldIdToGo", WorldCount));
    warp.posToGo =
        eng::Vec2(float(getInt(chunk, object, "xToGo", 0)), float(getInt(chunk, object, "yToGo", 0)));
    warp.type = getInt(chunk, object, "type", 0);
    // Only exactly 1 opens the warp; an absent property or any other number leaves it closed.
    warp.isEnterable = getInt(chunk, object, "visible", 0) == 1;
    return warp;
}

TNpcObject TmxObjectReader::readNpc(const eng::TmxMapNode& chunk, const eng::TmxObject& object)
{
    TNpcObject npc;
    npc.npcID = getInt(chunk, object, "NpcID", npc.npcID);
    npc.position = eng::Vec2(object.x, object.y);
    return npc;
}

TRegenMobData TmxObjectReader::readSpawnPoint(const eng::TmxMapNode& chunk, const eng::TmxObject& object)
{
    TRegenMobData spawn;
    spawn.mobGroupID = getInt(chunk, object, "MobGroupID", 0);
    // An absent count is reported once, by getInt, since its fallback 0 is already in range. A
    // count of 25 becomes 20 and -1 becomes 0, each with its own warning.
    spawn.mobCount =
        clampProperty(chunk, object, "MobCount", getInt(chunk, object, "MobCount", 0), 0, MAX_MOB_COUNT);
    spawn.regenProbability = getFloat(chunk, object, "MobRegenProbability", 0.f);
    spawn.position = eng::Vec2(std::trunc(object.x), std::trunc(object.y));
    return spawn;
}
