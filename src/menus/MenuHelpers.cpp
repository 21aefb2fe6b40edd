/*
 * Small helpers for the menu's sprites and labels: swapping a picture, playing the button sound
 * and making a placed, coloured text.
 */
#include "menus/MenuHelpers.h"

#include "app/AppConstants.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"

bool showWholePicture(eng::Sprite* sprite, const char* path)
{
    if (!sprite || !sprite->setTexture(path))
        return false;
    // The rectangle comes from the new texture, so it must be set after the switch; with the old
    // one, a picture of another size would be cut wrongly.
    sprite->setTextureRect(eng::Rect(eng::Vec2(), sprite->getTexture()->getContentSize()));
    return true;
}

void playMenuButtonSound() { eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f); }

eng::Label* makeMenuLabel(const std::string& text, float size, const eng::Color3B& color,
                          const eng::Vec2& anchor, const eng::Vec2& position)
{
    eng::Label* label = eng::Label::createWithTTF(text, FONT_REGULAR, size);
    if (!label)
        return nullptr;
    label->setTextColor(eng::Color4B{color.r, color.g, color.b, 255});
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}
