#pragma once
#include <array>
#include <vector>

#include "catalogs/TsdItemData.h"
#include "catalogs/TsdMonsterData.h"
#include "menus/pages/MenuPage.h"

class MenuItemImageFont;
class ThumbnailSprite;
struct TStat;
namespace eng {
class Label;
class Node;
} // namespace eng

/// The widgets of the details panel.
struct TDetailsWidgets {
    ThumbnailSprite* thumbnail = nullptr;
    eng::Label* nameLabel = nullptr;
    eng::Label* classLabel = nullptr;
    eng::Node* levelBlock = nullptr;
    eng::Label* levelKeyLabel = nullptr;
    eng::Label* levelLabel = nullptr;
    eng::Label* expKeyLabel = nullptr;
    eng::Label* expLabel = nullptr;
    eng::Node* statBlock = nullptr;
    /// strength, vitality, mana, defence, fire, water, wind
    std::array<eng::Label*, 7> statLabels{};
    eng::Label* andStatLabel = nullptr;
    std::array<MenuItemImageFont*, 3> buttons{};
};

/// The details panel: the record last touched in any list, slot or shop of the menu, and the
/// action buttons it offers. It keeps the selection marks of every thumbnail of the menu.
class DetailsPanel : public MenuPage {
public:
    /// Tags of the action buttons.
    static constexpr int FIRST_TAG = 19;
    static constexpr int LAST_TAG = 28;

    /// The picture, texts, stats and buttons in the Details panel, all hidden.
    void init(CMenuManager* menu, ICallToScene* scene);
    /// Acts on an action button.
    void onButton(int tag) override;

    /// A touched thumbnail becomes the record of the details; touched again, it clears them.
    void select(const ThumbnailSprite* thumbnail);
    void selectByItemUid(int uid);
    void selectByMonsterId(MobID mob);
    /// Clears every mark and empties the shown records; the type of the last selection stays.
    void deselect();
    /// The marks of every item (or totem) thumbnail of the menu, all but `keep`.
    void deselectItemThumbnailsExcept(const ThumbnailSprite* keep) const;
    void deselectTotemThumbnailsExcept(const ThumbnailSprite* keep) const;
    /// Shows the selected record: picture, name, requirement or level, stats and actions.
    void bind();
    void abandonItem();
    void tryToUseItem();
    [[nodiscard]] DetailsType getType() const { return m_type; }
    [[nodiscard]] const TsdItemData& getItem() const { return m_item; }
    [[nodiscard]] const TsdMonsterData& getMonster() const { return m_monster; }
    [[nodiscard]] const TDetailsWidgets& getWidgets() const { return m_widgets; }

private:
    void setItem(const TsdItemData& item, DetailsType type);
    void setMonster(const TsdMonsterData& monster, DetailsType type);
    void setToEmpty();
    void bindMonster();
    void bindItem();
    void updateButtons();
    void updateStats();
    void setStats(const TStat& stat);
    void setStatsToUnchecked();
    void hideContents();
    /// Shows the first `count` (1 to 3) buttons in a centred row; any other count changes nothing.
    void showAndRepositionButtons(int count);
    /// The action tags the shown record offers, left to right.
    [[nodiscard]] std::vector<int> getActions() const;
    [[nodiscard]] std::vector<int> getEquipedItemActions() const;
    /// Every thumbnail of the menu, this panel's included.
    [[nodiscard]] std::vector<ThumbnailSprite*> getAllThumbnails() const;
    void equipItem();
    void unequipItem();
    void unequipMonster();
    void sellItem();

    DetailsType m_type = DetailsNone;
    TsdItemData m_item;
    TsdMonsterData m_monster;
    TDetailsWidgets m_widgets;
};
