#pragma once
#include "engine/base/Types.h"

namespace eng {

class Node;
class Texture2D;

/// What nodes draw through. The sdl backend draws; the headless one counts.
/// Transforms map the quad's own space (origin bottom-left, y up) to design pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    /// Draws the texture rectangle `textureRect` (texture pixels, origin top-left as stored in
    /// the image) onto the quad (0,0)–(size) transformed by `transform`, tinted and faded by
    /// `color` (alpha = opacity), optionally mirrored.
    virtual void drawTexture(const Texture2D& texture, const Rect& textureRect, const Size& size,
                             const AffineTransform& transform, const Color4B& color, bool flipX,
                             bool flipY) = 0;
    /// A solid rectangle (0,0)–(size) in the transformed space.
    virtual void drawSolidRect(const Size& size, const AffineTransform& transform, const Color4B& color) = 0;
    virtual void endFrame() = 0;
    /// Gets `texture` ready to be drawn (its pixels decoded and handed to the backend) without
    /// drawing it, so its first draw costs no more than the next ones; false when it was ready
    /// already. Nothing to do by default.
    virtual bool prepareTexture(const Texture2D& /*texture*/) { return false; }
};

} // namespace eng
