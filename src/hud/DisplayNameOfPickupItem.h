#pragma once

class ICallToScene;
class LabelWithBackLayer;
class DropedItemSprite;

/// The name of an item just picked up, shown where it lay for two seconds, then faded out. The
/// box lives in the world node over every unit.
class DisplayNameOfPickupItem {
public:
    void init(ICallToScene* scene);
    void onPickup(const DropedItemSprite* item);
    [[nodiscard]] const LabelWithBackLayer* getBox() const { return m_box; }

private:
    LabelWithBackLayer* m_box = nullptr;
};
