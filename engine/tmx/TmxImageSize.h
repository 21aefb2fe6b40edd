#pragma once
#include <string>

namespace eng {

/// Reads the pixel size of a PNG from its header, for tilesets whose <image> leaves the size out
/// (Tiled then takes it from the image). Only the header is read; nothing is decoded.
/// `path` goes through FileUtils::readFile as an image. On failure returns false with `reason`
/// set ("file not found", "is a FIFO, not a regular image file", "not a PNG image", ...).
[[nodiscard]] bool readImageSize(const std::string& path, int& width, int& height, std::string& reason);

} // namespace eng
