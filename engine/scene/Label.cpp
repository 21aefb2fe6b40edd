/*
 * Breaks a string into lines, measures them and bakes them into one texture for drawing. A change
 * of text, font size or box goes through relayout, which rebuilds the lines, widths and content
 * size at once and marks the texture dirty. The pixels follow later: draw asks getTexture, which
 * bakes only when that flag is set, so several changes between frames cost one bake. Plain text is
 * baked white and tinted while drawing; outlined text has its text and edge colours baked in by
 * addEdge, so a new colour there needs a new bake.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/Renderer.h"
#include "engine/scene/FontCache.h"

namespace eng {
namespace {

constexpr int OUTLINE_WIDTH = 1;
/// Perceived brightness (0 … 255) below which text gets a light edge: black, greys and blues do;
/// reds, yellows and white read best on a dark one.
constexpr int LIGHT_EDGE_BELOW = 64;
constexpr Color4B DARK_EDGE{0, 0, 0, 255};
constexpr Color4B LIGHT_EDGE{255, 255, 255, 255};

/// Byte length of the UTF-8 sequence that starts with `lead`.
size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation or invalid byte counts as one, so loops that step by this length always
    // advance.
    return 1;
}

// Starts with one empty paragraph, so empty text yields one entry and a trailing newline adds an
// empty last one.
std::vector<std::string> splitParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs(1);
    for (char ch : text) {
        if (ch == '\n')
            paragraphs.emplace_back();
        else
            paragraphs.back() += ch;
    }
    return paragraphs;
}

/// Alpha of the RGBA32 pixel (x, y); 0 outside the surface.
uint8_t alphaAt(const SDL_Surface* surface, int x, int y)
{
    // addEdge samples beyond the glyph surface on every side, so this check is part of its normal
    // path.
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return 0;
    return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
}

/// The white glyphs of `glyphs` in `text` colour over a 1-pixel ring of `edge` colour: the edge's
/// coverage at a pixel is the strongest glyph coverage around it. The result is one pixel larger
/// on every side (RGBA32, straight alpha, opaque colours; the text's own alpha applies at draw).
SDL_Surface* addEdge(const SDL_Surface* glyphs, const Color4B& text, const Color4B& edge)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, glyphs->w + 2 * OUTLINE_WIDTH, glyphs->h + 2 * OUTLINE_WIDTH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return nullptr;
    for (int y = 0; y < out->h; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < out->w; ++x) {
            const int gx = x - OUTLINE_WIDTH;
            const int gy = y - OUTLINE_WIDTH;
            int around = 0;
            for (int dy = -OUTLINE_WIDTH; dy <= OUTLINE_WIDTH; ++dy)
                for (int dx = -OUTLINE_WIDTH; dx <= OUTLINE_WIDTH; ++dx)
                    around = std::max(around, int(alphaAt(glyphs, gx + dx, gy + dy)));
            const float g = float(alphaAt(glyphs, gx, gy)) / 255.f;
            // The edge fills only what the glyph leaves open, so a never exceeds 1. With no glyph
            // here but a solid neighbour, g = 0 and e = 1 give pure edge colour; with g = 0.5
            // beside a solid neighbour, e = 0.5 gives an opaque, even mix.
            const float e = float(around) / 255.f * (1.f - g);
            const float a = g + e;
            uint8_t* px = row + x * 4;
            auto mix = [&](uint8_t t, uint8_t d) {
                // Dividing by the total coverage keeps the colour straight, not premultiplied; a
                // pixel with no coverage would divide by zero and gets 0 instead.
                return uint8_t(std::lround(a > 0.f ? (t * g + d * e) / a : 0.f));
            };
            px[0] = mix(text.r, edge.r);
            px[1] = mix(text.g, edge.g);
            px[2] = mix(text.b, edge.b);
            px[3] = uint8_t(std::lround(a * 255.f));
        }
    }
    return out;
}

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_text = text;
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // The font has to be open before relayout, which measures with it.
    openFont();
    relayout();
    return true;
}

// Rounds to a whole point size of at least 1, so 12.5 opens 13 and 0.2 opens 1. The label keeps
// the cache's pointer and does not close it.
void Label::openFont()
{
    // A missing font is logged by the cache; the label then measures and draws nothing.
    m_font = FontCache::getInstance().getFont(m_fontFile, std::max(1, int(std::lround(m_fontSize))));
}

void Label::setFontSize(float fontSize)
{
    if (fontSize == m_fontSize)
        return;
    m_fontSize = fontSize;
    openFont();
    relayout();
}

void Label::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    m_dimensions = Size(width, height);
    relayout();
}

void Label::setTextColor(const Color4B& color)
{
    // Only outlined text has its colour in the texture. Alpha is left out of the test because draw
    // applies it in both modes.
    const bool rebake =
        m_outlined && (color.r != m_textColor.r || color.g != m_textColor.g || color.b != m_textColor.b);
    m_textColor = color;
    if (rebake)
        m_textureDirty = true;
}

void Label::setOutlined(bool outlined)
{
    if (outlined == m_outlined)
        return;
    m_outlined = outlined;
    m_textureDirty = true;
}

Color4B Label::getOutlineColor() const
{
    // The weights add up to 1000, so the result stays within 0 to 255. Pure blue gives 29 and gets
    // the light edge; pure red gives 76 and gets the dark one.
    const int brightness = (299 * m_textColor.r + 587 * m_textColor.g + 114 * m_textColor.b) / 1000;
    return brightness < LIGHT_EDGE_BELOW ? LIGHT_EDGE : DARK_EDGE;
}

int Label::measureWidth(const std::string& text) const
{
    int width = 0;
    int height = 0;
    // With no font, or when SDL_ttf reports a failure, text counts as zero wide, so wrap never
    // breaks it.
    if (!m_font || text.empty() || TTF_SizeUTF8(m_font, text.c_str(), &width, &height) != 0)
        return 0;
    return width;
}

// Fills each line greedily. At 10 pixels a character and a 30 pixel box, "aa bb" first takes "aa";
// " bb" would make 50, so "aa" is closed, the space is dropped and "bb" is read again on an empty
// line.
std::vector<std::string> Label::wrap(const std::string& paragraph, int maxWidth) const
{
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
        // The next unit is a word with its leading spaces, or one character of a long word.
        size_t end = i;
        while (end < paragraph.size() && paragraph[end] == ' ')
            ++end;
        while (end < paragraph.size() && paragraph[end] != ' ')
            end += utf8Length(static_cast<unsigned char>(paragraph[end]));
        // A sequence cut short at the end of the text can push `end` past the size; substr clamps
        // the length, and the outer loop then stops.
        std::string word = paragraph.substr(i, end - i);
        // On an empty line the unit is taken whatever its width, which guarantees progress: each
        // retry after a line break consumes its word.
        if (measureWidth(line + word) <= maxWidth || line.empty()) {
            if (line.empty() && measureWidth(word) > maxWidth) {
                // Break a word wider than the box between characters.
                size_t start = word.find_first_not_of(' ');
                std::string piece;
                for (size_t k = start == std::string::npos ? 0 : start; k < word.size();) {
                    const size_t len = utf8Length(static_cast<unsigned char>(word[k]));
                    const std::string ch = word.substr(k, len);
                    // The check for an empty piece lets a single character wider than the box
                    // stand on its own line instead of adding empty lines.
                    if (!piece.empty() && measureWidth(piece + ch) > maxWidth) {
                        lines.push_back(piece);
                        piece.clear();
                    }
                    piece += ch;
                    k += len;
                }
                // The rest of the broken word stays open, so the following word can still join it
                // on the same line.
                line = piece;
            } else {
                line += word;
            }
            i = end;
            continue;
        }
        // `i` stays before the word that did not fit, and only its leading spaces are skipped, so
        // the new line starts with the word itself.
        lines.push_back(line);
        line.clear();
        while (i < paragraph.size() && paragraph[i] == ' ')
            ++i;
    }
    // Pushed even when empty, so a blank paragraph keeps its height as a line.
    lines.push_back(line);
    return lines;
}

void Label::relayout()
{
    m_lines.clear();
    m_lineWidths.clear();
    // A width of 0 means no box: lines then break only at newlines.
    const int boxWidth = int(m_dimensions.width);
    for (const std::string& paragraph : splitParagraphs(m_text)) {
        if (boxWidth > 0) {
            for (std::string& line : wrap(paragraph, boxWidth))
                m_lines.push_back(std::move(line));
        } else {
            m_lines.push_back(paragraph);
        }
    }
    int widest = 0;
    for (const std::string& line : m_lines) {
        m_lineWidths.push_back(measureWidth(line));
        widest = std::max(widest, m_lineWidths.back());
    }
    m_lineSkip = m_font ? TTF_FontLineSkip(m_font) : 0;
    // Empty text still has one entry in m_lines, so its size is set to zero here explicitly.
    m_textSize = m_text.empty() ? Size() : Size(float(widest), float(m_lineSkip * int(m_lines.size())));
    Size content = m_textSize;
    // A given dimension replaces the measured one on its own axis, so a box with only a width
    // still grows in height with its lines.
    if (m_dimensions.width > 0)
        content.width = m_dimensions.width;
    if (m_dimensions.height > 0)
        content.height = m_dimensions.height;
    setContentSize(content);
    m_textureDirty = true;
}

SDL_Surface* Label::renderGlyphs() const
{
    const Size& size = getContentSize();
    if (!m_font || m_text.empty() || size.width < 1 || size.height < 1)
        return nullptr;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, int(std::ceil(size.width)),
                                                         int(std::ceil(size.height)), 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    if (!canvas)
        return nullptr;
    // White with zero alpha, so the canvas differs from the glyphs only in alpha, the channel
    // addEdge reads as coverage.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int top = 0;
    // With a canvas 100 high and text 40 high, 60 is free: centred text starts at 30, bottom text
    // at 60. Text taller than the box makes this negative, and the blit clips what falls outside.
    const int free = canvas->h - int(m_textSize.height);
    if (m_vAlignment == TextVAlignment::Center)
        top = free / 2;
    else if (m_vAlignment == TextVAlignment::Bottom)
        top = free;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].empty())
            continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(m_font, m_lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs)
            continue;
        int left = 0;
        if (m_hAlignment == TextHAlignment::Center)
            left = (canvas->w - m_lineWidths[i]) / 2;
        else if (m_hAlignment == TextHAlignment::Right)
            left = canvas->w - m_lineWidths[i];
        // The row comes from the line's index, so empty lines skipped above still take up their
        // space.
        SDL_Rect where{left, top + int(i) * m_lineSkip, glyphs->w, glyphs->h};
        // Copies the glyphs' pixels with their alpha as they are, instead of blending them into
        // the canvas.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs, nullptr, canvas, &where);
        SDL_FreeSurface(glyphs);
    }
    return canvas;
}

void Label::renderTexture()
{
    // Cleared before baking, so a label with nothing to show is not tried again on every frame,
    // only after its next change.
    m_textureDirty = false;
    m_texture.reset();
    SDL_Surface* glyphs = renderGlyphs();
    if (!glyphs)
        return;
    if (!m_outlined) {
        m_texture = Texture2D::createWithSurface(glyphs, "label:" + m_text);
        return;
    }
    SDL_Surface* outlined = addEdge(glyphs, m_textColor, getOutlineColor());
    // addEdge only reads the glyphs and builds a surface of its own, so they are released here.
    SDL_FreeSurface(glyphs);
    m_texture = Texture2D::createWithSurface(outlined, "label:" + m_text);
}

Texture2D* Label::getTexture()
{
    if (m_textureDirty)
        renderTexture();
    return m_texture.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity)
{
    Texture2D* texture = getTexture();
    if (!texture || opacity == 0)
        return;
    const Color3B& tint = getColor();
    // Node opacity and text alpha multiply: 128 and 128 give 64.
    const uint8_t alpha = uint8_t(opacity * m_textColor.a / 255);
    if (m_outlined) {
        // The colours are in the texture; its border holds the edge, outside the content box.
        const AffineTransform shifted = transform.concat(
            AffineTransform{1.f, 0.f, 0.f, 1.f, -float(OUTLINE_WIDTH), -float(OUTLINE_WIDTH)});
        renderer.drawTexture(*texture, Rect(Vec2(), texture->getContentSize()), texture->getContentSize(),
                             shifted, Color4B{tint.r, tint.g, tint.b, alpha}, false, false);
        return;
    }
    // The baked glyphs are white, so the product of tint and text colour becomes the visible
    // colour; a tint of 255 leaves the text colour as it is.
    const Color4B color{uint8_t(tint.r * m_textColor.r / 255), uint8_t(tint.g * m_textColor.g / 255),
                        uint8_t(tint.b * m_textColor.b / 255), alpha};
    renderer.drawTexture(*texture, Rect(Vec2(), texture->getContentSize()), texture->getContentSize(),
                         transform, color, false, false);
}

} // namespace eng
