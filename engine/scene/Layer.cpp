/*
 * Sets up full-screen and coloured layers on top of Node. Both sizes start from the Director's
 * window size, and LayerColor may then replace it with its own. The fill colour has no field: it
 * lives in the node's colour and opacity, which draw() uses.
 */
#include "engine/scene/Layer.h"

#include "engine/backend/Renderer.h"
#include "engine/core/Director.h"

namespace eng {

Layer* Layer::create() { return createRef<Layer>(); }

bool Layer::init()
{
    // The position now places the bottom-left corner, while the centre anchor still serves as the
    // pivot for scale and rotation.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createRef<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() { return initWithColor(Color4B{0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init())
        return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Must follow Layer::init(), which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity)
{
    if (opacity == 0)
        return;
    const Color3B& c = getColor();
    // The opacity passed in already includes the node's own, so the colour's alpha is not applied
    // a second time.
    renderer.drawSolidRect(getContentSize(), transform, Color4B{c.r, c.g, c.b, opacity});
}

} // namespace eng
