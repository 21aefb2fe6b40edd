#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/ModulatedBlend.h"
#include "engine/backend/sdl/PlainBlend.h"
#include "engine/backend/sdl/SurfaceBlit.h"
#include "engine/base/Log.h"
#include "engine/scene/Texture2D.h"

namespace eng {

/// Cleared when the renderer goes, so textures outliving it do not touch freed SDL state.
struct SdlRenderer::Life {
    SDL_Renderer* renderer = nullptr;
    /// Textures whose surfaces show the pixels of this renderer's copies; they take their pixels
    /// back before the renderer frees its textures.
    std::unordered_map<const Texture2D*, UploadedTexture*> sharing;
};

struct SdlRenderer::UploadedTexture : Texture2D::BackendData {
    std::shared_ptr<Life> life;
    const Texture2D* owner = nullptr;
    SDL_Texture* texture = nullptr;
    unsigned revision = 0;
    /// No transparent texel: drawn at full opacity it can be copied instead of blended.
    bool opaque = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    /// For each texture rectangle drawn so far, the part of it that holds visible texels.
    std::map<std::array<int, 4>, SDL_Rect> visibleParts;
    /// Tinted or faded parts blended by us, by texture rectangle and colour.
    std::map<std::array<int, 8>, ModulatedBlend> modulated;
    /// Parts blended by us as they are, by texture rectangle.
    std::map<std::array<int, 4>, PlainBlend> plain;
    /// Past this many, a texture is being faded step by step (or its parts keep changing): the
    /// oldest are not worth keeping.
    static constexpr size_t MAX_PREPARED = 32;
    /// Parts of more texels than this are not kept (a unit's sheet frame is 64 × 64 at most).
    static constexpr int MAX_CACHED_TEXELS = 96 * 96;

    ~UploadedTexture() override
    {
        // A fresh upload of the same texture may have taken the place already.
        if (auto it = life->sharing.find(owner); it != life->sharing.end() && it->second == this)
            life->sharing.erase(it);
        // SDL_DestroyRenderer frees its textures itself.
        if (texture && life->renderer)
            SDL_DestroyTexture(texture);
    }
    void beforePixelsChange() override
    {
        // Shared pixels are about to change under draws SDL has queued but not done.
        if (life->renderer && life->sharing.count(owner) > 0)
            SDL_RenderFlush(life->renderer);
    }
};

/// Opaque rectangles on whole output pixels not drawn yet, all of one colour.
struct SdlRenderer::PendingFill {
    SdlRenderer* owner = nullptr;
    std::vector<SDL_Rect> rects;
    SDL_Color color{0, 0, 0, 255};

    void add(const SDL_Rect& rect, const Color4B& fill);
    void flush()
    {
        draw(rects);
        rects.clear();
    }
    void draw(const std::vector<SDL_Rect>& which) const
    {
        if (!which.empty())
            owner->fillOutput(which, color);
    }
    /// An opaque copy onto `output` (output pixels) is about to be drawn: the part it hides is
    /// dropped, and what is left within reach of it is drawn now, before it.
    void cover(const Rect& output);
};

namespace {

bool isWhole(float value) { return std::abs(value - std::round(value)) < 1e-4f; }

/// Texture2D keeps ARGB8888: alpha is the top byte of each 32-bit pixel.
uint8_t alphaAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    return uint8_t(reinterpret_cast<const Uint32*>(row)[x] >> 24);
}

bool hasOnlyOpaquePixels(const SDL_Surface& surface)
{
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if (alphaAt(surface, x, y) != 255)
                return false;
    return true;
}

/// The smallest rectangle inside `rect` holding every texel with some alpha, grown by one texel
/// (inside `rect`) so smoothing at the edges reads what it would have read; empty when none.
SDL_Rect visiblePart(const SDL_Surface& surface, const SDL_Rect& rect)
{
    int left = rect.x + rect.w, right = rect.x - 1, top = rect.y + rect.h, bottom = rect.y - 1;
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.h, surface.h); ++y) {
        for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.w, surface.w); ++x) {
            if (alphaAt(surface, x, y) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left)
        return SDL_Rect{rect.x, rect.y, 0, 0};
    left = std::max(rect.x, left - 1);
    top = std::max(rect.y, top - 1);
    right = std::min(rect.x + rect.w - 1, right + 1);
    bottom = std::min(rect.y + rect.h - 1, bottom + 1);
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

/// `a` less `b`: up to four bands of `a` around the part `b` covers.
void subtractRect(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out)
{
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&a, &b, &overlap)) {
        out.push_back(a);
        return;
    }
    const int aRight = a.x + a.w, aBottom = a.y + a.h;
    const int oRight = overlap.x + overlap.w, oBottom = overlap.y + overlap.h;
    if (overlap.y > a.y)
        out.push_back({a.x, a.y, a.w, overlap.y - a.y});
    if (oBottom < aBottom)
        out.push_back({a.x, oBottom, a.w, aBottom - oBottom});
    if (overlap.x > a.x)
        out.push_back({a.x, overlap.y, overlap.x - a.x, overlap.h});
    if (oRight < aRight)
        out.push_back({oRight, overlap.y, aRight - oRight, overlap.h});
}

} // namespace

void SdlRenderer::PendingFill::add(const SDL_Rect& rect, const Color4B& fill)
{
    if (!rects.empty() && (color.r != fill.r || color.g != fill.g || color.b != fill.b)) {
        // Those of another colour go first, but for what this one hides (a background over the clear).
        std::vector<SDL_Rect> shown;
        for (const SDL_Rect& other : rects)
            subtractRect(other, rect, shown);
        rects = std::move(shown);
        flush();
    }
    color = SDL_Color{fill.r, fill.g, fill.b, 255};
    rects.push_back(rect);
}

void SdlRenderer::PendingFill::cover(const Rect& output)
{
    // SDL rounds a copy's float rectangle to whole pixels its own way, so only the pixels surely
    // inside are taken out, and anything left within a pixel of the copy goes first.
    const int left = int(std::floor(output.getMinX())), top = int(std::floor(output.getMinY()));
    const int right = int(std::ceil(output.getMaxX())), bottom = int(std::ceil(output.getMaxY()));
    const SDL_Rect inside{left + 2, top + 2, right - left - 4, bottom - top - 4};
    const SDL_Rect near{left - 1, top - 1, right - left + 2, bottom - top + 2};
    std::vector<SDL_Rect> pieces;
    for (const SDL_Rect& rect : rects) {
        if (inside.w > 0 && inside.h > 0)
            subtractRect(rect, inside, pieces);
        else
            pieces.push_back(rect);
    }
    // Only the part within reach goes now: a band across the whole screen beside the copy would
    // otherwise be drawn in full before another copy hides most of it.
    std::vector<SDL_Rect> now;
    rects.clear();
    for (const SDL_Rect& piece : pieces) {
        SDL_Rect close;
        if (SDL_IntersectRect(&piece, &near, &close))
            now.push_back(close);
        subtractRect(piece, near, rects);
    }
    draw(now);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ScaleMode mode, Size designSize, SDL_Surface* softwareTarget)
    : m_renderer(renderer), m_life(std::make_shared<Life>()), m_scaleMode(mode), m_designSize(designSize),
      m_softwareTarget(softwareTarget), m_pendingFill(std::make_unique<PendingFill>())
{
    m_life->renderer = renderer;
    SDL_RendererInfo info;
    m_sharesPixels = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_pendingFill->owner = this;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer()
{
    // One at a time, so that handing the pixels back never holds them all twice.
    for (const auto& [texture, uploaded] : m_life->sharing) {
        texture->ownPixelsAgain();
        SDL_DestroyTexture(uploaded->texture);
        uploaded->texture = nullptr;
    }
    m_life->sharing.clear();
    m_life->renderer = nullptr;
    SDL_DestroyRenderer(m_renderer);
}

void SdlRenderer::beginFrame()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    m_outputWidth = width;
    m_outputHeight = height;
    m_viewport = computeViewport(width, height, m_designSize.width, m_designSize.height, m_scaleMode);
    m_pendingFill->rects.clear();
    const SDL_Rect whole{0, 0, width, height};
    const SDL_Rect clip{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    if (SDL_Surface* target = getSoftwareTarget()) {
        // The bars are cleared now; the design area waits like any background, so that the map's
        // opaque copies spare writing most of it twice.
        std::vector<SDL_Rect> bars;
        subtractRect(whole, clip, bars);
        SDL_RenderFlush(m_renderer);
        fillSoftwareTarget(*target, bars, SDL_Color{0, 0, 0, 255}, whole);
        if (!m_viewport.isEmpty())
            m_pendingFill->add(clip, Color4B{0, 0, 0, 255});
    } else {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    // Nothing spills into the bars of the integer and letterbox fits.
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void SdlRenderer::fillSoftwareTarget(SDL_Surface& target, const std::vector<SDL_Rect>& rects,
                                     const SDL_Color& color, const SDL_Rect& clip)
{
    const uint32_t pixel = SDL_MapRGBA(target.format, color.r, color.g, color.b, 255);
    for (const SDL_Rect& rect : rects)
        fillRect(target, rect, clip, pixel);
}

void SdlRenderer::fillOutput(const std::vector<SDL_Rect>& rects, const SDL_Color& color)
{
    if (SDL_Surface* target = getSoftwareTarget()) {
        const SDL_Rect bounds{0, 0, target->w, target->h};
        const SDL_Rect viewport{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
        SDL_Rect clip;
        if (SDL_IntersectRect(&viewport, &bounds, &clip)) {
            SDL_RenderFlush(m_renderer);
            fillSoftwareTarget(*target, rects, color, clip);
        }
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, 255);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(m_renderer, rects.data(), int(rects.size()));
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::endFrame()
{
    m_pendingFill->flush();
    SDL_RenderFlush(m_renderer);
}

std::optional<Rect> SdlRenderer::axisAlignedOutputRect(const Size& size, const AffineTransform& transform) const
{
    if (transform.b != 0.f || transform.c != 0.f)
        return std::nullopt;
    const Vec2 a = m_viewport.designToOutput(transform.apply(Vec2()));
    const Vec2 b = m_viewport.designToOutput(transform.apply(Vec2(size.width, size.height)));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool SdlRenderer::prepareTexture(const Texture2D& texture)
{
    const unsigned uploadsBefore = m_uploadCount;
    textureFor(texture, 255);
    return m_uploadCount != uploadsBefore;
}

SDL_Texture* SdlRenderer::textureFor(const Texture2D& texture, uint8_t alpha)
{
    auto* uploaded = dynamic_cast<UploadedTexture*>(texture.getBackendData());
    if (!uploaded || uploaded->life != m_life || uploaded->revision != texture.getRevision()) {
        auto fresh = std::make_unique<UploadedTexture>();
        fresh->life = m_life;
        fresh->owner = &texture;
        fresh->revision = texture.getRevision();
        SDL_Surface* surface = texture.getSurface();
        // A software renderer's texture is a surface in memory it can lend out (streaming access),
        // so the texture's own surface can show it instead of keeping a second copy.
        fresh->texture = SDL_CreateTexture(
            m_renderer, SDL_PIXELFORMAT_ARGB8888,
            m_sharesPixels ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
        if (fresh->texture) {
            SDL_UpdateTexture(fresh->texture, nullptr, surface->pixels, surface->pitch);
            SDL_SetTextureBlendMode(fresh->texture, fresh->blend);
            // Nearest-neighbour at every scale: a smoothed picture looks blurred on a desktop screen.
            SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeNearest);
            fresh->opaque = hasOnlyOpaquePixels(*surface);
            ++m_uploadCount;
            sharePixels(texture, *fresh);
        } else {
            texture.ownPixelsAgain();
            // Kept as a failed upload so the message appears once, not every frame.
            Log::error("renderer: cannot upload texture '" + texture.getPath() + "' (" +
                       std::to_string(surface->w) + "x" + std::to_string(surface->h) + "): " + SDL_GetError());
        }
        uploaded = fresh.get();
        texture.setBackendData(std::move(fresh));
    }
    if (!uploaded->texture)
        return nullptr;
    // Same pixels either way; copying is several times faster in the software renderer.
    const SDL_BlendMode blend = uploaded->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (uploaded->blend != blend) {
        SDL_SetTextureBlendMode(uploaded->texture, blend);
        uploaded->blend = blend;
    }
    return uploaded->texture;
}

void SdlRenderer::sharePixels(const Texture2D& texture, UploadedTexture& uploaded)
{
    void* pixels = nullptr;
    int pitch = 0;
    if (!m_sharesPixels || SDL_LockTexture(uploaded.texture, nullptr, &pixels, &pitch) != 0)
        return;
    // The software renderer's lock hands out the texture's own surface, which stays put after
    // the unlock for as long as the texture lives.
    SDL_UnlockTexture(uploaded.texture);
    texture.sharePixels(pixels, pitch);
    m_life->sharing[&texture] = &uploaded;
}

void SdlRenderer::drawTexture(const Texture2D& texture, const Rect& textureRect, const Size& size,
                              const AffineTransform& transform, const Color4B& color, bool flipX,
                              bool flipY)
{
    if (color.a == 0 || m_viewport.isEmpty() || textureRect.size.width <= 0 || textureRect.size.height <= 0)
        return;
    SDL_Texture* sdlTexture = textureFor(texture, color.a);
    if (!sdlTexture)
        return;
    // Transparent borders change no pixel, so only the part with visible texels is drawn: sprite
    // frames are mostly empty, and every texel costs in the software renderer.
    Rect drawn = textureRect;
    const SDL_Rect whole{int(textureRect.origin.x), int(textureRect.origin.y), int(textureRect.size.width),
                         int(textureRect.size.height)};
    if (Rect(float(whole.x), float(whole.y), float(whole.w), float(whole.h)) == textureRect) {
        auto& uploaded = *static_cast<UploadedTexture*>(texture.getBackendData());
        auto& parts = uploaded.visibleParts;
        const std::array<int, 4> key{whole.x, whole.y, whole.w, whole.h};
        auto found = parts.find(key);
        if (found == parts.end()) {
            // An opaque image is visible wherever it is: a map chunk need not be scanned.
            const bool inside = whole.x >= 0 && whole.y >= 0 && whole.x + whole.w <= texture.getPixelsWide() &&
                                whole.y + whole.h <= texture.getPixelsHigh();
            found = parts.emplace(key, uploaded.opaque && inside ? whole : visiblePart(*texture.getSurface(), whole))
                        .first;
        }
        const SDL_Rect& part = found->second;
        if (part.w == 0)
            return;
        drawn = Rect(float(part.x), float(part.y), float(part.w), float(part.h));
    }
    // Where the drawn part sits in the quad (quad y runs up, texture rows down; flips mirror).
    const float scaleX = size.width / textureRect.size.width;
    const float scaleY = size.height / textureRect.size.height;
    float left = (drawn.getMinX() - textureRect.getMinX()) * scaleX;
    float bottom = (textureRect.getMaxY() - drawn.getMaxY()) * scaleY;
    const Size partSize(drawn.size.width * scaleX, drawn.size.height * scaleY);
    if (flipX)
        left = size.width - left - partSize.width;
    if (flipY)
        bottom = size.height - bottom - partSize.height;
    const AffineTransform placed = transform.concat(AffineTransform{1.f, 0.f, 0.f, 1.f, left, bottom});
    if (!m_pendingFill->rects.empty()) {
        // An opaque copy hides the background under it; anything else is drawn over it.
        const auto* uploaded = static_cast<const UploadedTexture*>(texture.getBackendData());
        const std::optional<Rect> output =
            uploaded->blend == SDL_BLENDMODE_NONE ? axisAlignedOutputRect(partSize, placed) : std::nullopt;
        if (output)
            m_pendingFill->cover(*output);
        else
            m_pendingFill->flush();
    }

    const float texWidth = float(texture.getPixelsWide());
    const float texHeight = float(texture.getPixelsHigh());
    // The texture rectangle counts rows from the top of the image; the quad's v runs bottom, top.
    float u[2] = {drawn.getMinX() / texWidth, drawn.getMaxX() / texWidth};
    float v[2] = {drawn.getMaxY() / texHeight, drawn.getMinY() / texHeight};
    if (flipX)
        std::swap(u[0], u[1]);
    if (flipY)
        std::swap(v[0], v[1]);
    SDL_Vertex vertices[4];
    quadVertices(partSize, placed, color, u, v, vertices);
    if (!flipX && !flipY && drawOntoSoftwareTarget(texture, vertices, color))
        return;
    drawQuad(vertices, sdlTexture);
}

SDL_Surface* SdlRenderer::getSoftwareTarget() const
{
    return m_softwareTarget;
}

bool SdlRenderer::drawOntoSoftwareTarget(const Texture2D& texture, const SDL_Vertex (&vertices)[4],
                                         const Color4B& color)
{
    SDL_Surface* target = getSoftwareTarget();
    const SDL_Surface* picture = texture.getSurface();
    if (!target || !picture || !isDrawnHere(*picture, *target))
        return false;
    // SDL's software renderer copies the quad as a rectangle from its top-left corner (3) to its
    // bottom-right one (1); what follows repeats its arithmetic, float and truncation alike.
    const SDL_Vertex& topLeft = vertices[3];
    const SDL_Vertex& bottomRight = vertices[1];
    const bool upright = vertices[0].position.x == topLeft.position.x &&
                         vertices[0].position.y == bottomRight.position.y &&
                         vertices[2].position.x == bottomRight.position.x &&
                         vertices[2].position.y == topLeft.position.y && topLeft.position.x < bottomRight.position.x &&
                         topLeft.position.y < bottomRight.position.y;
    if (!upright)
        return false;
    const float texWidth = float(picture->w);
    const float texHeight = float(picture->h);
    SDL_Rect from;
    from.x = int(topLeft.tex_coord.x * texWidth);
    from.y = int(topLeft.tex_coord.y * texHeight);
    from.w = int(bottomRight.tex_coord.x * texWidth - float(from.x));
    from.h = int(bottomRight.tex_coord.y * texHeight - float(from.y));
    if (from.w <= 0 || from.h <= 0)
        return false;
    const SDL_FRect to{topLeft.position.x, topLeft.position.y, bottomRight.position.x - topLeft.position.x,
                       bottomRight.position.y - topLeft.position.y};
    const SDL_Rect wholePicture{0, 0, picture->w, picture->h};
    const SDL_FRect wholeOutput{0.f, 0.f, float(m_outputWidth), float(m_outputHeight)};
    if (!SDL_IntersectRect(&from, &wholePicture, &from) || !SDL_HasIntersectionF(&to, &wholeOutput))
        return true;
    const SDL_Rect toPixels{int(to.x), int(to.y), int(to.w), int(to.h)};
    const SDL_Rect viewport{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&viewport, &bounds, &clip))
        return true;
    const bool scaled = toPixels.w != from.w || toPixels.h != from.h;
    const bool untinted = (color.r & color.g & color.b & color.a) == 255;
    auto& uploaded = *static_cast<UploadedTexture*>(texture.getBackendData());
    if (uploaded.blend == SDL_BLENDMODE_NONE) {
        // Only an opaque picture's plain copy; tinted or stretched ones are left to SDL.
        if (scaled || !untinted)
            return false;
        SDL_RenderFlush(m_renderer);
        ++m_ownDrawCount;
        copyPart(*picture, from, *target, toPixels.x, toPixels.y, clip);
        return true;
    }
    // SDL's scaled blit re-derives its steps from a clipped rectangle in floating point: a cut one
    // is left to it.
    SDL_Rect inside;
    if (scaled && (toPixels.w <= 0 || toPixels.h <= 0 || !SDL_IntersectRect(&toPixels, &clip, &inside) ||
                   !SDL_RectEquals(&inside, &toPixels)))
        return false;
    // Unscaled and untinted, SDL blends with other arithmetic than its modulated blend.
    if (!scaled && untinted) {
        if (!PlainBlend::MATCHES_SDL)
            return false;
        auto& plain = uploaded.plain;
        const std::array<int, 4> key{from.x, from.y, from.w, from.h};
        auto found = plain.find(key);
        if (found == plain.end()) {
            if (plain.size() >= UploadedTexture::MAX_PREPARED)
                plain.clear();
            found = plain.try_emplace(key, *picture, from).first;
        }
        SDL_RenderFlush(m_renderer);
        ++m_ownDrawCount;
        found->second.blit(*picture, *target, toPixels.x, toPixels.y, clip);
        return true;
    }
    // Large parts are prepared afresh on each draw: a fading logo or title would otherwise keep
    // a whole copy for every step of its fade.
    std::optional<ModulatedBlend> oneOff;
    const ModulatedBlend* blend = nullptr;
    if (from.w * from.h > UploadedTexture::MAX_CACHED_TEXELS) {
        blend = &oneOff.emplace(*picture, from, color.r, color.g, color.b, color.a);
    } else {
        auto& modulated = uploaded.modulated;
        const std::array<int, 8> key{from.x, from.y, from.w, from.h, color.r, color.g, color.b, color.a};
        auto found = modulated.find(key);
        if (found == modulated.end()) {
            if (modulated.size() >= UploadedTexture::MAX_PREPARED)
                modulated.clear();
            found = modulated.try_emplace(key, *picture, from, color.r, color.g, color.b, color.a).first;
        }
        blend = &found->second;
    }
    SDL_RenderFlush(m_renderer);
    ++m_ownDrawCount;
    if (scaled)
        blend->blitScaled(*target, toPixels);
    else
        blend->blit(*target, toPixels.x, toPixels.y, clip);
    return true;
}

void SdlRenderer::drawSolidRect(const Size& size, const AffineTransform& transform, const Color4B& color)
{
    if (color.a == 0 || m_viewport.isEmpty())
        return;
    if (color.a == 255) {
        // Opaque: the same pixels unblended. A rectangle on whole pixels (a background) waits, so
        // an opaque picture drawn next over it spares writing those pixels twice.
        const std::optional<Rect> output = axisAlignedOutputRect(size, transform);
        if (output && isWhole(output->origin.x) && isWhole(output->origin.y) && isWhole(output->size.width) &&
            isWhole(output->size.height)) {
            m_pendingFill->add(SDL_Rect{int(std::lround(output->origin.x)), int(std::lround(output->origin.y)),
                                        int(std::lround(output->size.width)), int(std::lround(output->size.height))},
                               color);
            return;
        }
    }
    m_pendingFill->flush();
    SDL_Vertex vertices[4];
    quadVertices(size, transform, color, {0.f, 0.f}, {0.f, 0.f}, vertices);
    if (color.a == 255)
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    drawQuad(vertices, nullptr);
    if (color.a == 255)
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::quadVertices(const Size& size, const AffineTransform& transform, const Color4B& color,
                               const float (&u)[2], const float (&v)[2], SDL_Vertex (&vertices)[4]) const
{
    const Vec2 corners[4] = {{0.f, 0.f}, {size.width, 0.f}, {size.width, size.height}, {0.f, size.height}};
    const float us[4] = {u[0], u[1], u[1], u[0]};
    const float vs[4] = {v[0], v[0], v[1], v[1]};
    const SDL_Color sdlColor{color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) {
        const Vec2 out = m_viewport.designToOutput(transform.apply(corners[i]));
        vertices[i] = SDL_Vertex{SDL_FPoint{out.x, out.y}, sdlColor, SDL_FPoint{us[i], vs[i]}};
    }
}

void SdlRenderer::drawQuad(const SDL_Vertex (&vertices)[4], SDL_Texture* texture)
{
    // SDL's software renderer turns a pair of triangles that forms an axis-aligned rectangle into a
    // rectangle copy. It reads the texture from the shared edge's end points only, so that edge must
    // run from the top-left to the bottom-right output corner, and a quad turned by a quarter
    // (texture x running up or down the screen) must not be offered as a pair at all.
    static constexpr int ALONG_0_2[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int ALONG_1_3[6] = {1, 2, 3, 1, 3, 0};
    const SDL_FPoint& p0 = vertices[0].position;
    const SDL_FPoint& p1 = vertices[1].position;
    const SDL_FPoint& p2 = vertices[2].position;
    const int* indices = (p0.x - p2.x) * (p0.y - p2.y) >= 0.f ? ALONG_0_2 : ALONG_1_3;
    if (texture && p0.x == p1.x) {
        SDL_RenderGeometry(m_renderer, texture, vertices, 4, indices, 3);
        SDL_RenderGeometry(m_renderer, texture, vertices, 4, indices + 3, 3);
        return;
    }
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, indices, 6);
}

} // namespace eng
