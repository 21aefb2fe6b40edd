/*
 * Turns a string and a font into wrapped lines, then into one texture. The setters store the
 * inputs and call relayout(), which fills m_lines, m_lineWidths, m_lineSkip, m_textSize and the
 * content size, then sets m_textureDirty. Nothing is rendered at that point: getTexture() rebuilds
 * the texture when draw() or another caller next asks for it. The font must be opened before
 * relayout(), because all widths come from it.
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

/// Byte length of the UTF-8 sequence that starts with `lead`.
size_t utf8Length(unsigned char lead)
{
    // The high bits of the lead byte give the length: 0xC3 is 110xxxxx, so 2 bytes. A stray
    // continuation byte or invalid lead counts as 1, so loops stepping by this length move forward
    // on malformed text too.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::vector<std::string> splitParagraphs(const std::string& text)
{
    // Starting with one paragraph means empty text still gives one empty line, and "a\n" gives "a"
    // and "".
    std::vector<std::string> paragraphs(1);
    for (char ch : text) {
        if (ch == '\n')
            paragraphs.emplace_back();
        else
            paragraphs.back() += ch;
    }
    return paragraphs;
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
    // Autoreleased, so a caller that keeps the label needs a reference of its own, such as the one
    // addChild() takes.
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
    // Both calls read the members set above, and relayout() measures with the font that openFont()
    // has just stored.
    openFont();
    relayout();
    return true;
}

// Rounds the size to a whole number of at least 1: 12.5 opens 13, and 0.2 opens 1.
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

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    m_hAlignment = h;
    m_vAlignment = v;
    // Alignment only moves lines inside the canvas. Line breaks and sizes stay valid, so a redraw
    // is enough and no relayout is needed.
    m_textureDirty = true;
}

int Label::measureWidth(const std::string& text) const
{
    int width = 0;
    int height = 0;
    // A missing font, empty text or a measuring error counts as width 0. Without a font every word
    // therefore fits and wrap() breaks nothing.
    if (!m_font || text.empty() || TTF_SizeUTF8(m_font, text.c_str(), &width, &height) != 0)
        return 0;
    return width;
}

std::vector<std::string> Label::wrap(const std::string& paragraph, int maxWidth) const
{
    // Greedy fill: each word joins the current line while the result still fits. If every
    // character were 10 wide and the box 50, "ab cde fg" would go "ab", then "ab cde" at 60 is too
    // wide, so "ab" is stored and "cde" starts a new line; "cde fg" is again 60, so "fg" ends up
    // alone.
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
        std::string word = paragraph.substr(i, end - i);
        // An empty line accepts any word. Without that, a word wider than the box would push empty
        // lines forever, since i moves past a word only in this branch.
        if (measureWidth(line + word) <= maxWidth || line.empty()) {
            if (line.empty() && measureWidth(word) > maxWidth) {
                // Break a word wider than the box between characters.
                size_t start = word.find_first_not_of(' ');
                std::string piece;
                // Leading spaces of a broken word are dropped; a unit made only of spaces starts
                // at 0 instead.
                for (size_t k = start == std::string::npos ? 0 : start; k < word.size();) {
                    const size_t len = utf8Length(static_cast<unsigned char>(word[k]));
                    const std::string ch = word.substr(k, len);
                    // The test for an empty piece lets a single character wider than the box take
                    // a line of its own, so no empty piece is stored.
                    if (!piece.empty() && measureWidth(piece + ch) > maxWidth) {
                        lines.push_back(piece);
                        piece.clear();
                    }
                    piece += ch;
                    k += len;
                }
                // The last piece stays open, so the following word can still join it.
                line = piece;
            } else {
                line += word;
            }
            i = end;
            continue;
        }
        // The word did not fit: close the line and skip the spaces at the break. The word itself
        // is not consumed, and the next turn tries it on the empty line.
        lines.push_back(line);
        line.clear();
        while (i < paragraph.size() && paragraph[i] == ' ')
            ++i;
    }
    lines.push_back(line);
    return lines;
}

void Label::relayout()
{
    m_lines.clear();
    m_lineWidths.clear();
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
        // m_lineWidths runs parallel to m_lines; renderTexture() reads both with the same index.
        m_lineWidths.push_back(measureWidth(line));
        widest = std::max(widest, m_lineWidths.back());
    }
    m_lineSkip = m_font ? TTF_FontLineSkip(m_font) : 0;
    m_textSize = m_text.empty() ? Size() : Size(float(widest), float(m_lineSkip * int(m_lines.size())));
    // A box side above 0 replaces the measured one, each side by itself. Three lines with a skip
    // of 20 and a box of 200 by 0 give a content size of 200 by 60.
    Size content = m_textSize;
    if (m_dimensions.width > 0)
        content.width = m_dimensions.width;
    if (m_dimensions.height > 0)
        content.height = m_dimensions.height;
    setContentSize(content);
    m_textureDirty = true;
}

void Label::renderTexture()
{
    // Cleared before the early returns, so a label with nothing to draw is not tried again on each
    // frame, only after the next change.
    m_textureDirty = false;
    m_texture.reset();
    const Size& size = getContentSize();
    if (!m_font || m_text.empty() || size.width < 1 || size.height < 1)
        return;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, int(std::ceil(size.width)),
                                                         int(std::ceil(size.height)), 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    if (!canvas)
        return;
    // Transparent white, so the background has the same colour as the glyphs and differs only in
    // alpha.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int top = 0;
    // Space left under the text. With a canvas of 100 and text of 60 it is 40: centred text starts
    // at 20, bottom text at 40. Text taller than the box makes it negative, so the first rows
    // start above the canvas and SDL clips them.
    const int free = canvas->h - int(m_textSize.height);
    if (m_vAlignment == TextVAlignment::Center)
        top = free / 2;
    else if (m_vAlignment == TextVAlignment::Bottom)
        top = free;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // An empty line has no glyphs to render but keeps its row, because the row position comes
        // from i.
        if (m_lines[i].empty())
            continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(m_font, m_lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs)
            continue;
        // On a canvas 200 wide, a line of 120 starts at 0, 40 or 80 for left, centre and right.
        int left = 0;
        if (m_hAlignment == TextHAlignment::Center)
            left = (canvas->w - m_lineWidths[i]) / 2;
        else if (m_hAlignment == TextHAlignment::Right)
            left = canvas->w - m_lineWidths[i];
        SDL_Rect where{left, top + int(i) * m_lineSkip, glyphs->w, glyphs->h};
        // Copies the glyph pixels with their alpha as they are, rather than blending them with the
        // canvas.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs, nullptr, canvas, &where);
        SDL_FreeSurface(glyphs);
    }
    m_texture = Texture2D::createWithSurface(canvas, "label:" + m_text);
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
    // Dividing by 255 makes 255 the neutral factor: a tint of 200 with a text colour of 128 gives
    // 100, and with 255 it stays 200.
    const Color4B color{uint8_t(tint.r * m_textColor.r / 255), uint8_t(tint.g * m_textColor.g / 255),
                        uint8_t(tint.b * m_textColor.b / 255), uint8_t(opacity * m_textColor.a / 255)};
    renderer.drawTexture(*texture, Rect(Vec2(), texture->getContentSize()), texture->getContentSize(),
                         transform, color, false, false);
}

} // namespace eng
