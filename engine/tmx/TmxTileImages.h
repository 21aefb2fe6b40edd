#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace eng {

struct TmxMapData;

/// The tiles of one map as ready-to-draw blocks of pixels (flips applied), each made on first
/// use, so composing a layer copies whole rows instead of reading the atlas pixel by pixel.
/// Does not own the map, which must outlive it; the atlases come from the TextureCache.
class TmxTileImages {
public:
    /// A tile as it is drawn: ARGB8888 pixels, rows from the top.
    struct Image {
        enum class Coverage { Empty, Opaque, Mixed };
        int width = 0;
        int height = 0;
        Coverage coverage = Coverage::Empty;
        std::vector<uint32_t> pixels;
    };

    explicit TmxTileImages(const TmxMapData& map) : m_map(map) {}

    /// The image of the tile `gid` drawn with the flag bits `flags`; null when no tileset has an
    /// image for it.
    const Image* find(uint32_t gid, uint32_t flags);

private:
    const TmxMapData& m_map;
    std::unordered_map<uint32_t, std::unique_ptr<Image>> m_images;
};

/// Draws `image` with its top-left corner at (left, top) of the ARGB8888 `canvas`, cut at the
/// canvas' edges: source over destination with straight alpha, the image's alpha scaled by
/// `opacity` first.
void drawTmxTileImage(const TmxTileImages::Image& image, uint8_t opacity, SDL_Surface* canvas, int left, int top);

} // namespace eng
