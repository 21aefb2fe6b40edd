#include "menus/MenuHelpers.h"

#include <algorithm>
#include <limits>

#include "core/AppConstants.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"

bool showWholePicture(eng::Sprite* sprite, const char* path)
{
    if (!sprite || !sprite->setTexture(path))
        return false;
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

void flowRow(std::initializer_list<eng::Label*> labels, std::span<const float> xs, float gap)
{
    float end = std::numeric_limits<float>::lowest();
    auto x = xs.begin();
    for (eng::Label* label : labels) {
        if (x == xs.end())
            return;
        const float start = std::max(*x++, end + gap);
        if (!label)
            continue;
        label->setPositionX(start);
        end = start + label->getContentSize().width;
    }
}
