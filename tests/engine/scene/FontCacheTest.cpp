// Where the game's fonts are found, and what happens when one is found nowhere.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using eng::FontCache;

namespace {

/// An empty asset root and an empty stand-in system directory, restored to the real ones after.
class FontCacheTest : public EngineFixture {
protected:
    // The real settings are read before any are changed, so TearDown can put them back. Clearing
    // comes last, so fonts opened by earlier tests under the old root are not handed out.
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_previousRoot = eng::FileUtils::getAssetRoot();
        m_systemDirectory = cache().getSystemDirectory();
        m_fallbacks = cache().getFallbacks();
        eng::FileUtils::setAssetRoot(assets.getPath());
        cache().clear();
    }
    void TearDown() override
    {
        // The cache outlives the test, and later ones would otherwise search temporary directories
        // that are gone.
        cache().setSystemFonts(m_systemDirectory, m_fallbacks);
        eng::FileUtils::setAssetRoot(m_previousRoot);
        EngineFixture::TearDown();
    }
    static FontCache& cache() { return FontCache::getInstance(); }
    /// A font of the real system directory.
    std::string systemFont(const std::string& name) const { return m_systemDirectory + "/" + name; }
    // A null font becomes "(none)", so a failed lookup shows as a readable mismatch instead of
    // passing null on.
    static std::string styleOf(TTF_Font* font) { return font ? TTF_FontFaceStyleName(font) : "(none)"; }
    static std::string familyOf(TTF_Font* font) { return font ? TTF_FontFaceFamilyName(font) : "(none)"; }

    TempDir assets;
    // Takes effect only in tests that pass it to setSystemFonts; until then the real system
    // directory is searched.
    TempDir emptySystemDirectory;
    LogCapture log;

private:
    std::string m_previousRoot;
    std::string m_systemDirectory;
    std::vector<std::string> m_fallbacks;
};

TEST_F(FontCacheTest, AGameFontComesFromTheSystemUnlessTheAssetRootBringsItsOwn)
{
    // The asset root is still empty, so this can only come from the system directory.
    TTF_Font* fromSystem = cache().getFont("fonts/NanumGothic.ttf", 20);
    EXPECT_EQ(familyOf(fromSystem), "NanumGothic");
    EXPECT_EQ(styleOf(fromSystem), "Regular");

    // A data folder's own copy wins: here a bold face stored under the regular one's name.
    std::filesystem::create_directories(assets.file("fonts"));
    std::filesystem::copy_file(systemFont("NanumGothicBold.ttf"), assets.file("fonts/NanumGothic.ttf"));
    // Without this, the regular face cached above for the same name and size could be returned
    // again, and the new file never be looked for.
    cache().clear();
    EXPECT_EQ(styleOf(cache().getFont("fonts/NanumGothic.ttf", 20)), "Bold");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FontCacheTest, AMissingFontIsNamedWithItsPackageOnceAndAFallbackDrawsItsText)
{
    struct Case {
        const char* font;
        const char* package;
    };
    for (const Case& c : {Case{"fonts/NanumGothic.ttf", "fonts-nanum"},
                          Case{"fonts/NanumGothicExtraBold.ttf", "fonts-nanum-extra"}}) {
        SCOPED_TRACE(c.font);
        // The count of one line below is for this case alone.
        log.clear();
        const std::string standIn = systemFont("NanumGothicBold.ttf");
        // The first fallback does not exist, so the search has to go on to the second. systemFont
        // builds on the directory saved in SetUp and still names real files after this
        // replacement.
        cache().setSystemFonts(emptySystemDirectory.getPath(), {systemFont("missing.ttf"), standIn});
        TTF_Font* font = cache().getFont(c.font, 20);
        EXPECT_EQ(styleOf(font), "Bold");
        // Another size of the same missing font must add no second line: the report is made once
        // per font, not per size.
        EXPECT_NE(cache().getFont(c.font, 12), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].second;
        EXPECT_EQ(log.lines()[0].first, eng::LogLevel::Error);
        // The line has to say what is missing, how to get it, what is used instead and where the
        // search went.
        for (const std::string& part : {std::filesystem::path(c.font).filename().string(),
                                        "install Debian's " + std::string(c.package) + " package", standIn,
                                        emptySystemDirectory.getPath()})
            EXPECT_NE(line.find(part), std::string::npos) << line << "\n lacks: " << part;
    }
}

TEST_F(FontCacheTest, ABrokenFontFileIsReportedAndStoodInFor)
{
    std::filesystem::create_directories(assets.file("fonts"));
    // The file is found but cannot be opened, which is a different report from a missing one: it
    // names the broken file's full path.
    std::ofstream(assets.file("fonts/NanumGothic.ttf")) << "not a font";
    const std::string standIn = systemFont("NanumGothicBold.ttf");
    cache().setSystemFonts(emptySystemDirectory.getPath(), {standIn});
    EXPECT_EQ(styleOf(cache().getFont("fonts/NanumGothic.ttf", 20)), "Bold");
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].second;
    EXPECT_NE(line.find("cannot be opened (" + assets.file("fonts/NanumGothic.ttf") + ")"), std::string::npos) << line;
    EXPECT_NE(line.find(standIn), std::string::npos) << line;
}

TEST_F(FontCacheTest, WithNoFontAtAllTextIsSkippedAndSaidSo)
{
    cache().setSystemFonts(emptySystemDirectory.getPath(), {});
    EXPECT_EQ(cache().getFont("fonts/NanumGothic.ttf", 20), nullptr);
    // Creation succeeds even without a font, and the label must then survive being in a stepped
    // scene.
    eng::Label* label = eng::Label::createWithTTF("Quit", "fonts/NanumGothic.ttf", 20);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    steps(1);
    EXPECT_EQ(label->getContentSize().width, 0.f);
    // The direct lookup, the label and the step all met the same missing font, yet together they
    // leave one line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].second.find("its text is not drawn"), std::string::npos) << log.lines()[0].second;
}

} // namespace
