/*
 * Gives TextureCache image files that are broken, oversized or too small for their frames, and
 * checks what it returns and what it logs. The tests write their file at one shared path under a
 * temporary asset root and then ask through addImage or addSheet. A file refused by the early
 * checks gives null; one that fails only in decoding, or a sheet too small for its frames, gives a
 * texture drawn as a checker. The cache is a singleton that remembers earlier answers, so the
 * fixture empties it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "support/BadFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

using namespace eng;

namespace {

const std::string IMAGE = "Images/picture.png";

/// An asset root of its own, and an empty cache before and after.
class TextureCacheLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_previousRoot = FileUtils::getAssetRoot();
        FileUtils::setAssetRoot(m_root.getPath());
        // The shared path lies in this folder, which must exist before a test can write there.
        std::filesystem::create_directories(m_root.file("Images"));
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override
    {
        // Clearing gives up the cache's references, and the drain after it gives up those still
        // waiting in the pool.
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::getInstance().drain(); // no Director here to end the frame
        FileUtils::setAssetRoot(m_previousRoot);
    }
    [[nodiscard]] std::string pathOf(const std::string& asset) const { return m_root.file(asset); }

  private:
    TempDir m_root;
    std::string m_previousRoot;
};

class BadImageTest : public TextureCacheLimitsTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadImageTest, IsRefusedOnceWithItsPathAndReasonWhetherPreloadedOrNot)
{
    const BadFileCase& c = GetParam();
    c.make(pathOf(IMAGE));
    TextureCache& cache = TextureCache::getInstance();
    for (const bool preloaded : {false, true}) {
        SCOPED_TRACE(preloaded ? "decoded by a preloader thread" : "decoded on the asking thread");
        // Without this, the second pass would be answered from the refusal remembered in the first
        // and would log nothing.
        cache.removeAllTextures();
        if (preloaded) {
            cache.preloadImages({IMAGE});
            cache.waitForPreloads();
        }
        // Capturing starts once the preloads are done, so the line has to come from addImage and
        // not from the decoding thread.
        LogCapture log;
        EXPECT_EQ(cache.addImage(IMAGE), nullptr);
        // Asking again gives null again but must not add a second line.
        EXPECT_EQ(cache.addImage(IMAGE), nullptr);
        expectOneLineNaming(log, IMAGE, c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadImageTest,
    ::testing::Values(BadFileCase{"HeaderClaimingThirtyThousandSquare",
                                  [](const std::string& path) {
                                      // At four bytes a pixel, 30000 x 30000 would need 3.6 GB, so
                                      // the refusal has to rest on the size in the header, before
                                      // memory is set aside for pixels.
                                      writeBytes(path, pngHeaderClaiming(30000, 30000) + "IDAT");
                                  },
                                  "is 30000 x 30000 pixels, larger than the 4096 x 4096 limit for images"},
                      BadFileCase{"Fifo", makeFifo, "is a FIFO, not a regular image file"},
                      BadFileCase{"Directory", makeDirectory, "is a directory, not a regular image file"},
                      BadFileCase{"OverTheByteLimit",
                                  [](const std::string& path) {
                                      // The file is one byte over the limit, and being sparse it
                                      // need not take up that room on disk. Its header claims a
                                      // harmless 8 x 8, so the byte count alone is at fault.
                                      makeSparse(path, pngHeaderClaiming(8, 8), FileUtils::MaxImageBytes + 1);
                                  },
                                  "is larger than the 64 MiB limit for image files"},
                      // Cut off inside a text chunk: the decoder took the missing bytes for stale ones and
                      // read on for ever.
                      BadFileCase{"CutOffInAChunk",
                                  [](const std::string& path) {
                                      // The first 33 bytes are the 8 byte signature and the
                                      // complete 25 byte IHDR chunk. The next chunk announces 0x64
                                      // = 100 bytes of text, but only 40 follow. The length 8 is
                                      // passed explicitly because the string starts with zero
                                      // bytes.
                                      writeBytes(path, pngHeaderClaiming(8, 8).substr(0, 33) +
                                                           std::string("\0\0\0\x64tEXt", 8) +
                                                           std::string(40, 'O'));
                                  },
                                  "is a truncated PNG (its tEXt chunk runs past the end of the file)"},
                      BadFileCase{
                          "NotAPng",
                          [](const std::string& path) { writeBytes(path, "BM" + std::string(60, '\0')); },
                          "not a PNG image"}),
    [](const auto& info) { return std::string(info.param.name); });

// Its chunks are in order, so it passes every check before decoding, but it holds no picture.
TEST_F(TextureCacheLimitsTest, APictureThatFailsOnlyInDecodingKeepsItsSizeAndDrawsAsAChecker)
{
    writeBytes(pathOf(IMAGE), pngHeaderClaiming(8, 8));
    LogCapture log;
    Texture2D* texture = TextureCache::getInstance().addImage(IMAGE);
    ASSERT_NE(texture, nullptr);
    // At this point only the header has been read, which is enough for the size. The first
    // getPixel below sets off the decoding.
    EXPECT_FALSE(texture->hasPixels()) << "decoded when first needed";
    EXPECT_EQ(texture->getContentSize(), Size(8.f, 8.f));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(texture->getPixel(0, 0), (Color4B{255, 0, 255, 255}));
    // The checker's squares are 2 pixels wide here, a quarter of the picture: x = 2 is in square
    // 1, which is odd and black, while (7, 7) is in square (3, 3), whose sum is even and so
    // magenta.
    EXPECT_EQ(texture->getPixel(2, 0), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(texture->getPixel(7, 7), (Color4B{255, 0, 255, 255}));
    // Three pixels were read, but decoding failed and was reported only once.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].second.find("cannot decode '" + IMAGE + "'"), std::string::npos) << log.lines()[0].second;
}

struct SheetCase {
    const char* name;
    int width, height;
    // True when the picture is smaller than 512 x 512 in either direction, so that a checker
    // replaces it.
    bool placeholder;
};

// Lets gtest print a case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const SheetCase& c)
{
    return out << c.name;
}

class SheetSizeTest : public TextureCacheLimitsTest, public ::testing::WithParamInterface<SheetCase> {};

// A skin sheet: 4 x 4 frames of 128 x 128.
TEST_P(SheetSizeTest, ASheetTooSmallForItsFramesIsReportedOnceAndDrawnAsACheckerOfTheSheetSize)
{
    const SheetCase& c = GetParam();
    ASSERT_TRUE(writePng(pathOf(IMAGE), c.width, c.height));
    TextureCache& cache = TextureCache::getInstance();
    LogCapture log;
    Texture2D* sheet = cache.addSheet(IMAGE, Size(128.f, 128.f), 4, 4);
    ASSERT_NE(sheet, nullptr);
    // The same texture comes back, placeholder or not, and the log checks below show that asking
    // twice reported nothing twice.
    EXPECT_EQ(cache.addSheet(IMAGE, Size(128.f, 128.f), 4, 4), sheet);
    if (!c.placeholder) {
        // A sheet that is large enough is the ordinary cached image, shared with addImage, and not
        // a second copy.
        EXPECT_EQ(sheet, cache.addImage(IMAGE));
        EXPECT_TRUE(log.lines().empty());
        return;
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].second.find("sheet '" + IMAGE + "' is " + std::to_string(c.width) + " x " +
                                         std::to_string(c.height) +
                                         " pixels, too small for its 4 x 4 frames of 128 x 128 (512 x 512)"),
              std::string::npos)
        << log.lines()[0].second;
    // The checker has the size the frames need, 4 x 128 = 512, and not the size of the file, so
    // each frame's rectangle lies inside it.
    EXPECT_EQ(sheet->getPixelsWide(), 512);
    EXPECT_EQ(sheet->getPixelsHigh(), 512);
    // Squares of a quarter frame, so any frame the unit shows is a checker of its own.
    const Color4B magenta{255, 0, 255, 255};
    const Color4B black{0, 0, 0, 255};
    EXPECT_EQ(sheet->getPixel(0, 0), magenta);
    // A square is 128 / 4 = 32 pixels wide, so 31 is the last pixel of the first square and 32
    // starts the next.
    EXPECT_EQ(sheet->getPixel(31, 31), magenta);
    EXPECT_EQ(sheet->getPixel(32, 0), black);
    // This is in the last frame, which starts at 3 x 128 = 384. Its square is (13, 12), and the
    // odd sum makes it black.
    EXPECT_EQ(sheet->getPixel(384 + 32, 384), black);
    EXPECT_EQ(sheet->getPixel(511, 511), magenta);
}

// The rows sit on both sides of the limit: a single missing pixel row is too small, while spare
// pixels beyond the frames are accepted.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetSizeTest,
                         ::testing::Values(SheetCase{"EightByEight", 8, 8, true},
                                           SheetCase{"OneRowShort", 512, 511, true},
                                           SheetCase{"ExactlyItsFrames", 512, 512, false},
                                           SheetCase{"LargerThanItsFrames", 640, 520, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Null lets a caller tell a file that isn't there from one that is there but too small.
TEST_F(TextureCacheLimitsTest, AMissingSheetIsMissingNotAPlaceholder)
{
    EXPECT_EQ(TextureCache::getInstance().addSheet("Images/none.png", Size(64.f, 64.f), 2, 2), nullptr);
}

} // namespace
