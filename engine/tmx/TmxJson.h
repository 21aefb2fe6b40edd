#pragma once
#include "engine/tmx/TmxMapData.h"

#include <string>

namespace eng {

/// A loaded map as one JSON object, for `totembound --dump-tmx FILE` and for comparing maps in
/// tests. The fields, always in this order:
///   "width", "height", "tileWidth", "tileHeight": numbers (width and height in tiles)
///   "infinite": boolean; "originX", "originY": the top-left tile (non-zero for infinite maps)
///   "layers": [{"name", "visible", "width", "height",
///               "gids": [[one row, from the top, tile ids with the flip flags removed], ...]}, ...]
///   "objectGroups": [{"name", "objects": [{"id", "name", "class", "x", "y", "width", "height",
///               "gid", "properties": {name: number, boolean or string}}, ...]}, ...]
/// Object x, y are the bottom-left corner with the origin at the map's bottom-left, y up.
[[nodiscard]] std::string dumpTmxAsJson(const TmxMapData& map);

/// Loads the map (a path that exists from the working directory is taken from there, any
/// other goes through the asset root; the files it names may lie anywhere) and prints its JSON
/// on stdout. Returns the exit code:
/// 0, or 1 after the loader's error line.
[[nodiscard]] int runDumpTmx(const std::string& path);

} // namespace eng
