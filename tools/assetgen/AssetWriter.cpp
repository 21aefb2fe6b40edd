/*
 * Saves generated images and raw bytes below one root folder and adds each outcome to a written or
 * a failed count, so one bad file does not stop the rest.
 */
#include "AssetWriter.h"

#include <cstdio>
#include <fstream>

void AssetWriter::png(const art::Canvas& canvas, const std::string& relativePath) {
    if (canvas.savePng(root_ / relativePath)) ++written_;
    else ++failures_;
}

void AssetWriter::bytes(const std::vector<std::uint8_t>& data, const std::string& relativePath) {
    const std::filesystem::path path = root_ / relativePath;
    std::error_code ec;
    // An error here is not reported by itself: without the folder the stream cannot open, and the
    // check after the write catches that.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ++failures_;
        return;
    }
    ++written_;
}

void AssetWriter::fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    ++failures_;
}
