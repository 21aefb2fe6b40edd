#include "engine/tmx/TmxLayerNode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxGid.h"

namespace eng {
namespace {

/// Where one tile's pixels come from: an image and a rectangle of it (origin top-left).
struct TileSource {
    const SDL_Surface* image = nullptr;
    SDL_Rect rect{};
    Vec2 offset; ///< the tileset's drawing offset, y up
};

/// Source-over with straight alpha, as an image editor flattens layers.
void blendPixel(const uint8_t* src, uint8_t* dst)
{
    const int sa = src[3];
    if (sa == 0)
        return;
    const int da = dst[3];
    if (sa == 255 || da == 0) {
        std::copy(src, src + 4, dst);
        return;
    }
    const int outA = sa * 255 + da * (255 - sa); // alpha × 255
    for (int c = 0; c < 3; ++c)
        dst[c] = uint8_t((src[c] * sa * 255 + dst[c] * da * (255 - sa) + outA / 2) / outA);
    dst[3] = uint8_t((outA + 127) / 255);
}

/// Copies `source` into `canvas` with its bottom-left corner at (left, bottom) (canvas pixels,
/// y down), applying Tiled's flips: the diagonal one (a transpose) first, then the other two.
void drawTile(const TileSource& source, uint32_t flags, SDL_Surface* canvas, int left, int bottom)
{
    const bool diagonal = flags & TmxGid::FlippedDiagonally;
    const bool horizontal = flags & TmxGid::FlippedHorizontally;
    const bool vertical = flags & TmxGid::FlippedVertically;
    const int width = diagonal ? source.rect.h : source.rect.w;
    const int height = diagonal ? source.rect.w : source.rect.h;
    const int top = bottom - height;
    for (int dy = 0; dy < height; ++dy) {
        const int y = top + dy;
        if (y < 0 || y >= canvas->h)
            continue;
        auto* row = static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch;
        for (int dx = 0; dx < width; ++dx) {
            const int x = left + dx;
            if (x < 0 || x >= canvas->w)
                continue;
            const int fx = horizontal ? width - 1 - dx : dx;
            const int fy = vertical ? height - 1 - dy : dy;
            const int sx = source.rect.x + (diagonal ? fy : fx);
            const int sy = source.rect.y + (diagonal ? fx : fy);
            const auto* src = static_cast<const uint8_t*>(source.image->pixels) + sy * source.image->pitch + sx * 4;
            blendPixel(src, row + x * 4);
        }
    }
}

/// The image and rectangle of a tile, or no image when its picture cannot be loaded.
TileSource sourceOf(const TmxTileset& tileset, uint32_t localId)
{
    TileSource source;
    source.offset = tileset.tileOffset;
    if (tileset.isImageCollection()) {
        const TmxTileset::Tile* tile = tileset.getTile(localId);
        Texture2D* image = tile ? TextureCache::getInstance().addImage(tile->imageSource) : nullptr;
        if (image)
            source = {image->getSurface(), SDL_Rect{0, 0, image->getPixelsWide(), image->getPixelsHigh()}, tileset.tileOffset};
        return source;
    }
    Texture2D* atlas = TextureCache::getInstance().addImage(tileset.imageSource);
    if (!atlas || tileset.columns <= 0)
        return source;
    const int column = int(localId) % tileset.columns;
    const int row = int(localId) / tileset.columns;
    SDL_Rect rect{tileset.margin + column * (tileset.tileWidth + tileset.spacing),
                  tileset.margin + row * (tileset.tileHeight + tileset.spacing), tileset.tileWidth, tileset.tileHeight};
    // A tile that would read past the atlas (a tileset larger than its image) is left out.
    if (rect.x + rect.w <= atlas->getPixelsWide() && rect.y + rect.h <= atlas->getPixelsHigh())
        source = {atlas->getSurface(), rect, tileset.tileOffset};
    return source;
}

} // namespace

TmxLayerNode* TmxLayerNode::create(const TmxMapData& map, const TmxTileLayer& layer)
{
    return createRef<TmxLayerNode>(map, layer);
}

bool TmxLayerNode::init(const TmxMapData& map, const TmxTileLayer& layer)
{
    if (map.orientation != TmxOrientation::Orthogonal) {
        Log::error("tmx: layer '" + layer.name + "' is not on an orthogonal map; only those are drawn");
        return false;
    }
    const int64_t pixelsWide = int64_t(layer.width) * map.tileWidth;
    const int64_t pixelsHigh = int64_t(layer.height) * map.tileHeight;
    if (pixelsWide > MAX_SIDE || pixelsHigh > MAX_SIDE || pixelsWide < 0 || pixelsHigh < 0) {
        Log::error("tmx: layer '" + layer.name + "' is " + std::to_string(pixelsWide) + "x" +
                   std::to_string(pixelsHigh) + " pixels, more than " + std::to_string(MAX_SIDE) +
                   " on a side; split the map into smaller chunks");
        return false;
    }
    m_name = layer.name;
    m_columns = layer.width;
    m_rows = layer.height;
    m_tileWidth = map.tileWidth;
    m_tileHeight = map.tileHeight;
    m_layerOpacity = std::clamp(layer.opacity, 0.f, 1.f);
    m_gids = layer.gids;
    m_tilesets = map.tilesets;
    setAnchorPoint(Vec2());
    setContentSize(Size(float(pixelsWide), float(pixelsHigh)));
    setPosition(layer.offset);
    setVisible(layer.visible);
    return true;
}

Texture2D* TmxLayerNode::getTexture()
{
    if (!m_composed)
        compose();
    return m_texture.get();
}

void TmxLayerNode::compose()
{
    m_composed = true;
    const int width = m_columns * m_tileWidth;
    const int height = m_rows * m_tileHeight;
    if (width <= 0 || height <= 0)
        return;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        Log::error("tmx: no memory to compose layer '" + m_name + "': " + SDL_GetError());
        return;
    }
    SDL_FillRect(canvas, nullptr, 0);
    bool anyTile = false;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const uint32_t raw = m_gids[size_t(row * m_columns + column)];
            const uint32_t gid = TmxGid::idOf(raw);
            if (gid == 0)
                continue;
            const auto owner = std::upper_bound(m_tilesets.begin(), m_tilesets.end(), gid,
                                                [](uint32_t id, const TmxTileset& t) { return id < t.firstGid; });
            if (owner == m_tilesets.begin())
                continue;
            const TmxTileset& tileset = *std::prev(owner);
            const TileSource source = sourceOf(tileset, gid - tileset.firstGid);
            if (!source.image)
                continue;
            // A tile stands on the bottom-left corner of its cell.
            drawTile(source, TmxGid::flagsOf(raw), canvas, column * m_tileWidth + int(std::lround(source.offset.x)),
                     (row + 1) * m_tileHeight - int(std::lround(source.offset.y)));
            anyTile = true;
        }
    }
    if (!anyTile) {
        SDL_FreeSurface(canvas);
        return;
    }
    m_texture = Texture2D::createWithSurface(canvas, "tmx layer " + m_name);
}

void TmxLayerNode::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity)
{
    const auto alpha = uint8_t(std::lround(float(opacity) * m_layerOpacity));
    if (alpha == 0)
        return;
    Texture2D* texture = getTexture();
    if (!texture)
        return;
    const Color3B& c = getColor();
    renderer.drawTexture(*texture, Rect(Vec2(), texture->getContentSize()), getContentSize(), transform,
                         Color4B{c.r, c.g, c.b, alpha}, false, false);
}

} // namespace eng
