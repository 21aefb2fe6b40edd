#pragma once
#include <string>
#include <vector>

#include "core/TRegenMobData.h"
#include "engine/tmx/TmxMapNode.h"
#include "world/TNpcObject.h"
#include "world/TWarpObject.h"

/// Reads what the game keeps in a chunk's object group "Objects": objects numbered by name
/// ("WarpPoint0", "WarpPoint1", …) and their custom properties. A property a map lacks is
/// reported with the chunk file and the object's name, and read as the given fallback; a number
/// past its bound is reported the same way and brought within it.
class TmxObjectReader {
public:
    static constexpr const char* OBJECT_GROUP = "Objects";
    static constexpr const char* WARP_PREFIX = "WarpPoint";
    static constexpr const char* NPC_PREFIX = "NPC";
    static constexpr const char* SPAWN_PREFIX = "SpawnPoint";
    /// Objects of one kind read from a chunk. The worlds' chunks number a handful of each; more
    /// spawn points than this would only fill the registry's 80 wild units many times over.
    static constexpr size_t MAX_NUMBERED_OBJECTS = 64;
    /// Draws of one spawn point. The worlds' spawn points make up to 3; each draw may add a unit.
    static constexpr int MAX_MOB_COUNT = 20;

    /// The chunk's "Objects" group, or null.
    [[nodiscard]] static const eng::TmxObjectGroup* getObjectGroup(const eng::TmxMapNode& chunk);
    /// "<prefix>0", "<prefix>1", … up to the first number that does not exist, at most
    /// MAX_NUMBERED_OBJECTS of them (more are reported and left out). Where names repeat, the
    /// first object of the name counts.
    [[nodiscard]] static std::vector<const eng::TmxObject*> getNumberedObjects(const eng::TmxMapNode& chunk,
                                                                               const std::string& prefix);
    [[nodiscard]] static int getInt(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                                    const std::string& property, int fallback);
    [[nodiscard]] static float getFloat(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                                        const std::string& property, float fallback);

    /// The warp a "WarpPoint<n>" object describes; it stands at the chunk's position plus the
    /// object's. A warp without "WorldIdToGo" leads nowhere (WorldCount).
    [[nodiscard]] static TWarpObject readWarp(const eng::TmxMapNode& chunk, const eng::TmxObject& object);
    /// The NPC an "NPC<n>" object describes, at the object's position taken as world pixels.
    [[nodiscard]] static TNpcObject readNpc(const eng::TmxMapNode& chunk, const eng::TmxObject& object);
    /// The spawn point a "SpawnPoint<n>" object describes, at the object's position truncated to
    /// whole pixels, chunk-local; its "MobCount" is kept within 0 … MAX_MOB_COUNT.
    [[nodiscard]] static TRegenMobData readSpawnPoint(const eng::TmxMapNode& chunk,
                                                      const eng::TmxObject& object);
};
