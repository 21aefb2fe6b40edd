/*
 * Checks that images decoded ahead of time match those loaded directly, and that each request is
 * decoded and handed out once. With TextureCache, preloadImages queues paths, waitForPreloads
 * blocks until the decoding is done, and addImage turns a result into a cached texture; it may be
 * called before the decoding has finished. The last test uses an ImagePreloader of its own,
 * without the cache. The fixture empties the shared cache around each test, as a texture left in
 * it would keep its path from being queued.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/ImagePreloader.h"
#include "engine/scene/TextureCache.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

const std::vector<std::string> SHEETS = {"Images/skins/tx_goblin_hold.png", "Images/skins/tx_goblin_move.png",
                                         "Images/skins/tx_orc_attack.png", "Images/effects/ArrowEffect.png"};

// Expects surfaces with four bytes a pixel. Size and format are compared first, so the row
// comparison can't run past the smaller picture.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

class TextureCachePreloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousRoot = FileUtils::getAssetRoot();
        FileUtils::setAssetRoot(TB_TEST_ASSETS);
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override
    {
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::getInstance().drain(); // no Director here to end the frame
        FileUtils::setAssetRoot(m_previousRoot);
    }
    std::string m_previousRoot;
};

} // namespace

TEST_F(TextureCachePreloadTest, PreloadedImagesHaveThePixelsOfADirectLoad)
{
    TextureCache& cache = TextureCache::getInstance();
    // Asked for at once (most still queued or decoding) and after every decode finished.
    for (const bool waitFirst : {false, true}) {
        // Makes the second round preload again instead of finding the first round's textures.
        cache.removeAllTextures();
        cache.preloadImages(SHEETS);
        if (waitFirst)
            cache.waitForPreloads();
        for (const std::string& path : SHEETS) {
            Texture2D* preloaded = cache.addImage(path);
            // Loaded past the cache, so it is a separate decode to compare with.
            RefPtr<Texture2D> direct(Texture2D::createWithFile(path));
            ASSERT_NE(preloaded, nullptr) << path;
            ASSERT_NE(direct.get(), nullptr) << path;
            EXPECT_TRUE(samePixels(preloaded->getSurface(), direct->getSurface())) << path;
            EXPECT_EQ(cache.addImage(path), preloaded) << "loaded once: " << path;
        }
        // Each result was taken by addImage, so nothing may be left waiting.
        EXPECT_EQ(cache.getPreloadingCount(), 0u);
    }
}

TEST_F(TextureCachePreloadTest, AMissingPreloadedImageFailsOnceWithItsPath)
{
    TextureCache& cache = TextureCache::getInstance();
    cache.preloadImages({"Images/no_such_picture.png"});
    cache.waitForPreloads();
    // Starts after the failed decode, so the one line expected below is written when the image is
    // asked for.
    LogCapture log;
    EXPECT_EQ(cache.addImage("Images/no_such_picture.png"), nullptr);
    EXPECT_EQ(cache.addImage("Images/no_such_picture.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].second.find("Images/no_such_picture.png"), std::string::npos);
}

TEST_F(TextureCachePreloadTest, LoadedOrClearedImagesAreNotDecodedAgain)
{
    TextureCache& cache = TextureCache::getInstance();
    ASSERT_NE(cache.addImage(SHEETS[0]), nullptr);
    cache.preloadImages(SHEETS);
    // Read without waiting: 4 sheets less the loaded one gives 3, even if a worker has already
    // finished one, so a decoded image counts until it is taken.
    EXPECT_EQ(cache.getPreloadingCount(), SHEETS.size() - 1) << "the loaded one is not queued";
    // Clearing also drops requests that nobody has taken yet.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getPreloadingCount(), 0u);
}

TEST(ImagePreloaderTest, ARequestTakenTwiceIsHandedOutOnce)
{
    ImagePreloader preloader(1);
    // The preloader is given the full path here, while the cache takes names relative to the asset
    // root.
    const std::string path = std::string(TB_TEST_ASSETS) + "/" + SHEETS[0];
    preloader.request(path);
    preloader.request(path);
    // Called straight after the request, so take has to come back with a finished result and not
    // with one still pending.
    ImagePreloader::Result first = preloader.take(path);
    ASSERT_TRUE(first.requested);
    ASSERT_NE(first.surface, nullptr) << first.error;
    EXPECT_EQ(first.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    // The surface belongs to the caller once taken, so it is freed here.
    SDL_FreeSurface(first.surface);
    // The two requests were merged into one entry, and the first take used it up.
    EXPECT_FALSE(preloader.take(path).requested);
}
