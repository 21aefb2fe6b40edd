#pragma once
#include <string>
#include <vector>

#include "engine/tmx/TmxMapNode.h"
#include "world/TNpcObject.h"
#include "world/TRegenMobData.h"
#include "world/TWarpObject.h"

/// Reads what the game keeps in a chunk's object group "Objects": objects numbered by name
/// ("WarpPoint0", "WarpPoint1", …) and their custom properties. A property a map lacks is
/// reported with the chunk file and the object's name, and read as the given fallback.
class TmxObjectReader {
public:
    static constexpr const char* OBJECT_GROUP = "Objects";
    static constexpr const char* WARP_PREFIX = "WarpPoint";
    static constexpr const char* NPC_PREFIX = "NPC";
    static constexpr const char* SPAWN_PREFIX = "SpawnPoint";

    /// The chunk's "Objects" group, or null.
    [[nodiscard]] static const eng::TmxObjectGroup* getObjectGroup(const eng::TmxMapNode& chunk);
    /// "<prefix>0", "<prefix>1", … up to the first number that does not exist.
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
    /// whole pixels, chunk-local.
    [[nodiscard]] static TRegenMobData readSpawnPoint(const eng::TmxMapNode& chunk,
                                                      const eng::TmxObject& object);
};
