/*
 * Checks that textures can be uploaded ahead of the first draw in limited batches. A small tree of
 * sprites is prepared twice with a limit of two and then really drawn, and the renderer's upload
 * count shows after each stage what was done.
 */
#include "engine/core/PrepareToDraw.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

using namespace eng;

namespace {

Texture2D* solidTexture(const char* name)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xff336699u);
    return Texture2D::createWithSurface(surface, name);
}

TEST(PrepareToDraw, PreparesWhatADrawShowsAFewAtATimeSoTheFirstDrawUploadsNothing)
{
    auto target = OffscreenTarget::create();
    ASSERT_TRUE(target);
    SdlRenderer& renderer = target->getRenderer();
    // Declared after the target, so the tree and its sprites are destroyed before the renderer is.
    RefPtr<Node> tree(Node::create());
    for (const char* name : {"a", "b", "c"})
        tree->addChild(Sprite::createWithTexture(solidTexture(name)));
    Sprite* hidden = Sprite::createWithTexture(solidTexture("hidden"));
    hidden->setVisible(false);
    tree->addChild(hidden);

    // Three visible textures with a limit of two: the first call uploads two and returns false
    // because one is left, the second uploads the last and returns true.
    EXPECT_FALSE(prepareToDraw(*tree, renderer, 2));
    EXPECT_EQ(renderer.getUploadCount(), 2u);
    EXPECT_TRUE(prepareToDraw(*tree, renderer, 2));
    EXPECT_EQ(renderer.getUploadCount(), 3u) << "a hidden sprite is not drawn, so not prepared";

    renderer.beginFrame();
    tree->visit(renderer, AffineTransform::identity(), 255);
    renderer.endFrame();
    EXPECT_EQ(renderer.getUploadCount(), 3u);
    // No Director steps run here to empty the pool, so it is drained by hand while the renderer
    // still exists.
    AutoreleasePool::getInstance().drain();
}

} // namespace
