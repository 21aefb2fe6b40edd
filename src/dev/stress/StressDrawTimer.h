#pragma once
#include <chrono>

#include "engine/backend/Renderer.h"

/// Passes every draw on to another renderer and times each frame from its begin to its end:
/// the scene graph's visit and the drawing, which the Director's step runs last. Does not own
/// the renderer it passes to.
class StressDrawTimer : public eng::Renderer {
public:
    explicit StressDrawTimer(eng::Renderer& target) : m_target(target) {}

    void beginFrame() override;
    void drawTexture(const eng::Texture2D& texture, const eng::Rect& textureRect, const eng::Size& size,
                     const eng::AffineTransform& transform, const eng::Color4B& color, bool flipX,
                     bool flipY) override;
    void drawSolidRect(const eng::Size& size, const eng::AffineTransform& transform, const eng::Color4B& color) override;
    void endFrame() override;

    /// Microseconds the last frame took to draw; 0 before the first.
    [[nodiscard]] double getLastFrameMicroseconds() const { return m_lastMicroseconds; }

private:
    eng::Renderer& m_target;
    std::chrono::steady_clock::time_point m_begin;
    double m_lastMicroseconds = 0.0;
};
