/*
 * Cuts a map's tiles out of atlas or single-image surfaces into blocks of ARGB8888 pixels and
 * blends such blocks onto a canvas. On a miss, find() asks the map for the tileset,
 * findTileSource() locates the pixels, and makeImage() copies them with the flips applied and
 * classes them by alpha. That class lets drawTmxTileImage() skip an image, copy whole rows or fall
 * back to blendOver() pixel by pixel. The state kept between calls is the table of finished
 * images, which also remembers tiles that have none.
 */
#include "engine/tmx/TmxTileImages.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxGid.h"
#include "engine/tmx/TmxMapData.h"

namespace eng {

namespace {

/// Where one tile's pixels are: an ARGB8888 surface and the rectangle in it.
struct TileSource {
    const SDL_Surface* surface = nullptr;
    SDL_Rect rect{};
};

bool findTileSource(const TmxTileset& tileset, uint32_t localId, TileSource& source)
{
    if (!tileset.hasTile(localId))
        return false;
    if (tileset.isImageCollection()) {
        // hasTile() has just found this id in the collection's list, so getTile() cannot return
        // null here.
        Texture2D* texture = TextureCache::getInstance().addImage(tileset.getTile(localId)->imageSource);
        if (!texture)
            return false;
        source = TileSource{texture->getSurface(), {0, 0, texture->getPixelsWide(), texture->getPixelsHigh()}};
        return true;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(tileset.imageSource);
    // The column count divides the id below, so zero must be turned away first.
    if (!texture || tileset.columns <= 0)
        return false;
    const int id = static_cast<int>(localId);
    // With margin 1, spacing 2, 16x16 tiles and 8 columns, id 10 is column 2, row 1: x = 1 + 2 *
    // 18 = 37, y = 1 + 1 * 18 = 19.
    const SDL_Rect rect{tileset.margin + (id % tileset.columns) * (tileset.tileWidth + tileset.spacing),
                        tileset.margin + (id / tileset.columns) * (tileset.tileHeight + tileset.spacing),
                        tileset.tileWidth, tileset.tileHeight};
    // An atlas smaller than its tileset claims has no pixels for the tiles beyond it.
    if (rect.x + rect.w > texture->getPixelsWide() || rect.y + rect.h > texture->getPixelsHigh())
        return false;
    source = TileSource{texture->getSurface(), rect};
    return true;
}

uint32_t pixelAt(const SDL_Surface* surface, int x, int y)
{
    // The pitch counts bytes and may include padding after the row, so the row is found in bytes
    // before x indexes whole pixels. Nothing is checked here: x and y must lie on the surface.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

/// The tile with Tiled's flip order applied: the diagonal flip (x and y swapped) first, then the
/// horizontal, then the vertical.
std::unique_ptr<TmxTileImages::Image> makeImage(const TileSource& source, uint32_t flags)
{
    using Coverage = TmxTileImages::Image::Coverage;
    const bool diagonal = flags & TmxGid::FlippedDiagonally;
    const bool horizontal = flags & TmxGid::FlippedHorizontally;
    const bool vertical = flags & TmxGid::FlippedVertically;
    auto image = std::make_unique<TmxTileImages::Image>();
    // The diagonal flip swaps the sides: a 16x32 source gives a 32x16 image.
    image->width = diagonal ? source.rect.h : source.rect.w;
    image->height = diagonal ? source.rect.w : source.rect.h;
    image->pixels.resize(size_t(image->width) * size_t(image->height));
    bool anyOpaque = false, anyTransparent = false, anyPartial = false;
    for (int v = 0; v < image->height; ++v) {
        const int flippedV = vertical ? image->height - 1 - v : v;
        for (int u = 0; u < image->width; ++u) {
            const int flippedU = horizontal ? image->width - 1 - u : u;
            // The loop walks the drawn pixels and looks back to the source, so the flips are
            // undone in reverse order, the swap last. With diagonal and horizontal set on a 16x16
            // tile, drawn (0, 0) reads source (0, 15): a clockwise quarter turn.
            const int sx = diagonal ? flippedV : flippedU;
            const int sy = diagonal ? flippedU : flippedV;
            const uint32_t pixel = pixelAt(source.surface, source.rect.x + sx, source.rect.y + sy);
            image->pixels[size_t(v) * size_t(image->width) + size_t(u)] = pixel;
            const uint32_t alpha = pixel >> 24;
            anyOpaque |= alpha == 255;
            anyTransparent |= alpha == 0;
            anyPartial |= alpha != 0 && alpha != 255;
        }
    }
    image->coverage = anyPartial || (anyOpaque && anyTransparent) ? Coverage::Mixed
                      : anyOpaque                                 ? Coverage::Opaque
                                                                  : Coverage::Empty;
    return image;
}

/// Source over destination, both with straight (not premultiplied) alpha; the source's alpha is
/// scaled by `opacity` first. Exact integer weights, so composing gives the same pixels as
/// blending each one by hand.
uint32_t blendOver(uint32_t dst, uint32_t src, unsigned opacity)
{
    // The division rounds down, so a faint pixel can vanish: alpha 1 at opacity 128 gives 0.
    const unsigned srcAlpha = opacity == 255 ? src >> 24 : (src >> 24) * opacity / 255;
    if (srcAlpha == 0)
        return dst;
    const unsigned dstAlpha = dst >> 24;
    if (srcAlpha == 255 || dstAlpha == 0)
        return (src & 0x00FFFFFFu) | (srcAlpha << 24);
    // Both weights carry a factor 255 so the sums stay in integers.
    const unsigned srcWeight = srcAlpha * 255;
    // Half-covering white (alpha 128) on opaque black: weights 32640 and 32385, total 65025, alpha
    // 255, each channel 255 * 32640 / 65025 = 128. The total never exceeds 65025, so the sums fit
    // in 32 bits.
    const unsigned dstWeight = dstAlpha * (255 - srcAlpha);
    const unsigned total = srcWeight + dstWeight;
    uint32_t out = (total / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (src >> shift) & 0xFFu;
        const unsigned d = (dst >> shift) & 0xFFu;
        out |= ((s * srcWeight + d * dstWeight) / total) << shift;
    }
    return out;
}

} // namespace

const TmxTileImages::Image* TmxTileImages::find(uint32_t gid, uint32_t flags)
{
    // The flags come from the second argument alone, and each flip combination of a tile gets its
    // own entry. The local id below is a plain subtraction, so `gid` has to arrive without flag
    // bits.
    const uint32_t key = TmxGid::idOf(gid) | TmxGid::flagsOf(flags);
    auto found = m_images.find(key);
    if (found == m_images.end()) {
        const TmxTileset* tileset = m_map.getTilesetForGid(gid);
        TileSource source;
        std::unique_ptr<Image> image;
        if (tileset && findTileSource(*tileset, gid - tileset->firstGid, source))
            image = makeImage(source, flags);
        // A null is stored too, so a tile without an image is not searched for again while this
        // object lives. Images sit behind unique_ptr, so pointers handed out earlier survive the
        // table's growth.
        found = m_images.emplace(key, std::move(image)).first;
    }
    return found->second.get();
}

void drawTmxTileImage(const TmxTileImages::Image& image, uint8_t opacity, SDL_Surface* canvas, int left, int top)
{
    using Coverage = TmxTileImages::Image::Coverage;
    if (image.coverage == Coverage::Empty || opacity == 0)
        return;
    // Columns of the image that land on the canvas: with left = -5, a width of 16 and a canvas 100
    // wide, columns 5 to 15.
    const int firstU = std::max(0, -left);
    const int endU = std::min(image.width, canvas->w - left);
    // An image wholly beside the canvas must stop here, as a negative width would become a huge
    // memcpy size.
    if (endU <= firstU)
        return;
    // blendOver() returns the source unchanged for such pixels, so copying gives the same result.
    const bool copyRows = image.coverage == Coverage::Opaque && opacity == 255;
    for (int v = std::max(0, -top); v < std::min(image.height, canvas->h - top); ++v) {
        const uint32_t* src = image.pixels.data() + size_t(v) * size_t(image.width) + size_t(firstU);
        auto* row = static_cast<uint8_t*>(canvas->pixels) + ptrdiff_t(top + v) * canvas->pitch;
        uint32_t* dst = reinterpret_cast<uint32_t*>(row) + (left + firstU);
        if (copyRows) {
            std::memcpy(dst, src, size_t(endU - firstU) * sizeof(uint32_t));
            continue;
        }
        for (int u = 0; u < endU - firstU; ++u)
            dst[u] = blendOver(dst[u], src[u], opacity);
    }
}

} // namespace eng
