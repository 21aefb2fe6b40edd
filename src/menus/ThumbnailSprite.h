#pragma once
#include <string>

#include "catalogs/TsdItemData.h"
#include "catalogs/TsdMonsterData.h"
#include "core/GameEnums.h"
#include "engine/scene/Focusable.h"
#include "engine/scene/Sprite.h"
#include "menus/DetailsType.h"

namespace eng {
class Label;
}
class CMenuManager;

/// A 50-point tile of the menu that shows one owned item, one item on sale or one monster kind,
/// with its enchant level, count or level in the corner. Touched where its kind of record can be
/// acted on, it selects itself and asks the menu to show its details; the keyboard focus presses
/// it likewise. Does not own the manager.
class ThumbnailSprite : public eng::Sprite, public eng::Focusable {
public:
    static ThumbnailSprite* create(CMenuManager* manager);
    bool initOptions(CMenuManager* manager);

    /// Copies the record (null empties the thumbnail) and redraws.
    void setSdItemData(const TsdItemData* item);
    void setSdMonsterData(const TsdMonsterData* monster);
    void setSdDataToEmpty();
    [[nodiscard]] const TsdItemData& getSdItemData() const { return m_sdItemData; }
    [[nodiscard]] const TsdMonsterData& getSdMonsterData() const { return m_sdMonsterData; }
    void setDetailsType(DetailsType type) { m_detailsType = type; }
    [[nodiscard]] DetailsType getDetailsType() const { return m_detailsType; }

    void select();
    void deselect();
    [[nodiscard]] bool isSelected() const;
    void setEquiped();
    void setUnequiped();
    /// Black silhouette for a monster kind not yet owned.
    void setGrayscale(bool grayscale);
    /// The picture while the thumbnail holds nothing; empty for none.
    void setPngNameOfEmpty(const std::string& path) { m_pngNameOfEmpty = path; }
    /// Shows the picture of an attribute; no attribute leaves it as it is.
    void updateAttributeSprite(Attribute attribute);
    void updateImageBySdData();

    /// Whether a tap acts on it now: the menu shown, it visible and its record one its category acts on.
    [[nodiscard]] bool acceptsFocus() const override;
    /// What a tap does: the button sound, the selection mark, then the menu's details.
    void pressByFocus() override;

    [[nodiscard]] const eng::Sprite* getItemPicture() const { return m_itemPicture; }
    [[nodiscard]] const eng::Label* getCornerLabel() const { return m_cornerLabel; }
    [[nodiscard]] const eng::Label* getEquipedLabel() const { return m_equipedLabel; }
    [[nodiscard]] const eng::Sprite* getAttributePicture() const { return m_attributePicture; }

private:
    /// False when the picture has no catalog record to show.
    bool drawMonster();
    bool drawItem();
    void drawEmpty();
    void showCorner(const std::string& text);
    [[nodiscard]] bool acceptsTouchAt(const eng::Vec2& location) const;
    /// Whether the current menu category lets this kind of thumbnail be acted on.
    [[nodiscard]] bool isEnabledInCategory() const;

    CMenuManager* m_manager = nullptr;
    DetailsType m_detailsType = DetailsNone;
    TsdItemData m_sdItemData;
    TsdMonsterData m_sdMonsterData;
    std::string m_pngNameOfEmpty;
    eng::Sprite* m_selectionMark = nullptr;
    eng::Sprite* m_itemPicture = nullptr;
    eng::Label* m_cornerLabel = nullptr;
    eng::Label* m_equipedLabel = nullptr;
    eng::Sprite* m_attributePicture = nullptr;
};
