#pragma once
#include <string>

#include "catalogs/TsdItemData.h"
#include "engine/scene/Sprite.h"

/// An item lying on the map, drawn as its icon; it carries the owned-item record that picking
/// it up hands to the inventory.
class DropedItemSprite : public eng::Sprite {
public:
    /// Null when the icon cannot be loaded.
    static DropedItemSprite* create(const TsdItemData& item, const std::string& image);
    [[nodiscard]] const TsdItemData& getSdItemData() const { return m_item; }

private:
    TsdItemData m_item{0, NoItem, 1, 0};
};
