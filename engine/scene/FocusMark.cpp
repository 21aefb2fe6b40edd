/*
 * Draws two nested frames around a node that is looked up anew on each draw. The target's world
 * box is brought into this node's own space, because the transform handed to draw starts from
 * there. drawFrame then paints the inner frame and, around it, the thinner edge.
 */
#include "engine/scene/FocusMark.h"

#include "engine/backend/Renderer.h"

namespace eng {
namespace {

// Moves the origin within the node's own space, before `transform` applies, so x and y are in the
// same units as the box.
AffineTransform translated(const AffineTransform& transform, float x, float y)
{
    AffineTransform shift;
    shift.tx = x;
    shift.ty = y;
    return transform.concat(shift);
}

} // namespace

FocusMark* FocusMark::create(std::function<const Node*()> target)
{
    return createRef<FocusMark>(std::move(target));
}

bool FocusMark::init(std::function<const Node*()> target)
{
    m_target = std::move(target);
    return Node::init();
}

void FocusMark::draw(Renderer& renderer, const AffineTransform& transform, uint8_t /*opacity*/)
{
    const Node* target = m_target ? m_target() : nullptr;
    if (!target)
        return;
    const Rect onScreen = target->getBoundingBoxInWorld();
    // Converting two opposite corners is enough while this node's axes stay parallel to the
    // world's.
    const Vec2 low = convertToNodeSpace(onScreen.origin);
    const Vec2 high = convertToNodeSpace(Vec2(onScreen.getMaxX(), onScreen.getMaxY()));
    const Rect box(low, Size(high.x - low.x, high.y - low.y));
    drawFrame(renderer, transform, box, FRAME_WIDTH, FRAME_COLOR);
    // The inner frame's outer bounds: a 100 x 40 box at (10, 20) becomes 104 x 44 at (8, 18).
    const Rect framed(box.origin.x - FRAME_WIDTH, box.origin.y - FRAME_WIDTH,
                      box.size.width + 2 * FRAME_WIDTH, box.size.height + 2 * FRAME_WIDTH);
    drawFrame(renderer, transform, framed, EDGE_WIDTH, EDGE_COLOR);
}

void FocusMark::drawFrame(Renderer& renderer, const AffineTransform& transform, const Rect& box, float width,
                          const Color4B& color)
{
    const float left = box.getMinX() - width;
    // The bands take the corners and the sides only the box's height, so no pixel is painted
    // twice. For that box and width 2, the bands are 104 x 2 at y 18 and 60, the sides 2 x 40 at x
    // 8 and 110.
    const Size band(box.size.width + 2 * width, width);
    const Size side(width, box.size.height);
    renderer.drawSolidRect(band, translated(transform, left, box.getMinY() - width), color);
    renderer.drawSolidRect(band, translated(transform, left, box.getMaxY()), color);
    renderer.drawSolidRect(side, translated(transform, left, box.getMinY()), color);
    renderer.drawSolidRect(side, translated(transform, box.getMaxX(), box.getMinY()), color);
}

} // namespace eng
