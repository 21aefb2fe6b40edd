#include "engine/tmx/TmxLayerNode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxGid.h"
#include "engine/tmx/TmxMapNode.h"

namespace eng {

namespace {

/// A composed layer larger than this (128 MiB of pixels) is not drawn.
constexpr int64_t MaxComposedPixels = int64_t(1) << 25;

/// Where one tile's pixels are: an RGBA32 surface and the rectangle in it.
struct TileSource {
    const SDL_Surface* surface = nullptr;
    SDL_Rect rect{};
};

std::optional<TileSource> findTileSource(const TmxTileset& tileset, uint32_t localId)
{
    if (!tileset.hasTile(localId))
        return std::nullopt;
    if (tileset.isImageCollection()) {
        const TmxTileset::Tile* tile = tileset.getTile(localId);
        Texture2D* texture = TextureCache::getInstance().addImage(tile->imageSource);
        if (!texture)
            return std::nullopt;
        return TileSource{texture->getSurface(), {0, 0, texture->getPixelsWide(), texture->getPixelsHigh()}};
    }
    Texture2D* texture = TextureCache::getInstance().addImage(tileset.imageSource);
    if (!texture || tileset.columns <= 0)
        return std::nullopt;
    const int id = static_cast<int>(localId);
    const SDL_Rect rect{tileset.margin + (id % tileset.columns) * (tileset.tileWidth + tileset.spacing),
                        tileset.margin + (id / tileset.columns) * (tileset.tileHeight + tileset.spacing),
                        tileset.tileWidth, tileset.tileHeight};
    // An atlas smaller than its tileset claims has no pixels for the tiles beyond it.
    if (rect.x + rect.w > texture->getPixelsWide() || rect.y + rect.h > texture->getPixelsHigh())
        return std::nullopt;
    return TileSource{texture->getSurface(), rect};
}

uint8_t* pixelAt(const SDL_Surface* surface, int x, int y)
{
    return static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch + ptrdiff_t(x) * 4;
}

/// Source over destination, both RGBA with straight (not premultiplied) alpha; the source's
/// alpha is scaled by `opacity` first.
void blendPixel(uint8_t* dst, const uint8_t* src, unsigned opacity)
{
    const unsigned srcAlpha = opacity == 255 ? src[3] : src[3] * opacity / 255;
    if (srcAlpha == 0)
        return;
    const unsigned dstAlpha = dst[3];
    if (srcAlpha == 255 || dstAlpha == 0) {
        std::memcpy(dst, src, 3);
        dst[3] = static_cast<uint8_t>(srcAlpha);
        return;
    }
    // Both weights carry a factor 255 so the sums stay in integers.
    const unsigned srcWeight = srcAlpha * 255;
    const unsigned dstWeight = dstAlpha * (255 - srcAlpha);
    const unsigned total = srcWeight + dstWeight;
    for (int c = 0; c < 3; ++c)
        dst[c] = static_cast<uint8_t>((src[c] * srcWeight + dst[c] * dstWeight) / total);
    dst[3] = static_cast<uint8_t>(total / 255);
}

/// Draws a tile with its top-left corner at (left, top) of `dst`, cut at the edges. Tiled's flip
/// order: the diagonal flip (x and y swapped) first, then the horizontal, then the vertical.
void drawTile(const TileSource& source, uint32_t flags, unsigned opacity, SDL_Surface* dst, int left, int top)
{
    const bool diagonal = flags & TmxGid::FlippedDiagonally;
    const bool horizontal = flags & TmxGid::FlippedHorizontally;
    const bool vertical = flags & TmxGid::FlippedVertically;
    const int width = diagonal ? source.rect.h : source.rect.w;
    const int height = diagonal ? source.rect.w : source.rect.h;
    for (int v = std::max(0, -top); v < std::min(height, dst->h - top); ++v) {
        const int flippedV = vertical ? height - 1 - v : v;
        for (int u = std::max(0, -left); u < std::min(width, dst->w - left); ++u) {
            const int flippedU = horizontal ? width - 1 - u : u;
            const int sx = diagonal ? flippedV : flippedU;
            const int sy = diagonal ? flippedU : flippedV;
            blendPixel(pixelAt(dst, left + u, top + v),
                       pixelAt(source.surface, source.rect.x + sx, source.rect.y + sy), opacity);
        }
    }
}

} // namespace

SDL_Surface* makeTmxCanvas(int width, int height, const std::string& what)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    if (int64_t(width) * height > MaxComposedPixels) {
        Log::error("tmx: " + what + " is too large to draw (" + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels)");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::error("tmx: cannot make the image of " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    return surface;
}

int drawTmxLayerInto(const TmxMapData& map, const TmxTileLayer& layer, SDL_Surface* surface, int left0, int top0,
                     uint8_t opacity)
{
    int drawn = 0;
    int withoutImage = 0;
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            const uint32_t gid = layer.getGid(x, y);
            const TmxTileset* tileset = map.getTilesetForGid(gid);
            if (!tileset)
                continue;
            const std::optional<TileSource> source = findTileSource(*tileset, gid - tileset->firstGid);
            if (!source) {
                ++withoutImage;
                continue;
            }
            const uint32_t flags = layer.getFlags(x, y);
            const int tileHeight = (flags & TmxGid::FlippedDiagonally) ? source->rect.w : source->rect.h;
            // A tile stands on the bottom-left corner of its cell; the offset counts y up.
            const int left = left0 + x * map.tileWidth + static_cast<int>(std::lround(tileset->tileOffset.x));
            const int top = top0 + (y + 1) * map.tileHeight - tileHeight -
                            static_cast<int>(std::lround(tileset->tileOffset.y));
            drawTile(*source, flags, opacity, surface, left, top);
            ++drawn;
        }
    }
    if (withoutImage > 0)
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
    if (drawTmxLayerInto(map, layer, surface, 0, 0, 255) == 0) {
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
    m_map = std::move(map);
    m_layerIndex = layerIndex;
    const TmxTileLayer& layer = getLayerData();
    setName(layer.name);
    setContentSize(Size(float(layer.width * m_map->tileWidth), float(layer.height * m_map->tileHeight)));
    setPosition(layer.offset);
    setVisible(layer.visible);
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(layer.opacity, 0.f, 1.f) * 255.f)));
    return true;
}

Texture2D* TmxLayerNode::getTexture()
{
    if (!m_composed) {
        m_composed = true;
        m_texture.reset(composeLayer(*m_map, getLayerData()));
    }
    return m_texture.get();
}

void TmxLayerNode::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    Node::setVisible(visible);
    if (auto* map = dynamic_cast<TmxMapNode*>(getParent()))
        map->onLayerVisibilityChanged();
}

void TmxLayerNode::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity)
{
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
