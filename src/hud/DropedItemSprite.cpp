#include "hud/DropedItemSprite.h"

DropedItemSprite* DropedItemSprite::create(const TsdItemData& item, const std::string& image)
{
    auto* sprite = new DropedItemSprite();
    if (!sprite->initWithFile(image)) {
        delete sprite;
        return nullptr;
    }
    sprite->m_item = item;
    sprite->autorelease();
    return sprite;
}
