#pragma once
#include <cstdint>
#include <vector>

#include "engine/backend/Renderer.h"

namespace eng {

/// Draws nothing; keeps what each frame asked for so tests can check it. Textures are only
/// identified by address (never dereferenced).
class HeadlessRenderer : public Renderer {
public:
    struct Draw {
        /// Null for a solid rectangle.
        const Texture2D* texture = nullptr;
        Rect textureRect;
        Size size;
        AffineTransform transform;
        Color4B color;
        bool flipX = false;
        bool flipY = false;
    };
    struct Frame {
        std::vector<Draw> draws;
        [[nodiscard]] size_t texturedDraws() const;
        [[nodiscard]] size_t solidDraws() const { return draws.size() - texturedDraws(); }
    };

    void beginFrame() override;
    void drawTexture(const Texture2D& texture, const Rect& textureRect, const Size& size,
                     const AffineTransform& transform, const Color4B& color, bool flipX, bool flipY) override;
    void drawSolidRect(const Size& size, const AffineTransform& transform, const Color4B& color) override;
    void endFrame() override;

    /// The last frame that ended (empty before the first).
    [[nodiscard]] const Frame& getLastFrame() const { return m_last; }
    /// Frames ended so far.
    [[nodiscard]] uint64_t getFrameCount() const { return m_frameCount; }

private:
    Frame m_current;
    Frame m_last;
    uint64_t m_frameCount = 0;
};

} // namespace eng
