#pragma once
#include <climits>
#include <cstddef>
#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"
#include "engine/tmx/TmxMapData.h"
#include "engine/tmx/TmxTileImages.h"

struct SDL_Surface;

namespace eng {

/// One tile layer of a TmxMapNode on screen. The first draw composes the whole layer into one
/// texture from the tilesets' images (flip flags honoured, image collections too) and every
/// draw after that is a single textured quad; a node that is never drawn never composes.
/// Shares the map data with its map node; owns the composed texture.
/// The cells of a layer to draw: columns [firstColumn, endColumn), rows [firstRow, endRow).
struct TmxCellRange {
    int firstColumn = 0;
    int endColumn = INT_MAX;
    int firstRow = 0;
    int endRow = INT_MAX;
};

/// Draws the layer's tiles in `cells` onto `surface` with the layer's top-left corner at
/// (left, top), the tiles' alpha scaled by `opacity`; returns the number of tiles drawn. `tiles`
/// holds the tile images of `map` made so far. Tiles without an image are added to
/// `withoutImage` when given, else logged.
int drawTmxLayerInto(const TmxMapData& map, const TmxTileLayer& layer, TmxTileImages& tiles, SDL_Surface* surface,
                     int left, int top, uint8_t opacity, const TmxCellRange& cells = {}, int* withoutImage = nullptr);
/// A transparent ARGB canvas for composing; null (logged, naming `what`) when too large.
SDL_Surface* makeTmxCanvas(int width, int height, const std::string& what);

class TmxLayerNode : public Node {
public:
    /// The layer `layerIndex` of `map`; null when there is no such layer.
    static TmxLayerNode* create(std::shared_ptr<const TmxMapData> map, size_t layerIndex);
    bool initWithLayer(std::shared_ptr<const TmxMapData> map, size_t layerIndex);

    [[nodiscard]] const TmxTileLayer& getLayerData() const { return m_map->layers[m_layerIndex]; }
    /// The composed image, made on the first call; null for a layer without a drawable tile.
    /// Tiles taller or wider than the grid are cut at the layer's edges.
    Texture2D* getTexture();

    /// Hiding or showing a layer of a map node makes the map compose its picture again.
    void setVisible(bool visible) override;
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override;

private:
    std::shared_ptr<const TmxMapData> m_map;
    size_t m_layerIndex = 0;
    RefPtr<Texture2D> m_texture;
    bool m_composed = false;
};

} // namespace eng
