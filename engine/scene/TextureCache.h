#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

namespace eng {

/// Loads each image once and keeps it for the life of the cache (retains its textures).
/// A path that failed to load is remembered, so it is reported once, not every frame.
class TextureCache {
public:
    static TextureCache& getInstance();

    /// The texture for the path, or null when it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    [[nodiscard]] Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();
    [[nodiscard]] size_t getTextureCount() const { return m_textures.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_set<std::string> m_failed;
};

} // namespace eng
