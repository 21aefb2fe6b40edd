/*
 * Builds a ratio bar from a background image, a filling child and an optional overlay child. Ratio
 * changes end in the float setRatio, which stretches the filling horizontally, while texture
 * changes end in placeBar, which sets it back against the background's left edge. Both work on the
 * filling, so init must have succeeded before they are called.
 */
#include "hud/RatioBarSprite.h"

#include <algorithm>

RatioBarSprite* RatioBarSprite::create(const std::string& background, const std::string& bar,
                                       const std::string& overlay)
{
    auto* sprite = new RatioBarSprite();
    if (!sprite->init(background, bar, overlay)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool RatioBarSprite::init(const std::string& background, const std::string& bar, const std::string& overlay)
{
    if (!initWithFile(background))
        return false;
    // An empty filling still scales; a missing bar image only leaves the bar blank.
    m_bar = eng::Sprite::create();
    // The anchor at the middle of the left edge makes setScaleX grow the filling rightwards only;
    // a centred anchor would spread it both ways.
    m_bar->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    addChild(m_bar);
    setBarTexture(bar);
    setRatio(0.f);
    if (!overlay.empty()) {
        if (eng::Sprite* top = eng::Sprite::create(overlay)) {
            top->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
            addChild(top);
        }
    }
    return true;
}

void RatioBarSprite::setRatio(float ratio)
{
    m_ratio = std::clamp(ratio, 0.f, 1.f);
    m_bar->setScaleX(m_ratio);
}

void RatioBarSprite::setRatio(int now, int max)
{
    // 30 of 120 gives 0.25; 150 of 120 gives 1.25, which the float overload cuts to 1. The casts
    // keep the division from truncating to 0.
    setRatio(max > 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.f);
}

void RatioBarSprite::setBarTexture(const std::string& bar)
{
    m_bar->setTexture(bar);
    placeBar();
}

void RatioBarSprite::setTextures(const std::string& background, const std::string& bar)
{
    // The background goes first because placeBar, reached through setBarTexture, centres the
    // filling on the sprite's current content height.
    setTexture(background);
    setBarTexture(bar);
}

void RatioBarSprite::placeBar() { m_bar->setPosition(1.f, getContentSize().height * 0.5f); }

void RatioBarSprite::setPositionByGroundType(GroundType /*ground*/) { setPosition(64.f, 112.f); }

void RatioBarSprite::setPositionYbySkinCharacterHeight(float height) { setPositionY(height + 15.f); }
