#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/ImagePreloader.h"
#include "engine/scene/Texture2D.h"

namespace eng {

/// Loads each image once and keeps it for the life of the cache (retains its textures). An image
/// is read and checked when asked for, and decoded when its pixels are first needed.
/// A path that failed to load is remembered, so it is reported once, not every frame; so is a
/// sheet too small for its frames.
/// Images announced with preloadImages are decoded off the main thread meanwhile.
class TextureCache {
public:
    static TextureCache& getInstance();

    /// The texture for the path, or null when its file cannot be read or fails the PNG checks.
    /// Its pixels come from the preloader if the image was announced, so nothing depends on timing.
    Texture2D* addImage(const std::string& path);
    /// addImage for a sheet of `columns` x `rows` frames of `frameSize`. A picture too small to
    /// hold them is refused and a magenta and black checker of the sheet's size stands in, so
    /// that every frame shows as a checker box; null when the picture cannot be loaded at all.
    Texture2D* addSheet(const std::string& path, const Size& frameSize, int columns, int rows);
    /// Starts decoding the images not loaded yet in the background, for their first draw.
    void preloadImages(const std::vector<std::string>& paths);
    /// Starts decoding in the background every image already asked for whose pixels are still
    /// put off, so that the first draw of a scene just built finds them decoded.
    void preloadPutOffImages();
    /// Off for runs that draw nothing: their pictures are never decoded, so decoding ahead is waste.
    void setPreloading(bool enabled) { m_preloading = enabled; }
    /// Returns once every preloaded image is decoded.
    void waitForPreloads() { m_preloader.waitUntilDecoded(); }
    [[nodiscard]] Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();
    /// Images announced and not yet asked for.
    [[nodiscard]] size_t getPreloadingCount() const { return m_preloader.getPendingCount(); }

private:
    TextureCache();
    /// The checker shown for frames of `frameSize` in a sheet of `width` x `height`.
    Texture2D* placeholderFor(int width, int height, const Size& frameSize);

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_set<std::string> m_failed;
    std::unordered_set<std::string> m_undersized;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_placeholders; ///< by size
    ImagePreloader m_preloader;
    bool m_preloading = true;
};

} // namespace eng
