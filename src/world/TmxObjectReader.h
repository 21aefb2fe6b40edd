#pragma once
#include <string>
#include <vector>

#include "engine/tmx/TmxMapNode.h"

/// Reads what the game keeps in a chunk's object group "Objects": objects numbered by name
/// ("WarpPoint0", "WarpPoint1", …) and their custom properties. A property a map lacks is
/// reported with the chunk file and the object's name, and read as the given fallback.
class TmxObjectReader {
public:
    static constexpr const char* OBJECT_GROUP = "Objects";

    /// The chunk's "Objects" group, or null.
    [[nodiscard]] static const eng::TmxObjectGroup* getObjectGroup(const eng::TmxMapNode& chunk);
    /// "<prefix>0", "<prefix>1", … up to the first number that does not exist.
    [[nodiscard]] static std::vector<const eng::TmxObject*> getNumberedObjects(const eng::TmxMapNode& chunk,
                                                                               const std::string& prefix);
    [[nodiscard]] static int getInt(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                                    const std::string& property, int fallback);
    [[nodiscard]] static float getFloat(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                                        const std::string& property, float fallback);
};
