#pragma once
// Compares a frame drawn off-screen with a stored one under tests/fixtures/golden/.
// TB_UPDATE_GOLDEN=1 rewrites the stored frames from this run; look at them before committing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenTarget.h"

namespace golden {

/// How two frames differ: a pixel differs when a channel is off by more than `tolerance`.
/// Anti-aliasing noise spreads thin; a real fault (a mirrored corner, a missing glyph) clumps,
/// so the worst 16 x 16 tile is reported besides the overall share.
struct FrameDifference {
    double shareAlike = 0.0;
    int worstTileDiffering = 0;
};

inline FrameDifference compareFrames(SDL_Surface* a, SDL_Surface* b, int tolerance)
{
    constexpr int TILE = 16;
    const int tilesX = (a->w + TILE - 1) / TILE;
    std::vector<int> perTile(size_t(tilesX * ((a->h + TILE - 1) / TILE)), 0);
    long differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            bool same = true;
            for (int c = 0; c < 4; ++c)
                same = same && std::abs(int(rowA[x * 4 + c]) - int(rowB[x * 4 + c])) <= tolerance;
            if (!same) {
                ++differing;
                ++perTile[size_t((y / TILE) * tilesX + x / TILE)];
            }
        }
    }
    FrameDifference difference;
    difference.shareAlike = 1.0 - double(differing) / double(a->w * a->h);
    for (int count : perTile)
        difference.worstTileDiffering = std::max(difference.worstTileDiffering, count);
    return difference;
}

/// Saves this run's frame to look at beside the stored one; the path, for the failure message.
inline std::string saveActualFrame(const eng::OffscreenTarget& target, const std::string& name)
{
    const std::string path = testing::TempDir() + name + ".actual.png";
    return target.savePng(path) ? path : "not saved (" + path + " cannot be written)";
}

/// The frame drawn so far matches the stored `name`.png (or, when updating, becomes it). This
/// run's frame is saved only when it does not match: an assertion's message is built only when
/// it fails, so a passing run leaves no file behind.
inline void expectMatchesStoredFrame(const eng::OffscreenTarget& target, const std::string& name)
{
    const std::string stored = std::string(TB_TEST_FIXTURES) + "/golden/" + name + ".png";
    const char* update = std::getenv("TB_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(target.savePng(stored));
        GTEST_SKIP() << "wrote " << stored;
    }
    SDL_Surface* loaded = IMG_Load(stored.c_str());
    ASSERT_NE(loaded, nullptr) << "no stored frame " << stored << " (run with TB_UPDATE_GOLDEN=1); this run's is "
                               << saveActualFrame(target, name);
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, target.getSurface()->format->format, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(expected->w, target.getWidth()) << "this run's frame is " << saveActualFrame(target, name);
    ASSERT_EQ(expected->h, target.getHeight()) << "this run's frame is " << saveActualFrame(target, name);
    const FrameDifference difference = compareFrames(expected, target.getSurface(), 2);
    SDL_FreeSurface(expected);
    EXPECT_GE(difference.shareAlike, 0.995) << "only " << difference.shareAlike * 100 << " % of pixels match "
                                            << stored << "; this run's frame is " << saveActualFrame(target, name);
    EXPECT_LE(difference.worstTileDiffering, 16)
        << "a 16 x 16 tile has " << difference.worstTileDiffering << " differing pixels against " << stored
        << "; this run's frame is " << saveActualFrame(target, name);
}

} // namespace golden
