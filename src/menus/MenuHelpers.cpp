/*
 * Small building blocks for menu pages: they make and place labels and pictures, swap a sprite's
 * picture and play the button click. Failure is reported by null or false, and setLabel and
 * flowRow accept null labels, so a page can carry on when one of its texts could not be made.
 */
#include "menus/MenuHelpers.h"

#include <algorithm>
#include <limits>

#include "core/AppConstants.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"

bool showWholePicture(eng::Sprite* sprite, const char* path)
{
    if (!sprite || !sprite->setTexture(path))
        return false;
    // Must follow setTexture: the size is read from the new texture, so the sprite's area fits a
    // picture of another size.
    sprite->setTextureRect(eng::Rect(eng::Vec2(), sprite->getTexture()->getContentSize()));
    return true;
}

void playButtonSound() { eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f); }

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

void flowRow(std::initializer_list<eng::Label*> labels, std::span<const float> xs, float gap)
{
    float end = std::numeric_limits<float>::lowest();
    auto x = xs.begin();
    for (eng::Label* label : labels) {
        if (x == xs.end())
            return;
        // With starts 0 and 100 and gap 5, a first label 120 wide pushes the second to 125; one 60
        // wide leaves it at 100. The lowest float as the first end lets the first label keep its
        // own start.
        const float start = std::max(*x++, end + gap);
        // A missing label uses up its start but leaves the end alone, so the labels after it keep
        // their own columns.
        if (!label)
            continue;
        label->setPositionX(start);
        end = start + label->getContentSize().width;
    }
}

eng::Label* addRowLabel(eng::Node* parent, const eng::Vec2& at, const eng::Color3B& color)
{
    // Anchored at the middle of its left edge, so longer texts grow to the right and flowRow can
    // place it.
    eng::Label* label = makeMenuLabel(" ", 14.f, color, eng::Vec2(0.f, 0.5f), at);
    if (!label || !parent)
        return nullptr;
    parent->addChild(label);
    return label;
}

void setLabel(eng::Label* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

eng::Sprite* addPicture(eng::Node* parent, const char* path, const eng::Vec2& at)
{
    eng::Sprite* picture = eng::Sprite::create(path);
    if (!picture || !parent) {
        eng::Log::error(std::string("CMenuManager: the picture ") + path + " could not be shown");
        return nullptr;
    }
    picture->setPosition(at);
    parent->addChild(picture);
    return picture;
}
