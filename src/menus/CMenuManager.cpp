/*
 * Builds the menu's nodes once and then changes category by showing and hiding the finished
 * panels. init() makes the root, the back layers, the tabs and the panels in that order, since
 * each is the parent of what follows or is handed to the content helpers. Tables say where panels
 * and tabs lie and which panels and bind method belong to a category. A choice goes through
 * onSelectMenuCategory(), which clears the old view before selectMenuCategory() shows and fills
 * the new one. A tab or panel that could not be built stays null, and the loops here skip it.
 */
#include "menus/CMenuManager.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "menus/LabelWithBackLayer.h"
#include "menus/MenuCategorySprite.h"
#include "menus/MenuColors.h"
#include "playerdata/CSettings.h"
#include "scene/ICallToScene.h"

namespace {

const eng::Color4B DIM_SHEET_COLOR{0, 0, 0, 180};
const eng::Rect CATEGORY_STRIP(0.f, 50.f, 64.f, 306.f);
// Starts at x 64, where the category strip ends.
const eng::Rect CONTENTS_AREA(64.f, 50.f, 556.f, 310.f);

/// Where a page's panel lies in the content area and what its title tag says (none when null).
struct TPanelPlace {
    // Measured from the content area's corner, since the panel becomes its child: a panel at x 276
    // lies at 64 + 276 = 340 in the menu.
    eng::Rect rect;
    const char* titleEnglish;
    const char* titleKorean;
};
/// By `MenuPanel`.
const TPanelPlace PANEL_PLACES[] = {
    {{16.f, 0.f, 255.f, 310.f}, "Total stat", "총 스텟"},
    {{276.f, 0.f, 280.f, 310.f}, "My info", "내 정보"},
    {{16.f, 165.f, 255.f, 145.f}, "Equipments", "착용 아이템"},
    {{276.f, 0.f, 280.f, 235.f}, "Inventory", "소지 아이템"},
    {{276.f, 240.f, 280.f, 70.f}, nullptr, nullptr},
    {{16.f, 165.f, 255.f, 145.f}, "Equipment", "착용 몬스터"},
    {{276.f, 0.f, 280.f, 235.f}, "Inventory", "목록"},
    {{276.f, 240.f, 280.f, 70.f}, nullptr, nullptr},
    {{16.f, 165.f, 255.f, 145.f}, "Shop", "Shop"},
    {{16.f, 0.f, 255.f, 160.f}, "Details", "상세 정보"},
    {{16.f, 0.f, 280.f, 310.f}, "Settings", "설정"},
    {{285.f, 0.f, 255.f, 310.f}, "Help", "도움말"},
};
// Catches a missing or extra row but not two swapped ones; the order has to be kept by hand.
static_assert(std::size(PANEL_PLACES) == static_cast<size_t>(MenuPanel::Count));

/// The height of each tab in the strip, by `MenuTag`; the Stat and Shop tabs share a place.
constexpr float TAB_Y[] = {270.f, 192.f, 128.f, 64.f, 0.f, 192.f};

/// What a category shows: the shop's tabs or the user menu's, its panels, and what fills them.
struct TCategoryView {
    MenuTag tag;
    bool shopTabs;
    std::vector<MenuPanel> panels;
    // Fills the panels once they are visible; selectMenuCategory() calls it on the manager.
    void (CMenuManager::*bind)();
};
const std::vector<TCategoryView>& categoryViews()
{
    using P = MenuPanel;
    using M = CMenuManager;
    // Built on the first call and then reused. A panel may stand in several rows, as Details and
    // ItemInventory do, because only one category is shown at a time.
    static const std::vector<TCategoryView> views = {
        {CategoryStat, false, {P::StatFinal, P::StatInfo}, &M::bindStatContents},
        {CategoryItem, false, {P::Details, P::EquipedItem, P::ItemInventory, P::ItemEtc},
         &M::bindItemContetns},
        {CategoryTotem, false, {P::Details, P::EquipedTotem, P::TotemInventory, P::TotemEtc},
         &M::bindTotemContetns},
        {CategorySettings, false, {P::Settings, P::Help}, &M::bindSettingsContents},
        {CategoryShop, true, {P::Details, P::ItemInventory, P::ItemEtc, P::ShopBuy}, &M::bindShopContents},
    };
    return views;
}

bool initTabOfCategory(MenuCategorySprite* tab, MenuTag tag)
{
    switch (tag) {
    case CategoryClose: return tab->initToCloseMenu();
    case CategoryStat: return tab->initToStat();
    case CategoryItem: return tab->initToItem();
    case CategoryTotem: return tab->initToTotem();
    case CategorySettings: return tab->initToSettings();
    case CategoryShop: return tab->initToShop();
    }
    // Reached only by a number that names no MenuTag, which is possible because initCategory()
    // casts a plain counter.
    return false;
}

// The layer comes back without a parent, and its position counts from whichever node the caller
// adds it to.
eng::LayerColor* makeLayer(const eng::Color4B& color, const eng::Rect& rect)
{
    eng::LayerColor* layer = eng::LayerColor::create(color, rect.size.width, rect.size.height);
    if (layer)
        layer->setPosition(rect.origin);
    return layer;
}

} // namespace

void CMenuManager::init(ICallToScene* scene)
{
    m_scene = scene;
    if (!scene)
        return;
    initRootNode();
    if (!initBackLayers()) {
        eng::Log::error("CMenuManager: the menu's background layers could not be built; there is no menu");
        // The root is already in the scene, so it is taken out before the pointer is cleared. A
        // null m_menuRoot then makes showMenu() and hideMenu() do nothing.
        m_menuRoot->removeFromParent(true);
        m_menuRoot = nullptr;
        return;
    }
    initCategory();
    initContents();
}

void CMenuManager::initRootNode()
{
    m_menuRoot = eng::Node::create();
    m_menuRoot->setPosition(0.f, 0.f);
    m_menuRoot->setVisible(false);
    m_scene->addChild(m_menuRoot, 0);
}

bool CMenuManager::initBackLayers()
{
    const eng::Size win = m_scene->getWinSize();
    m_dimSheet = makeLayer(DIM_SHEET_COLOR, eng::Rect(0.f, 0.f, win.width, win.height));
    m_categoryStrip = makeLayer(MENU_BACKGROUND_COLOR, CATEGORY_STRIP);
    m_contentsArea = makeLayer(MENU_BACKGROUND_COLOR, CONTENTS_AREA);
    // All three are checked before any is attached. The content area joins the root later, in
    // initContents().
    if (!m_dimSheet || !m_categoryStrip || !m_contentsArea)
        return false;
    // Added first so that it lies behind the strip and the contents.
    m_menuRoot->addChild(m_dimSheet);
    m_menuRoot->addChild(m_categoryStrip);
    return true;
}

void CMenuManager::initCategory()
{
    // The tag is also the index into TAB_Y and m_tabs, so the tab numbers must run from 0 without
    // gaps.
    for (int tag = 0; tag < TAB_COUNT; ++tag) {
        MenuCategorySprite* tab = MenuCategorySprite::create(this);
        if (!tab || !initTabOfCategory(tab, static_cast<MenuTag>(tag))) {
            eng::Log::error("CMenuManager: the tab of category " + std::to_string(tag) +
                            " could not be built; the menu goes without it");
            continue;
        }
        tab->setPosition(0.f, TAB_Y[tag]);
        m_categoryStrip->addChild(tab);
        m_tabs[tag] = tab;
    }
    // The shop tab shares its place with the Stat tab, so one of them has to be hidden at any
    // time.
    if (m_tabs[CategoryShop])
        m_tabs[CategoryShop]->setVisible(false);
}

void CMenuManager::initContents()
{
    m_menuRoot->addChild(m_contentsArea);
    // The panels must exist before the helpers start: m_stat is handed two of them directly. The
    // shop comes last, as it works with the item list set up above.
    for (int panel = 0; panel < PANEL_COUNT; ++panel)
        initPanel(static_cast<MenuPanel>(panel));
    m_itemList.init(this, m_scene);
    m_totemList.init(this, m_scene);
    m_details.init(this, m_scene);
    m_stat.init(m_scene, getPanel(MenuPanel::StatFinal), getPanel(MenuPanel::StatInfo));
    m_settings.init(this, m_scene);
    m_shop.init(this, m_scene, &m_itemList);
}

void CMenuManager::initPanel(MenuPanel panel)
{
    const TPanelPlace& place = PANEL_PLACES[static_cast<int>(panel)];
    eng::LayerColor* layer = makeLayer(CONTENTS_BACKGROUND_COLOR, place.rect);
    if (!layer)
        return;
    layer->setVisible(false);
    m_contentsArea->addChild(layer);
    // Stored before the title is made, so a panel whose title fails still works, just without a
    // heading.
    m_panels[static_cast<int>(panel)] = layer;
    if (!place.titleEnglish)
        return;
    LabelWithBackLayer* title = LabelWithBackLayer::create(TITLE_BACKGROUND_COLOR);
    if (!title)
        return;
    layer->addChild(title);
    m_panelTitles[static_cast<int>(panel)] = title;
}

void CMenuManager::showMenu()
{
    if (!m_menuRoot)
        return;
    m_scene->showAdmob();
    m_scene->pauseWorld();
    m_menuRoot->setVisible(true);
    // The shop is not reopened from here: if it was the last category, the menu starts on the
    // items. Any other category is remembered.
    if (m_menuCategory == CategoryShop)
        m_menuCategory = CategoryItem;
    onSelectMenuCategory(m_menuCategory);
}

void CMenuManager::hideMenu()
{
    if (!m_menuRoot)
        return;
    m_scene->hideAdmob();
    m_scene->resumeWorld();
    // Needed here because reopening the same category does not clear the details:
    // selectMenuCategory() does so only when the category changes.
    deselectDetails();
    m_menuRoot->setVisible(false);
    m_itemList.resetRequest();
}

bool CMenuManager::isShowMenu() const { return m_menuRoot && m_menuRoot->isVisible(); }

void CMenuManager::hideMenuRequestToScene()
{
    // Goes through the scene rather than straight to this class's own hideMenu(), so the scene
    // takes part in the closing.
    if (m_scene)
        m_scene->hideMenu();
}

void CMenuManager::refresh()
{
    for (MenuCategorySprite* tab : m_tabs)
        if (tab)
            tab->refresh();
    // Selecting the current category again refills its panels and sets their titles anew, while
    // the chosen details stay because the category is unchanged.
    onSelectMenuCategory(m_menuCategory);
}

void CMenuManager::onSelectMenuCategory(MenuTag tag)
{
    deselectMenuCategoryAll();
    selectMenuCategory(tag);
}

void CMenuManager::deselectMenuCategoryAll()
{
    // Starts at CategoryStat because the close tab is a command, not a category that can be
    // selected.
    for (int tag = CategoryStat; tag < TAB_COUNT; ++tag)
        if (m_tabs[tag])
            m_tabs[tag]->deselect();
    for (eng::LayerColor* panel : m_panels)
        if (panel)
            panel->setVisible(false);
}

void CMenuManager::selectMenuCategory(MenuTag tag)
{
    // Must run before m_menuCategory is overwritten, or the change could no longer be seen.
    if (tag != m_menuCategory)
        deselectDetails();
    m_menuCategory = tag;
    for (const TCategoryView& view : categoryViews()) {
        if (view.tag != tag)
            continue;
        if (view.shopTabs)
            setCategoryToShop();
        else
            setCategoryToUserMenu();
        if (m_tabs[tag])
            m_tabs[tag]->select();
        for (MenuPanel panel : view.panels)
            showPanel(panel);
        // The shop shows the same item inventory panel as the item category, so this setting
        // decides whether a thumbnail opens the details for selling or the ordinary ones.
        setDetailsTypeToItemThumbnailsAll(view.shopTabs ? DetailsSellItem : DetailsInventoryItem);
        (this->*view.bind)();
        break;
    }
}

void CMenuManager::showPanel(MenuPanel panel)
{
    const int index = static_cast<int>(panel);
    if (!m_panels[index])
        return;
    m_panels[index]->setVisible(true);
    if (LabelWithBackLayer* title = m_panelTitles[index]) {
        const TPanelPlace& place = PANEL_PLACES[index];
        // The text is chosen at each showing and not when the panel is built, so a changed
        // language appears the next time.
        title->setString(CSettings::Loc(place.titleEnglish, place.titleKorean));
        // The panel's height in its own space is its top edge: 235 for the item inventory, 310 for
        // the settings.
        title->setTitlePosition(eng::Vec2(0.f, place.rect.size.height));
    }
}

void CMenuManager::setCategoryToUserMenu()
{
    for (int tag = CategoryStat; tag < TAB_COUNT; ++tag)
        if (m_tabs[tag])
            m_tabs[tag]->setVisible(tag != CategoryShop);
}

void CMenuManager::setCategoryToShop()
{
    for (int tag = CategoryStat; tag < TAB_COUNT; ++tag)
        if (m_tabs[tag])
            m_tabs[tag]->setVisible(tag == CategoryShop);
}

MenuCategorySprite* CMenuManager::getTab(MenuTag tag) const
{
    // Null can mean a tag out of range or a tab that could not be built, so callers must check.
    return tag >= 0 && tag < TAB_COUNT ? m_tabs[tag] : nullptr;
}

eng::LayerColor* CMenuManager::getPanel(MenuPanel panel) const
{
    const int index = static_cast<int>(panel);
    // MenuPanel::Count and anything beyond it give null, as does a panel that could not be built.
    return index >= 0 && index < PANEL_COUNT ? m_panels[index] : nullptr;
}
