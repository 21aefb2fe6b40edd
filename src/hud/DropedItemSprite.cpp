#include "hud/DropedItemSprite.h"

#include <algorithm>

namespace {
constexpr float ON_TILE_SIZE = 30.f;
} // namespace

DropedItemSprite* DropedItemSprite::create(const TsdItemData& item, const std::string& image)
{
    auto* sprite = new DropedItemSprite();
    if (!sprite->initWithFile(image)) {
        delete sprite;
        return nullptr;
    }
    sprite->m_item = item;
    // An item lies on one tile: its box stays inside it, so only the hero standing there
    // picks it up.
    const eng::Size size = sprite->getContentSize();
    const float largest = std::max(size.width, size.height);
    if (largest > ON_TILE_SIZE)
        sprite->setScale(ON_TILE_SIZE / largest);
    sprite->autorelease();
    return sprite;
}
