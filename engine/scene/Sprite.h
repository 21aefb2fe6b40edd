#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace eng {

/// A textured rectangle: the whole image or a texture rectangle of it, optionally mirrored.
/// Retains its texture. Anchor (0.5, 0.5) by default; content size = the texture rectangle.
class Sprite : public Node {
public:
    /// An empty sprite (draws nothing until given a texture).
    static Sprite* create();
    /// The whole image; null (and a log line) when the file cannot be loaded.
    static Sprite* create(const std::string& path);
    /// Part of an image; `rect` in image pixels, origin top-left.
    static Sprite* create(const std::string& path, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& path);
    bool initWithFile(const std::string& path, const Rect& rect);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    /// Switches the image, keeping the texture rectangle when asked; false when it cannot load.
    bool setTexture(const std::string& path);
    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    /// Also sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    [[nodiscard]] const Rect& getTextureRect() const { return m_textureRect; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }

    void setTextureRectForAnimation(const Rect& rect) override { setTextureRect(rect); }
    [[nodiscard]] std::optional<Rect> getTextureRectForAnimation() const override { return m_textureRect; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_textureRect;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace eng
