// The game runs on an asset tree with a missing or damaged picture or font: each is named in an
// error line, the game goes on without it and the run ends normally.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "core/GameRandom.h"
#include "support/LogCapture.h"
#include "engine/core/Director.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/TextureCache.h"

namespace {

namespace fs = std::filesystem;

struct BrokenAsset {
    const char* file;     ///< inside the asset tree
    bool removed;         ///< else overwritten with bytes that are no such file
    const char* message;  ///< the start of the error line that names it
};

std::ostream& operator<<(std::ostream& out, const BrokenAsset& asset)
{
    return out << asset.file << (asset.removed ? " removed" : " damaged");
}

class BrokenAssets : public ::testing::TestWithParam<BrokenAsset> {
protected:
    // Textures and fonts are cached by asset path, so every case reads its own tree afresh.
    static void forgetLoadedAssets()
    {
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FontCache::getInstance().clear();
    }
    void SetUp() override { forgetLoadedAssets(); }
    void TearDown() override
    {
        forgetLoadedAssets();
        fs::remove_all(m_dir);
        setFixedGameSeed(std::nullopt);
        eng::Director::reset();
    }

    fs::path m_dir = fs::temp_directory_path() / ("tb-broken-assets-" + std::to_string(::getpid()));
};

TEST_P(BrokenAssets, AreNamedAndTheGameRunsWithoutThem)
{
    const BrokenAsset& asset = GetParam();
    const fs::path assets = m_dir / "assets";
    fs::create_directories(m_dir);
    fs::copy(TB_TEST_ASSETS, assets, fs::copy_options::recursive);
    if (asset.removed)
        fs::remove(assets / asset.file);
    else {
        fs::create_directories((assets / asset.file).parent_path());
        std::ofstream(assets / asset.file, std::ios::trunc) << "not what the name says\n";
    }

    CommandLineOptions options;
    options.headless = true;
    options.seed = 5;
    options.seconds = 2.5;
    options.assetsDir = assets.string();
    options.dumpStateFile = (m_dir / "state.json").string();
    const LogCapture log;
    std::string error;
    ASSERT_TRUE(prepareGameHost(options, "", error)) << error;
    EXPECT_EQ(runHeadless(options), 0) << asset;
    EXPECT_TRUE(fs::exists(m_dir / "state.json")) << "the game scene ran: " << asset;
    bool named = false;
    for (const auto& [level, line] : log.lines())
        named = named || (level == eng::LogLevel::Error && line.rfind(asset.message, 0) == 0);
    EXPECT_TRUE(named) << asset;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAssets,
    ::testing::Values(BrokenAsset{"Images/logo.png", true, "texture: cannot load 'Images/logo.png'"},
                      BrokenAsset{"Images/help.png", false, "texture: cannot load 'Images/help.png'"},
                      BrokenAsset{"Images/3232None.png", false, "texture: cannot load 'Images/3232None.png'"},
                      BrokenAsset{"fonts/NanumGothicExtraBold.ttf", false,
                                  "fonts: NanumGothicExtraBold.ttf cannot be opened"}));

} // namespace
