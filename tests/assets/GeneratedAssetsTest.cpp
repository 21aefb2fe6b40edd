// The generated images and sounds: everything the game loads is there, decodes, and has the
// geometry the code relies on.
#include "AssetManifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::filesystem::path kAssets = TB_TEST_ASSETS;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The image as 32-bit RGBA, or null with the reason in the trace.
Surface loadRgba(const std::string& relative) {
    Surface raw(IMG_Load((kAssets / relative).c_str()), &SDL_FreeSurface);
    if (!raw) {
        ADD_FAILURE() << relative << ": " << IMG_GetError();
        return {nullptr, &SDL_FreeSurface};
    }
    return {SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface};
}

std::uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

/// The lowest row of the rectangle holding a visible pixel, or -1 when it is blank.
int lowestOpaqueRow(const SDL_Surface* s, int x0, int y0, int w, int h) {
    for (int y = y0 + h - 1; y >= y0; --y)
        for (int x = x0; x < x0 + w; ++x)
            if (alphaAt(s, x, y) > 64) return y - y0;
    return -1;
}

bool framesDiffer(const SDL_Surface* s, int ax, int ay, int bx, int by, int size) {
    for (int y = 0; y < size; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(s->pixels) + (ay + y) * s->pitch + ax * 4;
        const auto* b = static_cast<const std::uint8_t*>(s->pixels) + (by + y) * s->pitch + bx * 4;
        if (std::memcmp(a, b, static_cast<std::size_t>(size) * 4) != 0) return true;
    }
    return false;
}

TEST(GeneratedImages, EveryImageTheGameLoadsDecodesAtTheSizeItsCodeAssumes) {
    for (const ExpectedAsset& asset : expectedImages()) {
        SCOPED_TRACE(asset);
        const Surface image = loadRgba(asset.path);
        if (!image) continue;
        if (asset.width) {
            EXPECT_EQ(image->w, asset.width);
        }
        if (asset.height) {
            EXPECT_EQ(image->h, asset.height);
        }
    }
}

TEST(GeneratedImages, BarFillsSitOnePixelInsideTheirBackground) {
    for (const auto& [background, fill] : expectedBars()) {
        SCOPED_TRACE(fill);
        const Surface bg = loadRgba(background), bar = loadRgba(fill);
        if (!bg || !bar) continue;
        EXPECT_EQ(bar->w, bg->w - 2);
        EXPECT_EQ(bar->h, bg->h - 2);
    }
}

/// Whether any visible pixel touches the border of the frame, where the sheet would cut it off.
bool touchesBorder(const SDL_Surface* s, int x0, int y0, int size) {
    for (int k = 0; k < size; ++k) {
        if (alphaAt(s, x0 + k, y0) > 64 || alphaAt(s, x0 + k, y0 + size - 1) > 64) return true;
        if (alphaAt(s, x0, y0 + k) > 64 || alphaAt(s, x0 + size - 1, y0 + k) > 64) return true;
    }
    return false;
}

TEST(GeneratedImages, SkinFramesAreDrawnWholeAnimatedAndStandOnTheAnchor) {
    // The unit's anchor (0.5, 0.3125) puts the tile centre 88 px below the frame's top; the tile
    // ends at 104. Standing and walking, the feet belong on that tile; a swing may reach further
    // but must stay inside its frame.
    constexpr int kFrame = 128;
    for (const ExpectedAsset& asset : expectedImages()) {
        if (asset.path.rfind("Images/skins/", 0) != 0) continue;
        SCOPED_TRACE(asset.path);
        const Surface sheet = loadRgba(asset.path);
        if (!sheet || sheet->w != 4 * kFrame || sheet->h != 4 * kFrame) continue;
        const bool attack = asset.path.find("_attack") != std::string::npos;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                SCOPED_TRACE("frame " + std::to_string(col) + " of row " + std::to_string(row));
                const int bottom = lowestOpaqueRow(sheet.get(), col * kFrame, row * kFrame, kFrame, kFrame);
                ASSERT_GE(bottom, 0) << "blank frame";
                EXPECT_FALSE(touchesBorder(sheet.get(), col * kFrame, row * kFrame, kFrame));
                if (!attack) {
                    EXPECT_GE(bottom, 84) << "the feet float above the tile";
                    EXPECT_LE(bottom, 106) << "the feet stand below the tile";
                }
            }
            // Something moves from the first frame to the second in every direction.
            EXPECT_TRUE(framesDiffer(sheet.get(), 0, row * kFrame, kFrame, row * kFrame, kFrame)) << "row " << row;
        }
    }
}

TEST(GeneratedImages, EffectFramesAreNotBlank) {
    for (const ExpectedAsset& asset : expectedImages()) {
        if (asset.path.rfind("Images/effects/", 0) != 0 || asset.path.find("empty128") != std::string::npos) continue;
        SCOPED_TRACE(asset.path);
        const Surface sheet = loadRgba(asset.path);
        if (!sheet) continue;
        EXPECT_GE(lowestOpaqueRow(sheet.get(), 0, 0, sheet->w, sheet->h), 0);
    }
}

class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
};

TEST_F(GeneratedSounds, EverySoundDecodesAsAShortMp3) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    for (const std::string& sound : expectedSounds()) {
        SCOPED_TRACE(sound);
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets / sound).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const double seconds = chunk->alen / bytesPerSecond;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 2.0);
        Mix_FreeChunk(chunk);
    }
}

class GeneratedMusic : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
};

/// The channel mode of the file's first MPEG audio frame header: 3 is mono.
int channelModeOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[4] = {};
    in.read(reinterpret_cast<char*>(header), 4);
    EXPECT_TRUE(header[0] == 0xFF && (header[1] & 0xE0) == 0xE0) << "no frame header at the start";
    return header[3] >> 6;
}

TEST_F(GeneratedMusic, EveryThemeIsAStereoMp3UnderAMegabyteThatLoopsSeamlesslyAtItsLength) {
    for (const ExpectedMusic& theme : expectedMusic()) {
        SCOPED_TRACE(theme.path);
        const std::filesystem::path file = kAssets / theme.path;
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        EXPECT_LT(std::filesystem::file_size(file), 1'000'000u);
        EXPECT_NE(channelModeOf(file), 3);
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const size_t frames = chunk->alen / 4;
        // Exact to the millisecond: the decoder drops the encoder's delay and padding, so the
        // loop is neither longer (a gap at the seam) nor shorter than the music.
        EXPECT_NEAR(double(frames) / kRate, theme.seconds, 0.001);
        ASSERT_GT(frames, size_t(kRate));
        size_t apart = 0;
        std::vector<int> steps;
        for (size_t i = 1; i < frames; ++i) {
            apart += std::abs(samples[2 * i] - samples[2 * i + 1]) > 64 ? 1 : 0;
            steps.push_back(std::abs(samples[2 * i] - samples[2 * i - 2]));
        }
        EXPECT_GT(apart, frames / 10) << "the two channels are (nearly) the same";
        // Going round, the last sample runs into the first no harder than the music itself moves.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const int usualLargestStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(samples[0] - samples[2 * (frames - 1)]), usualLargestStep);
        Mix_FreeChunk(chunk);
    }
}

} // namespace
