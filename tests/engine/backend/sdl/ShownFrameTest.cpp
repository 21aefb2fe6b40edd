/*
 * Feeds a ShownFrame one surface after another and checks which rows take() reports as changed.
 * The range includes both ends, and nullopt means no row differs. Each comparison is with the
 * frame taken last, so the order of paints and takes matters.
 */
#include "engine/backend/sdl/ShownFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using namespace eng;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Rows = ShownFrame::Rows;

SurfacePtr makeFrame(int width, int height)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                      &SDL_FreeSurface);
}

void paint(SDL_Surface& frame, int x, int y, Uint32 colour)
{
    SDL_Rect pixel{x, y, 1, 1};
    SDL_FillRect(&frame, &pixel, colour);
}

TEST(ShownFrame, TellsTheRowsInWhichANewFrameDiffers)
{
    SurfacePtr frame = makeFrame(16, 8);
    ShownFrame shown;
    EXPECT_EQ(shown.take(*frame), (Rows{0, 7})) << "nothing shown yet";
    EXPECT_EQ(shown.take(*frame), std::nullopt) << "the same pixels again";

    paint(*frame, 15, 3, 0x010203);
    EXPECT_EQ(shown.take(*frame), (Rows{3, 3}));
    paint(*frame, 0, 1, 0x010203);
    paint(*frame, 7, 5, 0x010203);
    // Rows 1 and 5 changed; one range spans both, so it also covers the unchanged rows between
    // them.
    EXPECT_EQ(shown.take(*frame), (Rows{1, 5}));
    paint(*frame, 7, 5, 0x010203);
    EXPECT_EQ(shown.take(*frame), std::nullopt) << "painted with what was there";
    // Zero is what a new surface holds, yet the row still differs from the frame taken last.
    paint(*frame, 15, 3, 0);
    EXPECT_EQ(shown.take(*frame), (Rows{3, 3})) << "changed back";
}

TEST(ShownFrame, AForgottenOrResizedFrameDiffersEverywhere)
{
    SurfacePtr frame = makeFrame(16, 8);
    ShownFrame shown;
    (void)shown.take(*frame);
    shown.forget();
    EXPECT_EQ(shown.take(*frame), (Rows{0, 7}));
    SurfacePtr taller = makeFrame(16, 9);
    EXPECT_EQ(shown.take(*taller), (Rows{0, 8}));
}

} // namespace
