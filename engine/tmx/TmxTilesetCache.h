#pragma once
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TmxLoader.h"
#include "engine/tmx/TmxTileset.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Tilesets read from .tsx files, kept between map loads: every chunk of a world names the same
/// one. An entry serves only while the file and each image it names are the very ones read
/// (same inode, size and times) and pass again the checks a fresh read makes. Thread-safe.
namespace TmxTilesetCache {

/// An image a tileset names, as it was when the tileset was read.
struct Image {
    std::string path;
    FileUtils::FileIdentity identity;
};

/// The tileset read before from `path` (resolved, already found inside the scope) in this scope,
/// or nothing: none kept, a file changed or a check fails. The caller then reads the file afresh,
/// which also reports what is wrong with it.
[[nodiscard]] std::optional<TmxTileset> find(const std::string& path, TmxFileScope scope);

/// Keeps a tileset just read from `path`, whose file had `identity` then, with the images it named.
/// Nothing is kept while a file is younger than the settle time (see setSettleTime).
void store(const std::string& path, TmxFileScope scope, const FileUtils::FileIdentity& identity,
           std::vector<Image> images, const TmxTileset& tileset);

/// How long a file must have stood unchanged before its identity proves its content: 2 s, well
/// beyond any file system's timestamp granularity (a file edited twice within it may keep its
/// times and size). A test that writes its files just before loading them shortens it. Returns
/// the settle time it replaces.
std::chrono::nanoseconds setSettleTime(std::chrono::nanoseconds settle);

} // namespace TmxTilesetCache

} // namespace eng
