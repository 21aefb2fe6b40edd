// Feeds arbitrary bytes to the image decoder as every picture of the game reaches it: the PNG
// header is checked against the limits, and only what passes is decoded. Besides memory errors,
// it stops on a picture decoded past the limits or to another size than its header claims, and
// on a refusal without a reason.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/platform/PngHeader.h"
#include "engine/scene/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialised = IMG_Init(IMG_INIT_PNG) != 0;
    (void)initialised;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    eng::PngHeader header;
    std::string reason;
    const bool withinLimits = eng::checkPngForDecoding(bytes, header, reason);
    fuzzCheck(withinLimits == reason.empty(),
              "the header check gave a reason exactly when it refused: " + reason);

    std::string error;
    SDL_Surface* surface = eng::Texture2D::decodePng(bytes, error);
    if (!surface) {
        fuzzCheck(!error.empty(), "a refused picture says why");
        return 0;
    }
    fuzzCheck(withinLimits, "only a picture within the header limits is decoded");
    fuzzCheck(uint32_t(surface->w) == header.width && uint32_t(surface->h) == header.height,
              "decoded to the size its header claims: " + std::to_string(surface->w) + " x " +
                  std::to_string(surface->h) + " for " + std::to_string(header.width) + " x " +
                  std::to_string(header.height));
    fuzzCheck(surface->format->format == SDL_PIXELFORMAT_ARGB8888, "decoded to ARGB8888");
    SDL_FreeSurface(surface);
    return 0;
}
