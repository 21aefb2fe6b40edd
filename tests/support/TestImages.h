#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <string>

/// Writes an opaque white PNG of the size; false when it cannot.
inline bool writePng(const std::string& path, int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

/// A PNG of two chunks, a header (IHDR) claiming the size, colour type and bit depth, and the
/// closing IEND: no picture lies between, so only a reader that trusts the header gets further.
inline std::string pngHeaderClaiming(uint32_t width, uint32_t height, uint8_t bitDepth = 8,
                                     uint8_t colourType = 6)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    const auto bigEndian = [&bytes](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char(value >> shift & 0xff);
    };
    bigEndian(13);
    bytes += "IHDR";
    bigEndian(width);
    bigEndian(height);
    bytes += char(bitDepth);
    bytes += char(colourType);
    bytes += std::string(3, '\0'); // compression, filter, interlace
    bigEndian(0);                  // CRCs no decoder should get as far as checking
    bigEndian(0);
    bytes += "IEND";
    bigEndian(0);
    return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
