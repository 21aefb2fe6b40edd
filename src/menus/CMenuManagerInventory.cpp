/*
 * Builds the Item and Totem pages once and then refills them from the player's data whenever
 * something changes. The init methods create thumbnails, labels and buttons and keep pointers to
 * them; the bind methods fetch records through the scene and write them into those same nodes.
 * Each list keeps its page number in a TInventoryPage and its sort and filter in a request that
 * outlives a single bind, so turning, sorting and filtering change that state first and bind
 * afterwards. Building has to come before binding, and pieces that could not be built are skipped.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "catalogs/CItemManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "menus/CMenuManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "scene/ICallToScene.h"

// The Item and Totem pages: what is worn, the owned lists in pages of fifteen, and the summaries.

namespace {

// Three rows of five. It is the thumbnail count, the size of each request and the divisor for page
// numbers, so all three move together.
constexpr int PER_PAGE = 15;
// The number after the slash in the item count; here it is only shown and limits nothing.
constexpr int MAX_ITEM_COUNT = 100;
constexpr int COLUMNS = 5;
constexpr float THUMBNAIL_PITCH = 55.f;
// The centre of thumbnail 0; the others run to the right and then downwards from it.
const eng::Vec2 FIRST_THUMBNAIL(30.f, 170.f);
const eng::Vec2 SORT_BUTTON(155.f, 215.f);
const eng::Vec2 FILTER_BUTTON(235.f, 215.f);
const eng::Vec2 LEFT_ARROW(100.f, 15.f);
const eng::Vec2 PAGE_LABEL(140.f, 15.f);
const eng::Vec2 RIGHT_ARROW(180.f, 15.f);
const char* const BUTTON_IMAGE = "Images/menuBackground.png";
const char* const ARROW_IMAGE = "Images/goPage.png";

/// Button tags of the two lists: left arrow, right arrow, Filter, Sort from these on.
constexpr int ITEM_PAGE_FIRST_TAG = 6;
// The item list uses four tags, 6 to 9, so the totem list starts at 10. The tag is all that
// menuCallback hands on, so the two lists must never share one.
constexpr int TOTEM_PAGE_FIRST_TAG = 10;

/// Where an equipment slot sits and what it shows while empty.
struct TEquipSlotPlace {
    // Also the index under which the thumbnail is kept, so the rows of the table may stand in any
    // order.
    ItemSlot slot;
    eng::Vec2 position;
    const char* emptyPicture;
};
const TEquipSlotPlace EQUIP_SLOT_PLACES[] = {
    {ItemSlotWeapon, {35.f, 95.f}, "Images/itemIcon/emptyWeapon.png"},
    {ItemSlotHelmet, {90.f, 95.f}, "Images/itemIcon/emptyHelmet.png"},
    {ItemSlotNecklace, {145.f, 95.f}, "Images/itemIcon/emptyNecklace.png"},
    {ItemSlotCharm, {200.f, 95.f}, "Images/itemIcon/emptyCharm.png"},
    {ItemSlotShield, {35.f, 40.f}, "Images/itemIcon/emptyShield.png"},
    {ItemSlotArmour, {90.f, 40.f}, "Images/itemIcon/emptyArmer.png"},
    {ItemSlotRing, {145.f, 40.f}, "Images/itemIcon/emptyRing.png"},
    {ItemSlotRing2, {200.f, 40.f}, "Images/itemIcon/emptyRing.png"},
};

/// By `MonsterSlot`.
const eng::Vec2 MONSTER_SLOT_PLACES[] = {
    {60.f, 95.f}, {150.f, 95.f}, {205.f, 95.f}, {60.f, 40.f}, {115.f, 40.f}};

const eng::Color4B SLOT_BOX_COLOR{166, 166, 166, 255};
/// The caption down a slot box's left side: its centre line, how far under the top it hangs,
/// and the least room left under its last letter.
constexpr float SLOT_CAPTION_X = 10.f;
constexpr float SLOT_CAPTION_DROP = 5.f;
constexpr float SLOT_CAPTION_FLOOR = 2.f;
constexpr float SLOT_BOX_HEIGHT = 52.f;
// The thumbnails are not children of the box: both are placed in panel coordinates, and the
// caption alone is placed relative to the box.
struct TSlotBox {
    eng::Rect rect;
    const char* caption;
};
// The captions carry a line break after each letter to read downwards. The rectangles have to
// enclose the places in MONSTER_SLOT_PLACES: the Sub box spans x 96 to 231 and so holds the
// centres 150 and 205, and its middle height is 69 + 26 = 95, the same as theirs.
const TSlotBox MONSTER_SLOT_BOXES[] = {
    {{6.f, 69.f, 80.f, SLOT_BOX_HEIGHT}, "M\na\ni\nn"},
    {{96.f, 69.f, 135.f, SLOT_BOX_HEIGHT}, "S\nu\nb"},
    {{6.f, 14.f, 135.f, SLOT_BOX_HEIGHT}, "P\ne\nt"},
};

bool isItemType(DetailsType type)
{
    // Depends on the order of the enum: every value up to and including DetailsSellItem counts as
    // an item. A new type must be placed with that in mind, or the deselect methods will treat it
    // as the wrong kind.
    return type <= DetailsSellItem;
}
bool isMonsterType(DetailsType type)
{
    return type == DetailsEquipedTotem || type == DetailsTotem;
}

// Lets the building code pass on the result of a create call without testing it each time.
void addIfMade(eng::Node* parent, eng::Node* child)
{
    if (child)
        parent->addChild(child);
}

// The thumbnail comes back without a parent, so the caller has to add it to a panel. Null means it
// could not be created.
ThumbnailSprite* makeThumbnail(CMenuManager* manager, DetailsType type, const eng::Vec2& centre)
{
    ThumbnailSprite* thumbnail = ThumbnailSprite::create(manager);
    if (!thumbnail)
        return nullptr;
    thumbnail->setDetailsType(type);
    thumbnail->setPosition(centre);
    thumbnail->updateImageBySdData();
    return thumbnail;
}

// This overload and the next give both record kinds one name, so that the showRecord template
// serves items and totems alike. A third kind of record would need its own pair of
// setThumbnailRecord and isEquiped.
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

/// Gives a thumbnail a record (null empties it) and its "E" while the record is worn.
template <typename Record>
void showRecord(ThumbnailSprite* thumbnail, const Record* record, const CUserDataManager& userData)
{
    // Thumbnails that could not be built are kept as null in a list page, so the binding loops can
    // pass every place without checking.
    if (!thumbnail)
        return;
    setThumbnailRecord(thumbnail, record);
    // The null test has to come first, because isEquiped takes a reference. The mark is cleared
    // explicitly in the other case, since the same thumbnail may have shown a worn record before.
    if (record && isEquiped(userData, *record))
        thumbnail->setEquiped();
    else
        thumbnail->setUnequiped();
}

/// One page of a list into its fifteen thumbnails; those past the end are emptied.
template <typename Record>
void showRecords(CMenuManager::TInventoryPage& page, const std::vector<Record>& records,
                 const CUserDataManager& userData)
{
    // The loop runs over the thumbnails and not over the records: with 7 records, places 7 to 14
    // receive null and lose what the previous page left there.
    for (size_t i = 0; i < page.thumbnails.size(); ++i)
        showRecord(page.thumbnails[i], i < records.size() ? &records[i] : nullptr, userData);
}

// Walks the tree depth first and adds a thumbnail before looking among its own children. The list
// holds plain pointers owned by the tree, so it should be used at once and not stored.
void collectThumbnails(eng::Node* node, std::vector<ThumbnailSprite*>& out)
{
    for (eng::Node* child : node->getChildren()) {
        if (auto* thumbnail = dynamic_cast<ThumbnailSprite*>(child))
            out.push_back(thumbnail);
        collectThumbnails(child, out);
    }
}

} // namespace

// --- building ---------------------------------------------------------------------------------

void CMenuManager::initItemPages()
{
    eng::LayerColor* equipPanel = getPanel(MenuPanel::EquipedItem);
    eng::LayerColor* listPanel = getPanel(MenuPanel::ItemInventory);
    eng::LayerColor* etcPanel = getPanel(MenuPanel::ItemEtc);
    // All three panels are needed; if one is missing, nothing of the Item page is built.
    if (!equipPanel || !listPanel || !etcPanel)
        return;
    for (const TEquipSlotPlace& place : EQUIP_SLOT_PLACES) {
        ThumbnailSprite* thumbnail = makeThumbnail(this, DetailsEquipedItem, place.position);
        if (!thumbnail)
            continue;
        thumbnail->setPngNameOfEmpty(place.emptyPicture);
        // makeThumbnail has already drawn the picture once, before the name of the empty picture
        // was known, so it is drawn again here.
        thumbnail->updateImageBySdData();
        equipPanel->addChild(thumbnail);
        m_equipItemThumbnails[place.slot] = thumbnail;
    }
    initInventoryPage(m_itemPage, listPanel, DetailsInventoryItem, ITEM_PAGE_FIRST_TAG);
    // Anchored at its right edge, so a longer count such as 100/100 grows to the left and its
    // right end stays put.
    m_itemCountLabel =
        makeMenuLabel(" ", 12.f, VALUE_FONT_COLOR, eng::Vec2(1.f, 0.5f), eng::Vec2(270.f, 15.f));
    addIfMade(listPanel, m_itemCountLabel);

    const TItemData* gold = CItemManager::getItemData(ItemGold);
    // Without gold data or its icon only the picture is left out; the amount beside it is still
    // built.
    if (eng::Sprite* goldPicture = gold ? eng::Sprite::create(gold->icon) : nullptr) {
        goldPicture->setScale(0.7f);
        goldPicture->setPosition(30.f, 25.f);
        etcPanel->addChild(goldPicture);
    }
    m_goldLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.5f), eng::Vec2(60.f, 25.f));
    addIfMade(etcPanel, m_goldLabel);
}

void CMenuManager::initTotemPages()
{
    eng::LayerColor* equipPanel = getPanel(MenuPanel::EquipedTotem);
    eng::LayerColor* listPanel = getPanel(MenuPanel::TotemInventory);
    eng::LayerColor* etcPanel = getPanel(MenuPanel::TotemEtc);
    if (!equipPanel || !listPanel || !etcPanel)
        return;
    // The boxes go into the panel before the thumbnails that lie on them.
    for (const TSlotBox& box : MONSTER_SLOT_BOXES)
        initMonsterSlotBox(equipPanel, box.rect, box.caption);
    // The slot value indexes both MONSTER_SLOT_PLACES and the thumbnail array directly. A new slot
    // before NoMonsterSlot therefore needs a place in the table as well.
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot) {
        ThumbnailSprite* thumbnail = makeThumbnail(this, DetailsEquipedTotem, MONSTER_SLOT_PLACES[slot]);
        if (!thumbnail)
            continue;
        equipPanel->addChild(thumbnail);
        m_equipTotemThumbnails[slot] = thumbnail;
    }
    initInventoryPage(m_totemPage, listPanel, DetailsTotem, TOTEM_PAGE_FIRST_TAG);

    const eng::Vec2 left(0.f, 0.5f);
    m_totalLevelKeyLabel = makeMenuLabel(" ", 14.f, KEY_FONT_COLOR, left, eng::Vec2(10.f, 50.f));
    m_totalLevelLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, left, eng::Vec2(110.f, 50.f));
    m_bonusKeyLabel = makeMenuLabel(" ", 14.f, KEY_FONT_COLOR, left, eng::Vec2(10.f, 20.f));
    m_bonusLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, left, eng::Vec2(110.f, 20.f));
    for (eng::Label* label : {m_totalLevelKeyLabel, m_totalLevelLabel, m_bonusKeyLabel, m_bonusLabel})
        addIfMade(etcPanel, label);
}

void CMenuManager::initMonsterSlotBox(eng::LayerColor* panel, const eng::Rect& box, const char* caption)
{
    eng::LayerColor* layer = eng::LayerColor::create(SLOT_BOX_COLOR, box.size.width, box.size.height);
    if (!layer)
        return;
    layer->setPosition(box.origin);
    panel->addChild(layer);
    // Anchored at the middle of its top edge, so the position set below is where the first letter
    // begins.
    eng::Label* label = makeMenuLabel(caption, 10.f, KEY_FONT_COLOR, eng::Vec2(0.5f, 1.f), eng::Vec2());
    if (!label)
        return;
    // Hung 5 points under the top, unless the letters would then run out at the bottom.
    const float top =
        std::max(box.size.height - SLOT_CAPTION_DROP,
                 std::min(box.size.height, label->getContentSize().height + SLOT_CAPTION_FLOOR));
    // With a box 52 high the usual top is 47. A caption 40 high would need only 42 and stays at
    // 47; one 48 high needs 50 and is raised to 50, ending 2 above the bottom. The inner minimum
    // stops the caption from rising above the box, so one 60 high starts at 52.
    label->setPosition(SLOT_CAPTION_X, top);
    layer->addChild(label);
}

void CMenuManager::initInventoryPage(TInventoryPage& page, eng::LayerColor* panel, DetailsType type,
                                     int firstTag)
{
    for (int i = 0; i < PER_PAGE; ++i) {
        // Place 7 is column 2 of row 1, so its centre is (30 + 110, 170 - 55) = (140, 115).
        const eng::Vec2 centre(FIRST_THUMBNAIL.x + THUMBNAIL_PITCH * static_cast<float>(i % COLUMNS),
                               FIRST_THUMBNAIL.y - THUMBNAIL_PITCH * static_cast<float>(i / COLUMNS));
        // Stored even when null, so that the index in the array stays the place on the page.
        page.thumbnails[static_cast<size_t>(i)] = makeThumbnail(this, type, centre);
        addIfMade(panel, page.thumbnails[static_cast<size_t>(i)]);
    }
    // All four buttons share this callback and are told apart by their tags alone.
    const auto callback = [this](eng::MenuItem* sender) { menuCallback(sender); };
    page.leftButton = eng::MenuItemImage::create(ARROW_IMAGE, ARROW_IMAGE, callback);
    page.rightButton = eng::MenuItemImage::create(ARROW_IMAGE, ARROW_IMAGE, callback);
    page.filterButton = MenuItemImageFont::create(BUTTON_IMAGE, BUTTON_IMAGE, callback);
    page.sortButton = MenuItemImageFont::create(BUTTON_IMAGE, BUTTON_IMAGE, callback);
    page.pageLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, eng::Vec2(0.5f, 0.5f), PAGE_LABEL);
    eng::Menu* buttons = eng::Menu::create();
    if (!page.leftButton || !page.rightButton || !page.filterButton || !page.sortButton || !page.pageLabel ||
        !buttons) {
        eng::Log::error("CMenuManager: the buttons of a list page could not be built; the page cannot turn");
        // Keeps the thumbnails and puts every other member back to its default, so no half-built
        // set of buttons remains. bindListPage relies on this: it tests the page label alone and
        // then uses the sort and filter buttons.
        page = TInventoryPage{page.thumbnails};
        return;
    }
    page.leftButton->setPosition(LEFT_ARROW);
    page.rightButton->setPosition(RIGHT_ARROW);
    // Both arrows use one picture, so the right one is mirrored, in its normal and its pressed
    // state.
    page.rightButton->getNormalImage()->setFlippedX(true);
    page.rightButton->getSelectedImage()->setFlippedX(true);
    page.sortButton->setPosition(SORT_BUTTON);
    page.filterButton->setPosition(FILTER_BUTTON);
    // The order here decides the tags: left, right, filter and sort become 6, 7, 8 and 9 for items
    // and 10 to 13 for totems. Rearranging it changes what each button does.
    eng::MenuItem* const order[] = {page.leftButton, page.rightButton, page.filterButton, page.sortButton};
    for (int i = 0; i < 4; ++i) {
        order[i]->setTag(firstTag + i);
        buttons->addChild(order[i]);
    }
    // With the menu at the origin, the button positions above are panel coordinates, as for the
    // page label.
    buttons->setPosition(0.f, 0.f);
    panel->addChild(buttons);
    panel->addChild(page.pageLabel);
}

// --- binding ----------------------------------------------------------------------------------

void CMenuManager::bindItemContetns()
{
    // The three parts do not depend on each other. Turning a page needs only the last one, so
    // turnItemPage calls that directly.
    bindItemEtcContents();
    bindEquipItemContents();
    bindItemInventoryContents();
}

void CMenuManager::bindTotemContetns()
{
    bindTotemEtcContents();
    bindEquipTotemContents();
    bindTotemInventoryContents();
}

void CMenuManager::bindItemEtcContents()
{
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (userData && m_goldLabel)
        m_goldLabel->setString(CItemManager::getNameWithVar(ItemGold, userData->getGold()));
}

void CMenuManager::bindEquipItemContents()
{
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (!userData)
        return;
    // The slot value is the index under which initItemPages stored the thumbnail. A slot without a
    // record passes null on and shows its empty picture.
    for (int slot = ItemSlotWeapon; slot < ItemSlotNone; ++slot)
        showRecord(m_equipItemThumbnails[static_cast<size_t>(slot)],
                   userData->getSdItemDataBySlot(static_cast<ItemSlot>(slot)), *userData);
}

void CMenuManager::bindItemInventoryContents()
{
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (!userData)
        return;
    // The filling step is passed as a function because bindListPage may have to run it twice. It
    // reads the page number anew on each run, so the second run fetches the corrected page.
    bindListPage(m_itemPage, [this, userData] {
        // Only the window is set here: page 2 starts at offset 30. The sort order and filter in
        // the request stay as the player last chose them.
        m_itemListRequest.offset = m_itemPage.page * PER_PAGE;
        m_itemListRequest.count = PER_PAGE;
        int total = 0;
        showRecords(m_itemPage, userData->getItems(m_itemListRequest, total), *userData);
        // The total counts the whole list and not just the fetched window, as the number of the
        // last page is worked out from it.
        return total;
    });
    // Taken from getItemCount and not from the total above, which belongs to the request with its
    // filter.
    if (m_itemCountLabel)
        m_itemCountLabel->setString(std::to_string(userData->getItemCount()) + "/" +
                                    std::to_string(MAX_ITEM_COUNT));
}

void CMenuManager::bindTotemEtcContents()
{
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (!userData || !m_totalLevelKeyLabel || !m_totalLevelLabel || !m_bonusKeyLabel || !m_bonusLabel)
        return;
    // The captions are written on each bind and not when built, so a change of language shows the
    // next time the page is bound.
    m_totalLevelKeyLabel->setString(CSettings::Loc("Total level:", "총 레벨:"));
    m_bonusKeyLabel->setString(CSettings::Loc("Bonus all stat:", "보너스 올스텟:"));
    m_totalLevelLabel->setString(std::to_string(userData->getTotalLevelOfMonsters()));
    m_bonusLabel->setString(std::to_string(userData->getBonusAllstatOfMonsters()));
}

void CMenuManager::bindEquipTotemContents()
{
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (!userData)
        return;
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot)
        showRecord(m_equipTotemThumbnails[static_cast<size_t>(slot)],
                   userData->getSdMonsterDataBySlot(static_cast<MonsterSlot>(slot)), *userData);
}

void CMenuManager::bindTotemInventoryContents()
{
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (!userData)
        return;
    // Works as the item list does, with the totems' own page and request, so paging one list
    // leaves the other where it was.
    bindListPage(m_totemPage, [this, userData] {
        m_totemListRequest.offset = m_totemPage.page * PER_PAGE;
        m_totemListRequest.count = PER_PAGE;
        int total = 0;
        showRecords(m_totemPage, userData->getMonsters(m_totemListRequest, total), *userData);
        return total;
    });
}

void CMenuManager::bindListPage(TInventoryPage& page, const std::function<int()>& fillPage)
{
    // A list that shrank under its page (a sale, an abandoned item, a filter kept over a close)
    // is shown again at its last page; the second round cannot move the page any more.
    for (int round = 0; round < 2; ++round) {
        // Say page 2 was showing item 31 alone and it is sold. The first round asks from offset
        // 30, gets a total of 30, sets the last page to 1 and moves the page from 2 to 1. The
        // second round fills from offset 15, the page stays at 1 and the loop ends.
        const int before = page.page;
        page.lastPage = getPageByIdx(fillPage(), PER_PAGE);
        checkAndAdjustPage(page);
        if (page.page == before)
            break;
    }
    // Without a label the buttons are missing too; the thumbnails are already filled by then.
    if (!page.pageLabel)
        return;
    // Pages count from zero inside and from one on screen, so an empty list reads 1/1.
    page.pageLabel->setString(std::to_string(page.page + 1) + "/" + std::to_string(page.lastPage + 1));
    page.sortButton->setString(CSettings::Loc("Sort", "정렬"));
    page.filterButton->setString(CSettings::Loc("Filter", "필터"));
}

// --- paging, sort and filter ------------------------------------------------------------------

int CMenuManager::getPageByIdx(int count, int perPage)
{
    // An empty list still has page 0, so the result is never negative and can serve as an upper
    // bound.
    if (count <= 0 || perPage <= 0)
        return 0;
    // Gives the index of the last page, not the number of pages. With 15 per page, 31 records give
    // 2, while 30 give 2 - 1 = 1, because a full last page must not be followed by an empty one.
    return count / perPage - (count % perPage == 0 ? 1 : 0);
}

void CMenuManager::checkAndAdjustPage(TInventoryPage& page)
{
    // The lower bound is applied last, so the page can never end up below 0.
    page.page = std::max(std::min(page.page, page.lastPage), 0);
}

void CMenuManager::goLeftPageOfItemInventory()
{
    turnItemPage(-1);
}
void CMenuManager::goRightPageOfItemInventory()
{
    turnItemPage(1);
}
void CMenuManager::goLeftPageOfTotemInventory()
{
    turnTotemPage(-1);
}
void CMenuManager::goRightPageOfTotemInventory()
{
    turnTotemPage(1);
}

void CMenuManager::turnItemPage(int delta)
{
    const int before = m_itemPage.page;
    m_itemPage.page += delta;
    checkAndAdjustPageOfItemInventory();
    // When the adjustment puts the page back where it was, nothing is bound again and the
    // selection stays.
    if (m_itemPage.page == before)
        return;
    bindItemInventoryContents();
    // The thumbnails now hold other records, so a selection made in this list no longer fits.
    // Details opened from elsewhere, such as a worn item, are left alone.
    if (m_detailsType == DetailsInventoryItem)
        deselectDetails();
}

void CMenuManager::turnTotemPage(int delta)
{
    const int before = m_totemPage.page;
    m_totemPage.page += delta;
    checkAndAdjustPageOfTotemInventory();
    if (m_totemPage.page == before)
        return;
    bindTotemInventoryContents();
    // As for items: only a selection from the totem list itself is dropped.
    if (m_detailsType == DetailsTotem)
        deselectDetails();
}

void CMenuManager::onChangeSortOfItemInventory(int order)
{
    m_itemListRequest.sortType = order;
    // The old page number means nothing in the new order, so the list starts again at the front.
    // The filter in the request is kept, so sort and filter combine.
    m_itemPage.page = 0;
    bindItemContetns();
    deselectDetails();
}

void CMenuManager::onChangeFilterOfItemInventory(ItemType type)
{
    m_itemListRequest.itemType = type;
    // A filtered list may be much shorter, so it also starts at page 0. The state is set before
    // the bind, which reads it.
    m_itemPage.page = 0;
    bindItemContetns();
    deselectDetails();
}

void CMenuManager::onChangeSortOfTotemInventory(int order)
{
    m_totemListRequest.sortType = order;
    m_totemPage.page = 0;
    bindTotemContetns();
    deselectDetails();
}

void CMenuManager::onChangeFilterOfTotemInventory(int episode)
{
    // Totems are filtered by episode where items are filtered by type; the steps are otherwise the
    // same.
    m_totemListRequest.episode = episode;
    m_totemPage.page = 0;
    bindTotemContetns();
    deselectDetails();
}

void CMenuManager::setItemPageByItemUid(int uid)
{
    // Set first, so that page 0 is the answer when there is no player data or the uid is not in
    // the list, for instance because the filter hides it. Nothing is drawn here; the page shows at
    // the next bind.
    m_itemPage.page = 0;
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (!userData)
        return;
    // A copy, so that the window of the real request stays untouched. It keeps the same sort and
    // filter, without which the index found would not match the list on screen.
    TGetItemInfo whole = m_itemListRequest;
    whole.offset = 0;
    whole.count = std::numeric_limits<int>::max();
    int total = 0;
    const std::vector<TsdItemData> items = userData->getItems(whole, total);
    const auto found =
        std::find_if(items.begin(), items.end(), [uid](const TsdItemData& item) { return item.uid == uid; });
    // The index in the full list gives the page: item 31 has index 30 and lies on page 2.
    if (found != items.end())
        m_itemPage.page = static_cast<int>(found - items.begin()) / PER_PAGE;
}

// --- selection marks --------------------------------------------------------------------------

std::vector<ThumbnailSprite*> CMenuManager::getAllThumbnails() const
{
    // Collected afresh on each call by walking the contents area, so thumbnails of every panel
    // below it are included.
    std::vector<ThumbnailSprite*> thumbnails;
    if (m_contentsArea)
        collectThumbnails(m_contentsArea, thumbnails);
    return thumbnails;
}

void CMenuManager::deselectItemThumbnailExcept(const ThumbnailSprite* keep)
{
    // Passing null keeps none. Totem thumbnails are left alone, so the two kinds can be cleared
    // separately.
    for (ThumbnailSprite* thumbnail : getAllThumbnails())
        if (thumbnail != keep && isItemType(thumbnail->getDetailsType()))
            thumbnail->deselect();
}

void CMenuManager::deselectTotemThumbnailExcept(const ThumbnailSprite* keep)
{
    for (ThumbnailSprite* thumbnail : getAllThumbnails())
        if (thumbnail != keep && isMonsterType(thumbnail->getDetailsType()))
            thumbnail->deselect();
}

void CMenuManager::setDetailsTypeToItemThumbnailsAll(DetailsType type)
{
    // Changes only the fifteen places of the list; the worn items keep their own type.
    for (ThumbnailSprite* thumbnail : m_itemPage.thumbnails)
        if (thumbnail)
            thumbnail->setDetailsType(type);
}

ThumbnailSprite* CMenuManager::getEquipItemThumbnail(ItemSlot slot) const
{
    // The range is tested before the cast, since a negative value would turn into a huge index.
    // ItemSlotNone gives null.
    return slot >= ItemSlotWeapon && slot < ItemSlotNone ? m_equipItemThumbnails[static_cast<size_t>(slot)]
                                                         : nullptr;
}

ThumbnailSprite* CMenuManager::getEquipTotemThumbnail(MonsterSlot slot) const
{
    return slot >= MonsterSlotMain && slot < NoMonsterSlot ? m_equipTotemThumbnails[static_cast<size_t>(slot)]
                                                           : nullptr;
}
