/*
 * Gathers draw calls in m_current between beginFrame() and endFrame(), then publishes them as
 * m_last, so a reader keeps seeing the last ended frame while the next one is built.
 */
#include "engine/backend/headless/HeadlessRenderer.h"

#include <algorithm>

namespace eng {

size_t HeadlessRenderer::Frame::texturedDraws() const
{
    return static_cast<size_t>(std::count_if(draws.begin(), draws.end(), [](const Draw& d) { return d.texture != nullptr; }));
}

void HeadlessRenderer::beginFrame() { m_current.draws.clear(); }

void HeadlessRenderer::drawTexture(const Texture2D& texture, const Rect& textureRect, const Size& size,
                                   const AffineTransform& transform, const Color4B& color, bool flipX, bool flipY)
{
    m_current.draws.push_back({&texture, textureRect, size, transform, color, flipX, flipY});
}

void HeadlessRenderer::drawSolidRect(const Size& size, const AffineTransform& transform, const Color4B& color)
{
    // The null texture is what texturedDraws() uses to tell solid draws apart.
    m_current.draws.push_back({nullptr, {}, size, transform, color, false, false});
}

void HeadlessRenderer::endFrame()
{
    m_last = std::move(m_current);
    // A moved-from vector has unspecified contents, so it is reset.
    m_current = {};
    ++m_frameCount;
}

} // namespace eng
