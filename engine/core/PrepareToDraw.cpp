/*
 * Runs the tree's own visit against a substitute renderer that passes textures on for preparation
 * and discards the rest, under a budget that starts afresh with each call.
 */
#include "engine/core/PrepareToDraw.h"

#include "engine/backend/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

/// Turns each draw of a texture into its preparation by the real renderer.
class PreparingRenderer : public Renderer {
  public:
    PreparingRenderer(Renderer& target, int maxTextures) : m_target(target), m_left(maxTextures) {}
    [[nodiscard]] bool isDone() const { return !m_cutShort; }
    void beginFrame() override {}
    void drawTexture(const Texture2D& texture, const Rect&, const Size&, const AffineTransform&,
                     const Color4B&, bool, bool) override
    {
        // Only a texture for which prepareTexture returns true uses up budget. At zero, the next
        // draw marks the walk as cut short without asking about its texture: with 2 allowed and 2
        // prepared, a third draw makes the result false.
        if (m_left == 0)
            m_cutShort = true;
        else if (m_target.prepareTexture(texture))
            --m_left;
    }
    void drawSolidRect(const Size&, const AffineTransform&, const Color4B&) override {}
    void endFrame() override {}

  private:
    Renderer& m_target;
    int m_left;
    bool m_cutShort = false;
};

} // namespace

bool prepareToDraw(Node& tree, Renderer& renderer, int maxTextures, const AffineTransform& parentTransform)
{
    PreparingRenderer preparing(renderer, maxTextures);
    tree.visit(preparing, parentTransform, 255);
    return preparing.isDone();
}

} // namespace eng
