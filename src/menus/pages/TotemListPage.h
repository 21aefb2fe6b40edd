#pragma once
#include <array>

#include "menus/pages/InventoryListPage.h"
#include "playerdata/TGetMonsterInfo.h"
#include "playerdata/TsdMonsterEquipData.h"

/// The Totem page: the monster slots, the kinds in pages of fifteen, the total level and the
/// bonus to all stats. Its nodes belong to its panels.
class TotemListPage : public InventoryListPage {
public:
    /// Tags of its buttons: left, right, Filter, Sort.
    static constexpr int FIRST_TAG = 10;
    static constexpr int LAST_TAG = FIRST_TAG + BUTTON_COUNT - 1;

    TotemListPage();
    /// The slot boxes, the slots, the list and the summary in the Equipment, Inventory and summary panels.
    void init(CMenuManager* menu, ICallToScene* scene);
    /// The summary, the monster slots and the current page of the list.
    void bindContents() override;
    void bindSummary();
    void bindEquipment();
    void onChangeSort(int order);
    void onChangeFilter(int episode);
    [[nodiscard]] const TGetMonsterInfo& getRequest() const { return m_request; }
    [[nodiscard]] ThumbnailSprite* getEquipThumbnail(MonsterSlot slot) const;
    [[nodiscard]] const eng::Label* getTotalLevelLabel() const { return m_totalLevelLabel; }
    [[nodiscard]] const eng::Label* getBonusLabel() const { return m_bonusLabel; }

private:
    int fillPage(const CUserDataManager& userData) override;

    TGetMonsterInfo m_request{0, TGetMonsterInfo::ALL_EPISODES, 0, PER_PAGE};
    /// By `MonsterSlot`.
    std::array<ThumbnailSprite*, 5> m_equipThumbnails{};
    eng::Label* m_totalLevelKeyLabel = nullptr;
    eng::Label* m_totalLevelLabel = nullptr;
    eng::Label* m_bonusKeyLabel = nullptr;
    eng::Label* m_bonusLabel = nullptr;
};
