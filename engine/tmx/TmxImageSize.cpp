/*
 * Gets a picture's size from the first PngHeaderBytes of its file: the signature is checked before
 * the header is parsed, and width and height are written only once both have passed, so a failure
 * leaves them unchanged.
 */
#include "engine/tmx/TmxImageSize.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/PngHeader.h"

namespace eng {

bool readImageSize(const std::string& path, int& width, int& height, std::string& reason)
{
    const std::optional<std::string> start =
        FileUtils::readFile(path, FileUtils::FileKind::Image, reason, PngHeaderBytes);
    if (!start)
        return false;
    if (!hasPngSignature(*start)) {
        reason = "not a PNG image (only a PNG's size can be read; give the <image> a width and height)";
        return false;
    }
    PngHeader header;
    if (!readPngHeader(*start, header, reason))
        return false;
    width = int(header.width);
    height = int(header.height);
    return true;
}

} // namespace eng
