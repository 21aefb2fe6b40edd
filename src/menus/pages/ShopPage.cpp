/*
 * Shows the shop's goods a page at a time and refreshes the player's gold and sell list along with
 * them. setGoods stores the stock and works out the last page, but draws nothing; bindContents or
 * bindGoods has to follow. Turning a page redraws only the goods and drops a selected shop item.
 * The sell list belongs to another page, which must be handed to init before bindContents is
 * called.
 */
#include "menus/pages/ShopPage.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "menus/CMenuManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "menus/ThumbnailSprite.h"
#include "menus/pages/ItemListPage.h"

namespace {

const char* const PAGE_ARROW_IMAGE = "Images/goPage.png";
const eng::Vec2 LEFT_ARROW(150.f, 30.f);
const eng::Vec2 PAGE_LABEL(180.f, 30.f);
const eng::Vec2 RIGHT_ARROW(210.f, 30.f);
constexpr int COLUMNS = 4;

/// Where thumbnail i of the shop lies: four on the upper row, two below.
eng::Vec2 thumbnailPlace(int index)
{
    // Index 5 is column 1 of the lower row: (35 + 55, 95 - 55) = (90, 40).
    return eng::Vec2(35.f + 55.f * static_cast<float>(index % COLUMNS),
                     95.f - 55.f * static_cast<float>(index / COLUMNS));
}

} // namespace

void ShopPage::init(CMenuManager* menu, ICallToScene* scene, ItemListPage* sellList)
{
    attach(menu, scene);
    m_sellList = sellList;
    eng::LayerColor* panel = menu->getPanel(MenuPanel::ShopBuy);
    eng::Menu* arrows = eng::Menu::create();
    if (!panel || !arrows)
        return;
    for (int i = 0; i < ITEMS_PER_PAGE; ++i) {
        ThumbnailSprite* thumbnail = ThumbnailSprite::create(menu);
        if (!thumbnail)
            continue;
        thumbnail->setDetailsType(DetailsShopItem);
        thumbnail->setPosition(thumbnailPlace(i));
        panel->addChild(thumbnail);
        // Kept at its own index even when an earlier one failed, so each place on the panel
        // matches one position in the page.
        m_thumbnails[i] = thumbnail;
    }
    arrows->setPosition(0.f, 0.f);
    panel->addChild(arrows);
    const eng::MenuItem::Callback callback = buttonCallback();
    for (const int tag : {LEFT_ARROW_TAG, RIGHT_ARROW_TAG}) {
        eng::MenuItemImage* arrow = eng::MenuItemImage::create(PAGE_ARROW_IMAGE, PAGE_ARROW_IMAGE, callback);
        if (!arrow) {
            eng::Log::error(std::string("CMenuManager: the shop's page arrow could not be built from ") +
                            PAGE_ARROW_IMAGE);
            continue;
        }
        // The same picture serves both arrows and is mirrored for the right one.
        const bool right = tag == RIGHT_ARROW_TAG;
        arrow->getNormalImage()->setFlippedX(right);
        arrow->getSelectedImage()->setFlippedX(right);
        arrow->setTag(tag);
        arrow->setPosition(right ? RIGHT_ARROW : LEFT_ARROW);
        arrows->addChild(arrow);
    }
    m_pageLabel = addRowLabel(panel, PAGE_LABEL, VALUE_FONT_COLOR);
    // Centred between the two arrows, which stand 30 points either side of it.
    if (m_pageLabel)
        m_pageLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
}

void ShopPage::onButton(int tag)
{
    // Every tag other than the right arrow's turns back, so only this page's two tags should
    // arrive here.
    turnPage(tag == RIGHT_ARROW_TAG ? +1 : -1);
}

void ShopPage::setGoods(const std::vector<TsdItemData>& items)
{
    m_goods = items;
    // The current page is not touched and may now lie past the end; bindContents resets it,
    // checkAndAdjustPage clamps it.
    m_lastPage = getPageByIdx(static_cast<int>(m_goods.size()), ITEMS_PER_PAGE);
}

void ShopPage::bindContents()
{
    m_page = 0;
    bindGoods();
    m_sellList->bindGold();
    m_sellList->bindListPage();
}

void ShopPage::bindGoods()
{
    // All places are emptied first, because a short last page fills only some of them.
    for (ThumbnailSprite* thumbnail : m_thumbnails)
        if (thumbnail)
            thumbnail->setSdDataToEmpty();
    const int first = m_page * ITEMS_PER_PAGE;
    for (int i = 0; i < ITEMS_PER_PAGE && first + i < static_cast<int>(m_goods.size()); ++i) {
        if (!m_thumbnails[i])
            continue;
        // A copy is changed, so the stored goods keep their own uids. The shown ones get -1, -2
        // and so on by place in the page, which means the same uids recur on each page and
        // identify a good only together with the page number.
        TsdItemData good = m_goods[first + i];
        good.uid = -(i + 1);
        m_thumbnails[i]->setSdItemData(&good);
    }
    setLabel(m_pageLabel, std::to_string(m_page + 1) + "/" + std::to_string(m_lastPage + 1));
}

void ShopPage::turnPage(int step)
{
    if (!stepPage(m_page, m_lastPage, step))
        return;
    bindGoods();
    // The selected good belonged to the page just left, and its place now shows another one.
    dropSelectionOf(DetailsShopItem);
}

void ShopPage::checkAndAdjustPage()
{
    // Corrects the number alone; the thumbnails and the label change at the next bindGoods.
    m_page = clampPage(m_page, m_lastPage);
}

// Passing null deselects every thumbnail of the shop.
void ShopPage::deselectThumbnailsExcept(const ThumbnailSprite* keep)
{
    for (ThumbnailSprite* thumbnail : m_thumbnails)
        if (thumbnail && thumbnail != keep)
            thumbnail->deselect();
}
