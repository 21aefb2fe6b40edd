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
/// It draws all its visible layers as one picture, composed on the first draw and again after a
/// layer is shown or hidden, so a frame costs one quad per map whatever its number of layers.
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

    /// Draws the composed picture of the visible layers (the layers never draw themselves here).
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
    /// The composed picture; null when no visible layer has a tile to show.
    Texture2D* getComposedTexture();
    /// Called by a layer that was shown or hidden.
    void onLayerVisibilityChanged() { m_composed = false; }

private:
    void compose();

    std::string m_fileName;
    RefPtr<Texture2D> m_picture;
    bool m_composed = false;
    std::shared_ptr<const TmxMapData> m_map;
};

} // namespace eng
