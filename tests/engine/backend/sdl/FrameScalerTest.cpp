/*
 * Scales small frames whose pixels all differ, so each output pixel reveals which frame pixel it
 * came from. A scaler is built once for a frame size, pixel size and output rectangle, then copies
 * a chosen range of frame rows into the target and returns the rectangle it covered. The tests
 * check whole multiples, uneven ratios, and that redrawing a band of changed rows gives the same
 * picture as redrawing everything.
 */
#include "engine/backend/sdl/FrameScaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace eng;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr makeSurface(int width, int height, Uint32 format = SDL_PIXELFORMAT_RGB888)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface);
}

Uint32 pixelAt(const SDL_Surface& surface, int x, int y)
{
    // Rows are stepped by pitch, in bytes, because a row may be padded: ten RGB24 pixels take 30
    // bytes, which need not be the row's full length.
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    // Starts at zero because formats of 2 or 3 bytes fill only part of the value, and the leftover
    // bytes would otherwise make equal pixels compare unequal.
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    return value;
}

void setPixel(SDL_Surface& surface, int x, int y, Uint32 value)
{
    auto* row = static_cast<uint8_t*>(surface.pixels) + y * surface.pitch;
    std::memcpy(row + x * surface.format->BytesPerPixel, &value, surface.format->BytesPerPixel);
}

/// Every pixel a value of its own, `salt` apart between fillings.
void fillDistinct(SDL_Surface& surface, Uint32 salt = 0)
{
    // Numbering starts at 1, so without salt no frame pixel equals the zero background. A 64 by 36
    // frame ends at 2304, far below the 0xabcdef used to mark changes.
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            setPixel(surface, x, y, Uint32(1 + x + y * surface.w) + salt);
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b)
{
    // The first surface sets the bounds, so the second must be at least as large.
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (pixelAt(a, x, y) != pixelAt(b, x, y))
                return false;
    return true;
}

TEST(FrameScaler, AWholeMultipleRepeatsEachPixelAndLeavesTheRestAlone)
{
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB24}) {
        SurfacePtr frame = makeSurface(4, 3, format);
        SurfacePtr target = makeSurface(10, 8, format);
        fillDistinct(*frame);
        SDL_FillRect(target.get(), nullptr, 0);
        // 8 by 6 is twice 4 by 3, and the offset of 1 leaves a one-pixel border that must stay
        // zero.
        const FrameScaler scaler(4, 3, frame->format->BytesPerPixel, SDL_Rect{1, 1, 8, 6});
        // Both row numbers are inclusive, so 0 to 2 is the whole three-row frame.
        scaler.scaleRows(*frame, *target, 0, 2);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 1 && x < 9 && y >= 1 && y < 7;
                // Undoes the offset, then halves: output column 4 shows frame column (4 - 1) / 2 =
                // 1.
                const Uint32 expected = inside ? pixelAt(*frame, (x - 1) / 2, (y - 1) / 2) : 0;
                ASSERT_EQ(pixelAt(*target, x, y), expected)
                    << SDL_GetPixelFormatName(format) << " at " << x << ", " << y;
            }
        }
    }
}

TEST(FrameScaler, TakesThePixelUnderEachOutputPixelsCentre)
{
    const struct {
        int frameWidth, outputWidth;
        std::vector<int> columns; // the frame column each output column shows
    } cases[] = {
        {2, 3, {0, 1, 1}},       // 1.5 ×: centres at 1/3, 1 and 5/3 frame pixels
        {4, 2, {1, 3}},          // halved: centres at 1 and 3
        {3, 4, {0, 1, 1, 2}},    // 4/3 ×
        {5, 5, {0, 1, 2, 3, 4}}, // unscaled
    };
    for (const auto& c : cases) {
        SurfacePtr frame = makeSurface(c.frameWidth, 1);
        SurfacePtr target = makeSurface(c.outputWidth, 1);
        fillDistinct(*frame);
        FrameScaler(c.frameWidth, 1, 4, SDL_Rect{0, 0, c.outputWidth, 1}).scaleRows(*frame, *target, 0, 0);
        for (int x = 0; x < c.outputWidth; ++x)
            EXPECT_EQ(pixelAt(*target, x, 0), pixelAt(*frame, c.columns[size_t(x)], 0))
                << c.frameWidth << " onto " << c.outputWidth << ", column " << x;
    }
}

TEST(FrameScaler, ABandOfRowsScaledAloneLeavesWhatTheWholeFrameWould)
{
    // An uneven fit, so frame rows cover one or two output rows.
    const SDL_Rect to{3, 2, 137, 101};
    // 101 output rows over 36 frame rows is about 2.8 each, so some frame rows fill two output
    // rows and others three, and rounding at the band's edges matters.
    const FrameScaler scaler(64, 36, 4, to);
    SurfacePtr frame = makeSurface(64, 36);
    SurfacePtr byBand = makeSurface(150, 110);
    SurfacePtr whole = makeSurface(150, 110);
    fillDistinct(*frame);
    scaler.scaleRows(*frame, *byBand, 0, 35);

    for (int y = 10; y <= 14; ++y)
        for (int x = 0; x < 64; ++x)
            setPixel(*frame, x, y, 0xabcdef);
    // The target already holds the old frame, so a band one row short would leave stale pixels. By
    // the centre rule, frame rows 10 to 14 land on output rows 30 to 43.
    const SDL_Rect covered = scaler.scaleRows(*frame, *byBand, 10, 14);
    scaler.scaleRows(*frame, *whole, 0, 35);
    EXPECT_TRUE(samePixels(*byBand, *whole));

    // The band covers exactly the output rows that show frame rows 10 to 14, across the fit.
    EXPECT_EQ(covered.x, to.x);
    EXPECT_EQ(covered.w, to.w);
    for (int y = to.y; y < to.y + to.h; ++y) {
        // One column is enough, since the change was painted across the full width of those frame
        // rows.
        const bool showsChange = pixelAt(*whole, to.x, y) == 0xabcdef;
        EXPECT_EQ(showsChange, y >= covered.y && y < covered.y + covered.h) << "output row " << y;
    }
}

} // namespace
