/*
 * Checks how a screenshot's path is built from a directory and a time, and that saving writes the
 * renderer's pixels as a PNG which SDL_image reads back with the same size and colour.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

TEST(Screenshot, NamesCarryTheLocalTimeAndNeverOverwrite)
{
    TempDir dir;
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so month 11 appears as 12 in the name.
    local.tm_year = 2026 - 1900, local.tm_mon = 11, local.tm_mday = 24;
    // With tm_isdst at -1, mktime works out itself whether daylight saving applies.
    local.tm_hour = 9, local.tm_min = 5, local.tm_sec = 7, local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const std::string first = eng::Screenshot::pathFor(dir.getPath(), when);
    EXPECT_EQ(first, dir.file("totembound-20261224-090507.png"));
    // A name counts as taken once its file exists, so the same second then yields the suffix -2.
    std::ofstream(first) << "taken";
    EXPECT_EQ(eng::Screenshot::pathFor(dir.getPath(), when), dir.file("totembound-20261224-090507-2.png"));
}

TEST(Screenshot, WritesWhatTheRendererDrewAsPng)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer, 200, 40, 10, 255);
    SDL_RenderClear(renderer);
    TempDir dir;
    ASSERT_TRUE(eng::Screenshot::save(renderer, dir.file("shot.png")));
    SDL_Surface* read = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, 64);
    EXPECT_EQ(read->h, 36);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*static_cast<Uint32*>(read->pixels), read->format, &r, &g, &b);
    EXPECT_EQ(int(r), 200);
    EXPECT_EQ(int(g), 40);
    EXPECT_EQ(int(b), 10);
    SDL_FreeSurface(read);
    EXPECT_FALSE(eng::Screenshot::save(renderer, dir.file("missing/dir/shot.png")));
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
