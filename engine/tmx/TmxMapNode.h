#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/tmx/TmxLayerNode.h"
#include "engine/tmx/TmxMapData.h"

namespace eng {

/// A TMX map on screen: the map's data, and one TmxLayerNode child per tile layer, stacked in
/// the file's order. Its content size is the map in pixels; its origin is the map's bottom-left
/// corner. Layers are laid out as an orthogonal grid. Owns the map data (shared with its layers).
class TmxMapNode : public Node {
public:
    /// Null when the file cannot be loaded (TmxLoader has logged the file and the reason).
    static TmxMapNode* create(const std::string& tmxFile);
    bool initWithFile(const std::string& tmxFile);

    [[nodiscard]] const std::string& getFileName() const { return m_fileName; }
    [[nodiscard]] const TmxMapData& getMapData() const { return *m_map; }
    /// The first tile layer with that name, or null.
    [[nodiscard]] TmxLayerNode* getLayer(const std::string& name) const;
    /// The tile's custom properties (flag bits ignored), or null when it has none.
    [[nodiscard]] const ValueMap* getPropertiesForGID(uint32_t gid) const;
    /// The first object group with that name, or null.
    [[nodiscard]] const TmxObjectGroup* getObjectGroup(const std::string& name) const;

private:
    std::string m_fileName;
    std::shared_ptr<const TmxMapData> m_map;
};

} // namespace eng
