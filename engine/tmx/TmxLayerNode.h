#pragma once
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"
#include "engine/tmx/TmxMapData.h"

namespace eng {

/// One tile layer of a loaded orthogonal map, drawn as a single quad from a texture composed
/// once from the tileset images, so a frame does not redraw every tile. The node's space is the
/// layer's pixels, origin at its bottom-left corner; it is placed at the layer's offset. Tile flip
/// bits and tile offsets are honoured; tiles taller than the grid reach up into the row above.
/// A hidden layer is composed only when first drawn visible. Holds a copy of the layer's ids and
/// tilesets and retains its composed texture (one RGBA pixel per layer pixel).
class TmxLayerNode : public Node {
public:
    /// Layers wider or taller than this many pixels are refused (and logged).
    static constexpr int MAX_SIDE = 4096;

    /// Null, with a log line naming the layer, for a non-orthogonal map or an oversized layer.
    static TmxLayerNode* create(const TmxMapData& map, const TmxTileLayer& layer);
    bool init(const TmxMapData& map, const TmxTileLayer& layer);

    [[nodiscard]] const std::string& getLayerName() const { return m_name; }
    /// The composed pixels; builds them on first use. Null when the layer has no tile to show.
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override;

private:
    void compose();

    std::string m_name;
    int m_columns = 0;
    int m_rows = 0;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    float m_layerOpacity = 1.f;
    std::vector<uint32_t> m_gids;
    std::vector<TmxTileset> m_tilesets;
    RefPtr<Texture2D> m_texture;
    bool m_composed = false;
};

} // namespace eng
