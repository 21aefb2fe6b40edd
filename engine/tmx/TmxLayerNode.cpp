/*
 * Composes tile layers in software on an SDL surface and shows a layer as a node with one texture.
 * The first getTexture() call goes to composeLayer(), which makes a canvas, fills it with
 * drawTmxLayerInto() and turns it into the texture; later draws reuse that result. The canvas and
 * drawing functions can also be called on their own, with an offset, an opacity and a range of
 * cells.
 */
#include "engine/tmx/TmxLayerNode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/tmx/TmxMapNode.h"

namespace eng {

namespace {

/// A composed layer larger than this (128 MiB of pixels) is not drawn.
constexpr int64_t MaxComposedPixels = int64_t(1) << 25;

} // namespace

// The caller owns the returned surface. An empty size gives null without a log line.
SDL_Surface* makeTmxCanvas(int width, int height, const std::string& what)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    // Multiplied as 64 bits, since the product can exceed an int. The limit itself passes: 8192 x
    // 4096 is exactly 2^25 pixels.
    if (int64_t(width) * height > MaxComposedPixels) {
        Log::error("tmx: " + what + " is too large to draw (" + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels)");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::error("tmx: cannot make the image of " + what + ": " + SDL_GetError());
        return nullptr;
    }
    return surface; // SDL hands new surfaces out cleared: transparent black
}

int drawTmxLayerInto(const TmxMapData& map, const TmxTileLayer& layer, TmxTileImages& tiles, SDL_Surface* surface,
                     int left0, int top0, uint8_t opacity, const TmxCellRange& cells, int* withoutImageCount)
{
    int drawn = 0;
    int withoutImage = 0;
    // Rows go from top to bottom, so a tall tile covers what was drawn in the cells above it.
    for (int y = std::max(0, cells.firstRow); y < std::min(layer.height, cells.endRow); ++y) {
        for (int x = std::max(0, cells.firstColumn); x < std::min(layer.width, cells.endColumn); ++x) {
            const uint32_t gid = layer.getGid(x, y);
            const TmxTileset* tileset = map.getTilesetForGid(gid);
            if (!tileset)
                continue;
            const uint32_t flags = layer.getFlags(x, y);
            const TmxTileImages::Image* image = tiles.find(gid, flags);
            if (!image) {
                ++withoutImage;
                continue;
            }
            // A tile stands on the bottom-left corner of its cell; the offset counts y up.
            const int left = left0 + x * map.tileWidth + static_cast<int>(std::lround(tileset->tileOffset.x));
            // The image's bottom meets the cell's bottom: with 16-pixel rows and no offsets, row 2
            // ends at 48, so an image 32 high starts at 16. A positive tile offset makes top
            // smaller, which moves the tile up.
            const int top = top0 + (y + 1) * map.tileHeight - image->height -
                            static_cast<int>(std::lround(tileset->tileOffset.y));
            drawTmxTileImage(*image, opacity, surface, left, top);
            ++drawn;
        }
    }
    // The count is added to, so the caller has to initialise it and can sum several layers.
    if (withoutImageCount)
        *withoutImageCount += withoutImage;
    else if (withoutImage > 0)
        Log::warning("tmx: layer '" + layer.name + "': " + std::to_string(withoutImage) +
                     " tiles have no image and are left empty");
    return drawn;
}

namespace {

/// The layer as one image of its pixel size, top row first; null when nothing in it can be drawn.
Texture2D* composeLayer(const TmxMapData& map, const TmxTileLayer& layer)
{
    SDL_Surface* surface =
        makeTmxCanvas(layer.width * map.tileWidth, layer.height * map.tileHeight, "layer '" + layer.name + "'");
    if (!surface)
        return nullptr;
    TmxTileImages tiles(map);
    // Drawn at full opacity because the node's opacity is applied when the texture is drawn. With
    // no tile drawn, the surface is still owned here and has to be freed.
    if (drawTmxLayerInto(map, layer, tiles, surface, 0, 0, 255) == 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return Texture2D::createWithSurface(surface, "tmx layer " + layer.name);
}

} // namespace

TmxLayerNode* TmxLayerNode::create(std::shared_ptr<const TmxMapData> map, size_t layerIndex)
{
    auto* node = new TmxLayerNode();
    if (!node->initWithLayer(std::move(map), layerIndex)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool TmxLayerNode::initWithLayer(std::shared_ptr<const TmxMapData> map, size_t layerIndex)
{
    if (!map || layerIndex >= map->layers.size() || !init())
        return false;
    // getLayerData() reads both members, so they are set before it is called.
    m_map = std::move(map);
    m_layerIndex = layerIndex;
    const TmxTileLayer& layer = getLayerData();
    setName(layer.name);
    setContentSize(Size(float(layer.width * m_map->tileWidth), float(layer.height * m_map->tileHeight)));
    setPosition(layer.offset);
    setVisible(layer.visible);
    // Clamped first so the result fits a byte: 0.5 gives 127.5, which rounds to 128.
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(layer.opacity, 0.f, 1.f) * 255.f)));
    return true;
}

Texture2D* TmxLayerNode::getTexture()
{
    if (!m_composed) {
        // Set before composing, so a null result is remembered too and a layer that cannot be
        // drawn is not composed and logged again on each draw.
        m_composed = true;
        m_texture.reset(composeLayer(*m_map, getLayerData()));
    }
    return m_texture.get();
}

void TmxLayerNode::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    // The state changes before the map is told, so the map sees the new value. With no parent, or
    // one of another kind, the cast gives null and nothing is told.
    Node::setVisible(visible);
    if (auto* map = dynamic_cast<TmxMapNode*>(getParent()))
        map->onLayerVisibilityChanged();
}

void TmxLayerNode::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity)
{
    // Tested before getTexture(), so drawing a fully transparent layer does not compose it.
    if (opacity == 0)
        return;
    Texture2D* texture = getTexture();
    if (!texture)
        return;
    const Color3B& tint = getColor();
    renderer.drawTexture(*texture, Rect(Vec2(), texture->getContentSize()), getContentSize(), transform,
                         Color4B{tint.r, tint.g, tint.b, opacity}, false, false);
}

} // namespace eng
