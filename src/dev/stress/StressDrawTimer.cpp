/*
 * Passes drawing calls on to m_target unchanged and measures the time from beginFrame to endFrame.
 */
#include "dev/stress/StressDrawTimer.h"

void StressDrawTimer::beginFrame()
{
    // Read before the target begins, so its own start-up work is counted.
    m_begin = std::chrono::steady_clock::now();
    m_target.beginFrame();
}

void StressDrawTimer::drawTexture(const eng::Texture2D& texture, const eng::Rect& textureRect, const eng::Size& size,
                                  const eng::AffineTransform& transform, const eng::Color4B& color, bool flipX,
                                  bool flipY)
{
    m_target.drawTexture(texture, textureRect, size, transform, color, flipX, flipY);
}

void StressDrawTimer::drawSolidRect(const eng::Size& size, const eng::AffineTransform& transform,
                                    const eng::Color4B& color)
{
    m_target.drawSolidRect(size, transform, color);
}

void StressDrawTimer::endFrame()
{
    // The target finishes first, so its closing work falls within the measured time.
    m_target.endFrame();
    m_lastMicroseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_begin).count();
}
