#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

struct _TTF_Font;
struct SDL_Surface;

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// UTF-8 text in a TTF font. Measured with the real font (headless too) so layouts that depend
/// on text width are exact. With a box width the text wraps at spaces (or between characters for
/// words wider than the box). The glyphs are rendered once into a texture, in white, and tinted
/// with the label's text colour × node colour at draw time, so a colour change costs nothing;
/// the texture is rebuilt only when the text, font, size or box changes. An outlined label bakes
/// its text colour and a 1-pixel contrasting edge into the texture instead, so it is rebuilt when
/// its text colour changes too.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);

    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const { return m_textColor; }
    /// A 1-pixel edge under the glyphs, dark under light text and light under dark text, so the
    /// text reads over dark or busy art. It lies just outside the glyphs: the content size and
    /// where the text sits do not change.
    void setOutlined(bool outlined);
    [[nodiscard]] bool isOutlined() const { return m_outlined; }
    /// The colour of the edge for the current text colour.
    [[nodiscard]] Color4B getOutlineColor() const;
    /// A box of (0, 0) means "as large as the text"; a width alone wraps and grows downwards.
    void setDimensions(float width, float height);
    /// Reopens the font at the new size and lays the text out again.
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    [[nodiscard]] const std::string& getFontFile() const { return m_fontFile; }
    /// The wrapped lines as they are drawn.
    [[nodiscard]] const std::vector<std::string>& getLines() const { return m_lines; }
    /// The rendered glyphs; built on first use after a change. Null when there is nothing to draw.
    /// An outlined label's texture has a 1-pixel border for the edge on every side.
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override;

private:
    void openFont();
    void relayout();
    [[nodiscard]] int measureWidth(const std::string& text) const;
    [[nodiscard]] std::vector<std::string> wrap(const std::string& paragraph, int maxWidth) const;
    void renderTexture();
    /// The white glyphs of every line on a transparent canvas of the content size; null when
    /// there is nothing to draw.
    [[nodiscard]] SDL_Surface* renderGlyphs() const;

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 12.f;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    Color4B m_textColor{255, 255, 255, 255};
    bool m_outlined = false;

    _TTF_Font* m_font = nullptr;
    std::vector<std::string> m_lines;
    std::vector<int> m_lineWidths;
    int m_lineSkip = 0;
    Size m_textSize;
    RefPtr<Texture2D> m_texture;
    bool m_textureDirty = true;
};

} // namespace eng
