/*
 * Builds sprites from a path or a texture and turns each draw into one renderer call. Paths are
 * looked up in the shared texture cache, so sprites of one path share a texture. The factories
 * given a path or a texture meet in initWithTexture, which runs init, then stores the texture,
 * then the rectangle. The content size follows the rectangle.
 */
#include "engine/scene/Sprite.h"

#include "engine/backend/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace eng {

Sprite* Sprite::create() { return createRef<Sprite>(); }

Sprite* Sprite::create(const std::string& path)
{
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(path)) {
        // The sprite has not been autoreleased yet, so a plain delete is right; afterwards the
        // pool would hold a dead pointer.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& path, const Rect& rect)
{
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(path, rect)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return texture ? createWithTexture(texture, Rect(Vec2(), texture->getContentSize())) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(texture, rect)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& path)
{
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    return texture && initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& path, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    // init() is virtual, so a subclass override runs here, before the texture and rectangle are
    // set.
    if (!texture || !init())
        return false;
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::setTexture(const std::string& path)
{
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    if (!texture)
        return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    const bool hadTexture = static_cast<bool>(m_texture);
    m_texture = texture;
    // Only a first texture sets the rectangle: swapping a 64x64 image for a 128x128 one keeps the
    // 64x64 rectangle and content size. After a null texture, the next one counts as first again.
    if (texture && !hadTexture)
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity)
{
    if (!m_texture || opacity == 0)
        return;
    const Color3B& c = getColor();
    // Alpha comes from the opacity argument, which visit has already combined with the parent's,
    // not from getOpacity().
    renderer.drawTexture(*m_texture, m_textureRect, getContentSize(), transform,
                         Color4B{c.r, c.g, c.b, opacity}, m_flippedX, m_flippedY);
}

} // namespace eng
