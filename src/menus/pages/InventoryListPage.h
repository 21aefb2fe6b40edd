#pragma once
#include <array>
#include <vector>

#include "catalogs/TsdItemData.h"
#include "catalogs/TsdMonsterData.h"
#include "menus/pages/MenuPage.h"

class MenuItemImageFont;
class ThumbnailSprite;
namespace eng {
class Label;
struct Vec2;
class LayerColor;
class MenuItemImage;
} // namespace eng

/// One page of an owned list: fifteen thumbnails, the arrows, the page number, Sort and Filter.
struct TInventoryPage {
    std::array<ThumbnailSprite*, 15> thumbnails{};
    eng::Label* pageLabel = nullptr;
    MenuItemImageFont* sortButton = nullptr;
    MenuItemImageFont* filterButton = nullptr;
    eng::MenuItemImage* leftButton = nullptr;
    eng::MenuItemImage* rightButton = nullptr;
    int page = 0;
    int lastPage = 0;
};

/// The index of the last page for `count` entries, `perPage` to a page (0 for none).
[[nodiscard]] int getPageByIdx(int count, int perPage);
/// The page kept within 0 … `lastPage`.
[[nodiscard]] int clampPage(int page, int lastPage);
/// One step through the pages 0 … `lastPage`; false when the page stays where it was.
bool stepPage(int& page, int lastPage, int step);
/// A thumbnail of a list page or a slot, drawn at once as its kind draws while empty; null when
/// it cannot be made.
[[nodiscard]] ThumbnailSprite* makeListThumbnail(CMenuManager* menu, DetailsType type,
                                                 const eng::Vec2& centre);
/// Gives a thumbnail a record (null empties it) and its "E" while the record is worn.
void showRecord(ThumbnailSprite* thumbnail, const TsdItemData* item, const CUserDataManager& userData);
void showRecord(ThumbnailSprite* thumbnail, const TsdMonsterData* totem, const CUserDataManager& userData);

/// An owned list of the menu (the items or the totems) in pages of fifteen, with the buttons that
/// turn, filter and sort it. Its buttons carry the tags left, right, Filter, Sort from `firstTag`.
class InventoryListPage : public MenuPage {
public:
    static constexpr int PER_PAGE = 15;
    static constexpr int BUTTON_COUNT = 4;

    void onButton(int tag) override;
    /// Fills the current page, clamps a page left past the end of a shorter list, and writes the
    /// page number, Sort and Filter.
    void bindListPage();
    /// Turns a page; a change rebinds it and drops a selection made in it.
    void turnPage(int delta);
    [[nodiscard]] const TInventoryPage& getPage() const { return m_page; }

protected:
    using ShowChoices = void (*)();
    InventoryListPage(DetailsType listType, int firstTag, ShowChoices showFilter, ShowChoices showSort);
    /// The fifteen thumbnails, the arrows, Sort, Filter and the page label in the list's panel.
    void initList(eng::LayerColor* panel);
    /// A new sort or filter: back to the first page, the whole page bound again, no selection.
    template <typename Request, typename Value>
    void changeRequest(Request& request, Value Request::*field, Value value)
    {
        request.*field = value;
        restartList();
    }
    /// One page of the list into the fifteen thumbnails; those past the end are emptied.
    void showRecords(const std::vector<TsdItemData>& items, const CUserDataManager& userData);
    void showRecords(const std::vector<TsdMonsterData>& totems, const CUserDataManager& userData);
    /// Shows the current page of the list that `fetch` reads for `request`, once aimed at that
    /// page; returns the whole list's length.
    template <typename Request, typename Record>
    int showPageOf(Request& request, const CUserDataManager& userData,
                   std::vector<Record> (CUserDataManager::*fetch)(const Request&, int&) const)
    {
        request.offset = m_page.page * PER_PAGE;
        request.count = PER_PAGE;
        int total = 0;
        showRecords((userData.*fetch)(request, total), userData);
        return total;
    }
    /// Gives each slot's thumbnail the record worn in that slot.
    template <typename Slot, size_t N, typename Record>
    static void showSlots(const std::array<ThumbnailSprite*, N>& thumbnails, const CUserDataManager& userData,
                          const Record* (CUserDataManager::*bySlot)(Slot) const)
    {
        for (size_t slot = 0; slot < N; ++slot)
            showRecord(thumbnails[slot], (userData.*bySlot)(static_cast<Slot>(slot)), userData);
    }
    /// Shows the current page of the list in the thumbnails; returns the whole list's length.
    virtual int fillPage(const CUserDataManager& userData) = 0;
    /// The whole page: its summary, what is worn and the list.
    virtual void bindContents() = 0;

    TInventoryPage m_page;

private:
    void restartList();

    DetailsType m_listType;
    int m_firstTag;
    ShowChoices m_showFilter;
    ShowChoices m_showSort;
};
