#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/Renderer.h"
#include "engine/backend/sdl/Viewport.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

/// Draws through an SDL_Renderer: every quad is two triangles (SDL_RenderGeometry), so tint,
/// opacity, rotation, flips and nested transforms are exact; straight-alpha blending. Maps the
/// design area (y up) onto the output with the chosen scale mode and black bars around it.
/// Each Texture2D is uploaded once per revision and kept in its backend data. Opaque drawing is
/// copied, not blended, and an opaque rectangle waits until something else is drawn, losing
/// the parts an opaque picture drawn first covers (a background under the map).
/// On SDL's software renderer, unflipped pictures that land unscaled, and upright pictures
/// stretched wholly inside the output, are blended (or copied) and rectangles filled straight into
/// the target surface with SDL's own arithmetic: SDL's generic blitter is slow, and its copies and
/// fills bypass the cache, so that blending over them fetches the target again from memory.
/// A software renderer's copy of a texture is the texture's pixels (held once); they are handed
/// back to each texture when the renderer goes.
/// Owns the SDL_Renderer; textures uploaded by it become unusable when it is destroyed.
class SdlRenderer : public Renderer {
public:
    static constexpr Size DESIGN_SIZE{640.f, 360.f};

    /// Takes ownership of `renderer` (which must not be null). `softwareTarget` is the surface a
    /// software renderer made by SDL_CreateSoftwareRenderer draws into (not owned).
    explicit SdlRenderer(SDL_Renderer* renderer, ScaleMode mode = ScaleMode::Exact,
                         Size designSize = DESIGN_SIZE, SDL_Surface* softwareTarget = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the whole output to black and fits the design area to the current output size.
    void beginFrame() override;
    void drawTexture(const Texture2D& texture, const Rect& textureRect, const Size& size,
                     const AffineTransform& transform, const Color4B& color, bool flipX,
                     bool flipY) override;
    void drawSolidRect(const Size& size, const AffineTransform& transform, const Color4B& color) override;
    /// Hands the queued drawing to the target; presenting a window is the caller's business.
    void endFrame() override;
    bool prepareTexture(const Texture2D& texture) override;

    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    [[nodiscard]] ScaleMode getScaleMode() const { return m_scaleMode; }
    /// The fit computed by the last beginFrame().
    [[nodiscard]] const Viewport& getViewport() const { return m_viewport; }
    [[nodiscard]] const Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] SDL_Renderer* getSdlRenderer() const { return m_renderer; }
    /// Texture uploads so far (a texture is uploaded once per revision).
    [[nodiscard]] unsigned getUploadCount() const { return m_uploadCount; }
    /// Pictures so far that this renderer drew into the target itself rather than through SDL.
    [[nodiscard]] unsigned getOwnDrawCount() const { return m_ownDrawCount; }

private:
    struct Life;
    struct UploadedTexture;
    struct PendingFill;
    /// The texture's upload for this renderer, made or refreshed as needed and set up for drawing
    /// at `alpha`; null if SDL refused it.
    SDL_Texture* textureFor(const Texture2D& texture, uint8_t alpha);
    /// Output corners of the quad (0,0), (w,0), (w,h), (0,h) with texture coordinates `u` (left,
    /// right) and `v` (bottom, top).
    void quadVertices(const Size& size, const AffineTransform& transform, const Color4B& color,
                      const float (&u)[2], const float (&v)[2], SDL_Vertex (&vertices)[4]) const;
    void drawQuad(const SDL_Vertex (&vertices)[4], SDL_Texture* texture);
    /// Lets the texture's surface show the pixels of its software upload, freeing its own.
    void sharePixels(const Texture2D& texture, UploadedTexture& uploaded);
    /// Draws an unflipped texture quad into the software target itself, the pixels SDL would;
    /// false (nothing done) where SDL must draw it.
    bool drawOntoSoftwareTarget(const Texture2D& texture, const SDL_Vertex (&vertices)[4],
                                const Color4B& color);
    /// Fills `rects` (output pixels) inside the design area with opaque `color`.
    void fillOutput(const std::vector<SDL_Rect>& rects, const SDL_Color& color);
    /// Fills `rects` inside `clip` of the software target with opaque `color`, as SDL would.
    static void fillSoftwareTarget(SDL_Surface& target, const std::vector<SDL_Rect>& rects,
                                   const SDL_Color& color, const SDL_Rect& clip);
    /// The surface the software renderer draws into; null for other renderers.
    [[nodiscard]] SDL_Surface* getSoftwareTarget() const;
    /// Where the quad (0,0)–(size) lands in output pixels (origin top-left), when its sides stay
    /// upright.
    [[nodiscard]] std::optional<Rect> axisAlignedOutputRect(const Size& size, const AffineTransform& transform) const;

    SDL_Renderer* m_renderer;
    std::shared_ptr<Life> m_life;
    ScaleMode m_scaleMode;
    Size m_designSize;
    Viewport m_viewport;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    SDL_Surface* m_softwareTarget;
    bool m_sharesPixels = false;
    unsigned m_uploadCount = 0;
    unsigned m_ownDrawCount = 0;
    std::unique_ptr<PendingFill> m_pendingFill;
};

} // namespace eng
