#pragma once
#include "engine/tmx/TmxMapData.h"

#include <optional>
#include <string>

namespace eng {

/// Where the files a map names may lie.
enum class TmxFileScope {
    AssetRoot, ///< a map the game loads: it and every file it names stay inside the asset root
    Anywhere,  ///< a user's own map (--dump-tmx): paths are followed as the editor follows them
};

/// Reads a TMX map as the Tiled editor (1.0 to 1.10) writes it, with its external tilesets and
/// templates, into TmxMapData.
///
/// Paths: the map path goes through FileUtils::fullPathFor; a tileset, template or image path
/// is taken relative to the file that names it. In the AssetRoot scope an absolute path, one
/// that climbs above the root or one that a symlink leads out of it is refused. Every file read
/// must be a regular file within FileUtils' size limit for its kind. Tile layers may be xml, csv or base64 (plain,
/// zlib, gzip, zstd); unknown elements and attributes are ignored.
class TmxLoader {
  public:
    /// The map, or nothing after one error line naming the file and the reason: a missing,
    /// empty, truncated or non-XML file, a bad encoding or size, a tile count or decompressed
    /// size that does not match, a gid outside every tileset, more than 2^24 tiles in a layer,
    /// a file outside the scope, a file that is not a regular one or is too large.
    [[nodiscard]] static std::optional<TmxMapData> load(const std::string& path,
                                                        TmxFileScope scope = TmxFileScope::AssetRoot);

    /// Tiles allowed in one layer, and in all layers of a map together.
    static constexpr int64_t MaxLayerTiles = int64_t(1) << 24;
    static constexpr int64_t MaxMapTiles = int64_t(1) << 26;
};

} // namespace eng
