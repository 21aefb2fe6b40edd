/*
 * Lays out an owned list as a grid of reused thumbnails with paging, Filter and Sort buttons, and
 * keeps the shown page within the list. A bind runs from bindListPage to the subclass's fillPage,
 * which fetches one page and hands it to showRecords; the total it returns sets the last page.
 * Taps come back as tags that onButton maps to a page turn or a choice dialog. The page number,
 * the last page and the nodes are shared through m_page, so attach and then initList have to run
 * before anything is bound.
 */
#include "menus/pages/InventoryListPage.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "menus/CMenuManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"

namespace {

constexpr int COLUMNS = 5;
constexpr float THUMBNAIL_PITCH = 55.f;
const eng::Vec2 FIRST_THUMBNAIL(30.f, 170.f);
const eng::Vec2 SORT_BUTTON(155.f, 215.f);
const eng::Vec2 FILTER_BUTTON(235.f, 215.f);
const eng::Vec2 LEFT_ARROW(100.f, 15.f);
const eng::Vec2 PAGE_LABEL(140.f, 15.f);
const eng::Vec2 RIGHT_ARROW(180.f, 15.f);
const char* const BUTTON_IMAGE = "Images/menuBackground.png";
const char* const ARROW_IMAGE = "Images/goPage.png";

/// The buttons' places from `firstTag` on.
enum ListButton : int { LeftArrow, RightArrow, Filter, Sort };

// These overloads let the templates below serve items and totems alike; a null record is passed on
// and empties the thumbnail. They stand ahead of the templates so that the calls inside find them.
void setThumbnailRecord(ThumbnailSprite* thumbnail, const TsdItemData* item)
{
    thumbnail->setSdItemData(item);
}
void setThumbnailRecord(ThumbnailSprite* thumbnail, const TsdMonsterData* totem)
{
    thumbnail->setSdMonsterData(totem);
}
bool isEquiped(const CUserDataManager& userData, const TsdItemData& item)
{
    return userData.isEquipedItem(item);
}
bool isEquiped(const CUserDataManager& userData, const TsdMonsterData& totem)
{
    return userData.isEquipedMonster(totem);
}

// Thumbnails are reused from page to page, so the worn mark is set or cleared on each call;
// otherwise it would linger from the previous record. The null test comes before isEquiped because
// that takes a reference.
template <typename Record>
void showAnyRecord(ThumbnailSprite* thumbnail, const Record* record, const CUserDataManager& userData)
{
    if (!thumbnail)
        return;
    setThumbnailRecord(thumbnail, record);
    if (record && isEquiped(userData, *record))
        thumbnail->setEquiped();
    else
        thumbnail->setUnequiped();
}

// Records are indexed from the start of the page, not of the whole list. With 4 records,
// thumbnails 0 to 3 are filled and the remaining ones get null, which clears what an earlier,
// fuller page left there.
template <typename Record>
void showAnyRecords(TInventoryPage& page, const std::vector<Record>& records,
                    const CUserDataManager& userData)
{
    for (size_t i = 0; i < page.thumbnails.size(); ++i)
        showAnyRecord(page.thumbnails[i], i < records.size() ? &records[i] : nullptr, userData);
}

} // namespace

int getPageByIdx(int count, int perPage)
{
    if (count <= 0 || perPage <= 0)
        return 0;
    // An exact multiple would otherwise yield an extra empty page: with 15 to a page, 30 entries
    // give 2 - 1 = 1, while 31 give 2 - 0 = 2.
    return count / perPage - (count % perPage == 0 ? 1 : 0);
}

int clampPage(int page, int lastPage)
{
    // The lower bound is applied last, so the result is 0 even if lastPage is negative.
    return std::max(std::min(page, lastPage), 0);
}

bool stepPage(int& page, int lastPage, int step)
{
    const int before = page;
    page = clampPage(page + step, lastPage);
    return page != before;
}

ThumbnailSprite* makeListThumbnail(CMenuManager* menu, DetailsType type, const eng::Vec2& centre)
{
    ThumbnailSprite* thumbnail = ThumbnailSprite::create(menu);
    if (!thumbnail)
        return nullptr;
    // The type goes in before the picture is updated, because an empty thumbnail is drawn
    // according to its kind.
    thumbnail->setDetailsType(type);
    thumbnail->setPosition(centre);
    thumbnail->updateImageBySdData();
    return thumbnail;
}

void showRecord(ThumbnailSprite* thumbnail, const TsdItemData* item, const CUserDataManager& userData)
{
    showAnyRecord(thumbnail, item, userData);
}

void showRecord(ThumbnailSprite* thumbnail, const TsdMonsterData* totem, const CUserDataManager& userData)
{
    showAnyRecord(thumbnail, totem, userData);
}

InventoryListPage::InventoryListPage(DetailsType listType, int firstTag, ShowChoices showFilter,
                                     ShowChoices showSort)
    : m_listType(listType), m_firstTag(firstTag), m_showFilter(showFilter), m_showSort(showSort)
{
}

void InventoryListPage::initList(eng::LayerColor* panel)
{
    TInventoryPage& page = m_page;
    for (int i = 0; i < PER_PAGE; ++i) {
        // Rows fill left to right and then downwards, y growing upwards: i = 7 is column 2, row 1,
        // so its centre is (30 + 110, 170 - 55) = (140, 115).
        const eng::Vec2 centre(FIRST_THUMBNAIL.x + THUMBNAIL_PITCH * static_cast<float>(i % COLUMNS),
                               FIRST_THUMBNAIL.y - THUMBNAIL_PITCH * static_cast<float>(i / COLUMNS));
        page.thumbnails[static_cast<size_t>(i)] = makeListThumbnail(m_menu, m_listType, centre);
        if (page.thumbnails[static_cast<size_t>(i)])
            panel->addChild(page.thumbnails[static_cast<size_t>(i)]);
    }
    // The callback holds the menu pointer as it is now, so attach must already have run.
    const eng::MenuItem::Callback callback = buttonCallback();
    page.leftButton = eng::MenuItemImage::create(ARROW_IMAGE, ARROW_IMAGE, callback);
    page.rightButton = eng::MenuItemImage::create(ARROW_IMAGE, ARROW_IMAGE, callback);
    page.filterButton = MenuItemImageFont::create(BUTTON_IMAGE, BUTTON_IMAGE, callback);
    page.sortButton = MenuItemImageFont::create(BUTTON_IMAGE, BUTTON_IMAGE, callback);
    page.pageLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, eng::Vec2(0.5f, 0.5f), PAGE_LABEL);
    eng::Menu* buttons = eng::Menu::create();
    if (!page.leftButton || !page.rightButton || !page.filterButton || !page.sortButton || !page.pageLabel ||
        !buttons) {
        eng::Log::error("CMenuManager: the buttons of a list page could not be built; the page cannot turn");
        // Keeps the thumbnails, which are already in the panel, and nulls every button and the
        // label together. bindListPage relies on this: a label that exists means the Sort and
        // Filter buttons exist too.
        page = TInventoryPage{page.thumbnails};
        return;
    }
    page.leftButton->setPosition(LEFT_ARROW);
    page.rightButton->setPosition(RIGHT_ARROW);
    // Both arrows use one picture, so the right one is mirrored in its normal and its pressed
    // state.
    page.rightButton->getNormalImage()->setFlippedX(true);
    page.rightButton->getSelectedImage()->setFlippedX(true);
    page.sortButton->setPosition(SORT_BUTTON);
    page.filterButton->setPosition(FILTER_BUTTON);
    // The order must match ListButton, since onButton recovers the enumerator by subtracting the
    // first tag. With a first tag of 6, Filter gets tag 8.
    eng::MenuItem* const order[BUTTON_COUNT] = {page.leftButton, page.rightButton, page.filterButton,
                                                page.sortButton};
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        order[i]->setTag(m_firstTag + i);
        buttons->addChild(order[i]);
    }
    buttons->setPosition(0.f, 0.f);
    panel->addChild(buttons);
    panel->addChild(page.pageLabel);
}

void InventoryListPage::showRecords(const std::vector<TsdItemData>& items, const CUserDataManager& userData)
{
    showAnyRecords(m_page, items, userData);
}

void InventoryListPage::showRecords(const std::vector<TsdMonsterData>& totems,
                                    const CUserDataManager& userData)
{
    showAnyRecords(m_page, totems, userData);
}

void InventoryListPage::onButton(int tag)
{
    // Tags outside this page's four fall through to the default and do nothing.
    switch (tag - m_firstTag) {
    case LeftArrow:
        turnPage(-1);
        break;
    case RightArrow:
        turnPage(1);
        break;
    case Filter:
        m_showFilter();
        break;
    case Sort:
        m_showSort();
        break;
    default:
        break;
    }
}

void InventoryListPage::bindListPage()
{
    const CUserDataManager* userData = getUserData();
    if (!userData)
        return;
    TInventoryPage& page = m_page;
    // A list that shrank under its page (a sale, an abandoned item, a filter kept over a close)
    // is shown again at its last page; the second round cannot move the page any more.
    for (int round = 0; round < 2; ++round) {
        // For example, on page 2 of a list now down to 20 entries, the first round finds last page
        // 1 and moves to it, and the second fills the thumbnails from there. An unchanged page
        // ends the loop after one fetch.
        const int before = page.page;
        page.lastPage = getPageByIdx(fillPage(*userData), PER_PAGE);
        page.page = clampPage(page.page, page.lastPage);
        if (page.page == before)
            break;
    }
    if (!page.pageLabel)
        return;
    // Pages count from 0 inside and from 1 on screen, so an empty list reads "1/1".
    page.pageLabel->setString(std::to_string(page.page + 1) + "/" + std::to_string(page.lastPage + 1));
    page.sortButton->setString(CSettings::Loc("Sort", "정렬"));
    page.filterButton->setString(CSettings::Loc("Filter", "필터"));
}

void InventoryListPage::turnPage(int delta)
{
    // At either end the page stays put, and neither a new fetch nor a lost selection follows.
    if (!stepPage(m_page.page, m_page.lastPage, delta))
        return;
    bindListPage();
    dropSelectionOf(m_listType);
}

void InventoryListPage::restartList()
{
    // The page is reset before binding, because the fetch derives its offset from it; an old page
    // could lie beyond the end of a newly filtered list.
    m_page.page = 0;
    bindContents();
    m_menu->deselectDetails();
}
