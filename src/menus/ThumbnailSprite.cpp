/*
 * Shows one item or monster as a cell of a menu page and hands itself to the menu manager when
 * pressed. The data setters copy what they are given and redraw at once; the details type then
 * decides whether the monster or the item is drawn, and the empty look is the fallback when
 * neither can be. Selection, the equipped mark and the silhouette are looks laid over that
 * picture. Touch and keyboard share one test, which depends on the open category and on the data
 * held.
 */
#include "menus/ThumbnailSprite.h"

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "core/AppConstants.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "menus/CMenuManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"

namespace {

const char* const BACKGROUND = "Images/thumbnailBackground.png";
const char* const SELECTION_MARK = "Images/indicationOfSelectedThumbnail.png";
const char* const EMPTY_PICTURE = "Images/emptyOfThumbnail.png";
constexpr float LABEL_SIZE = 12.f;
constexpr float EDGE = 2.f;
constexpr float ATTRIBUTE_SCALE = 0.5f;

// Null means the attribute has no picture, which updateAttributeSprite takes as a reason to show
// none.
const char* attributePicture(Attribute attribute)
{
    switch (attribute) {
    case Fire: return "Images/fireOfStat.png";
    case Water: return "Images/waterOfStat.png";
    case Wind: return "Images/woodOfStat.png";
    default: return nullptr;
    }
}

bool isMonsterType(DetailsType type) { return type == DetailsEquipedTotem || type == DetailsTotem; }

// The anchor names the corner of the text that sits at the given point, so a longer text grows
// inward from the thumbnail's edge.
eng::Label* makeCornerLabel(const std::string& text, const eng::Vec2& anchor, const eng::Vec2& at)
{
    eng::Label* label = eng::Label::createWithTTF(text, FONT_REGULAR, LABEL_SIZE);
    if (!label)
        return nullptr;
    label->setTextColor(opaqueColor(VALUE_FONT_COLOR));
    // Over item art and black silhouettes alike.
    label->setOutlined(true);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

} // namespace

ThumbnailSprite* ThumbnailSprite::create(CMenuManager* manager)
{
    auto* thumbnail = new ThumbnailSprite();
    if (!thumbnail->initWithFile(BACKGROUND) || !thumbnail->initOptions(manager)) {
        delete thumbnail;
        return nullptr;
    }
    thumbnail->autorelease();
    return thumbnail;
}

bool ThumbnailSprite::initOptions(CMenuManager* manager)
{
    m_manager = manager;
    const eng::Size size = getContentSize();
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    m_selectionMark = eng::Sprite::create(SELECTION_MARK);
    m_itemPicture = eng::Sprite::create(EMPTY_PICTURE);
    m_cornerLabel = makeCornerLabel(" ", eng::Vec2(1.f, 0.f), eng::Vec2(size.width - EDGE, EDGE));
    m_equipedLabel = makeCornerLabel("E", eng::Vec2(0.f, 1.f), eng::Vec2(EDGE, size.height - EDGE));
    // Fire only gives the sprite a picture to start with; it stays hidden until
    // updateAttributeSprite puts in the real one.
    m_attributePicture = eng::Sprite::create(attributePicture(Fire));
    if (!m_selectionMark || !m_itemPicture || !m_cornerLabel || !m_equipedLabel || !m_attributePicture)
        return false;
    m_selectionMark->setPosition(centre);
    m_itemPicture->setPosition(centre);
    m_attributePicture->setAnchorPoint(eng::Vec2(1.f, 1.f));
    m_attributePicture->setScale(ATTRIBUTE_SCALE);
    m_attributePicture->setPosition(size.width - EDGE, size.height - EDGE);
    m_attributePicture->setVisible(false);
    m_equipedLabel->setVisible(false);
    // The item picture is added first so that the mark, the texts and the attribute lie over it.
    addChild(m_itemPicture);
    addChild(m_selectionMark);
    addChild(m_cornerLabel);
    addChild(m_equipedLabel);
    addChild(m_attributePicture);
    deselect();

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& touch) {
        if (!acceptsTouchAt(touch.getLocation()))
            return false;
        pressByFocus();
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // Comes last because drawing uses all the children made above.
    updateImageBySdData();
    return true;
}

void ThumbnailSprite::setSdItemData(const TsdItemData* item)
{
    // A copy is kept, so later changes to the caller's item show only after another call. Null
    // resets the data to its default value.
    m_sdItemData = item ? *item : TsdItemData();
    updateImageBySdData();
}

void ThumbnailSprite::setSdMonsterData(const TsdMonsterData* monster)
{
    m_sdMonsterData = monster ? *monster : TsdMonsterData();
    updateImageBySdData();
}

void ThumbnailSprite::setSdDataToEmpty()
{
    m_sdItemData = TsdItemData();
    m_sdMonsterData = TsdMonsterData();
    updateImageBySdData();
}

void ThumbnailSprite::select() { m_selectionMark->setVisible(true); }
void ThumbnailSprite::deselect() { m_selectionMark->setVisible(false); }
bool ThumbnailSprite::isSelected() const { return m_selectionMark->isVisible(); }
void ThumbnailSprite::setEquiped() { m_equipedLabel->setVisible(true); }
void ThumbnailSprite::setUnequiped() { m_equipedLabel->setVisible(false); }

void ThumbnailSprite::setGrayscale(bool grayscale)
{
    // The colour multiplies the picture: black leaves only its silhouette, white shows it
    // unchanged.
    m_itemPicture->setColor(grayscale ? eng::Color3B::BLACK : eng::Color3B::WHITE);
}

void ThumbnailSprite::updateAttributeSprite(Attribute attribute)
{
    const char* picture = attributePicture(attribute);
    // Leaves the sprite as it was; the redraw has already hidden it, so no attribute of the former
    // content stays in view.
    if (!picture)
        return;
    showWholePicture(m_attributePicture, picture);
    m_attributePicture->setVisible(true);
}

void ThumbnailSprite::updateImageBySdData()
{
    // Clears the silhouette a former monster may have left; drawMonster sets it again where
    // needed.
    setGrayscale(false);
    // Types after DetailsTotem are not drawn from the item or monster data, so their picture and
    // texts are left as they are. This relies on the order of the enum.
    if (m_detailsType > DetailsTotem)
        return;
    m_attributePicture->setVisible(false);
    const bool drawn = isMonsterType(m_detailsType) ? drawMonster() : drawItem();
    if (!drawn)
        drawEmpty();
}

bool ThumbnailSprite::drawMonster()
{
    const TMobData* mob = CMobDataManager::getMobData(m_sdMonsterData.mobID);
    // False sends the caller to drawEmpty, before anything of the picture has been changed.
    if (!mob || !mob->skin)
        return false;
    showWholePicture(m_itemPicture, mob->skin->getIconPngFileName().c_str());
    m_itemPicture->setVisible(true);
    // Known monster data that is not valid still shows its picture, but as a black silhouette
    // without an attribute. The level is written in both cases, as in "Lv.5" for level 5.
    if (m_sdMonsterData.isValid())
        updateAttributeSprite(CMobDataManager::getStatWithLevel(&m_sdMonsterData).getAttribute());
    else
        setGrayscale(true);
    showCorner("Lv." + std::to_string(m_sdMonsterData.lv));
    return true;
}

bool ThumbnailSprite::drawItem()
{
    const TItemData* item = CItemManager::getItemData(m_sdItemData.itemID);
    if (!item)
        return false;
    showWholePicture(m_itemPicture, item->icon.c_str());
    m_itemPicture->setVisible(true);
    std::string corner;
    if (isEquipableItemType(item->type)) {
        // For equipment var is one more than the number shown: 0 and 1 show nothing, 2 shows +1
        // and 5 shows +4.
        corner = m_sdItemData.var < 2 ? " " : " +" + std::to_string(m_sdItemData.var - 1);
        updateAttributeSprite(CItemManager::getStatWithEnchant(&m_sdItemData).getAttribute());
    } else if (item->type == ItemTypeOther && item->isStackable) {
        // For a stackable item var is the count itself, so 12 shows as 12. Other items keep an
        // empty corner.
        corner = std::to_string(m_sdItemData.var);
    }
    showCorner(corner);
    return true;
}

void ThumbnailSprite::drawEmpty()
{
    // The picture for an empty place is optional; without a name, or when it fails to load, the
    // sprite is hidden so the former item does not remain.
    const bool hasPicture = !m_pngNameOfEmpty.empty() && showWholePicture(m_itemPicture, m_pngNameOfEmpty.c_str());
    m_itemPicture->setVisible(hasPicture);
    m_cornerLabel->setVisible(false);
    // Emptying also takes the equipped mark away, while drawing an item or monster leaves it
    // alone. A caller that refills the thumbnail must therefore set the mark itself.
    setUnequiped();
}

void ThumbnailSprite::showCorner(const std::string& text)
{
    m_cornerLabel->setString(text);
    m_cornerLabel->setVisible(true);
}

bool ThumbnailSprite::acceptsFocus() const
{
    // The order matters: isEnabledInCategory uses the manager without checking it, so the null
    // test has to come first.
    return m_manager && m_manager->isShowMenu() && isVisible() && isEnabledInCategory();
}

// Call it only when acceptsFocus is true, since the manager is used unchecked.
void ThumbnailSprite::pressByFocus()
{
    playButtonSound();
    select();
    m_manager->selectDetails(this);
}

bool ThumbnailSprite::acceptsTouchAt(const eng::Vec2& location) const
{
    // The state is tested before the place, so a hidden or empty thumbnail lets the touch go on to
    // others.
    if (!acceptsFocus())
        return false;
    const eng::Size& size = getContentSize();
    return eng::Rect(0.f, 0.f, size.width, size.height).containsPoint(convertToNodeSpace(location));
}

bool ThumbnailSprite::isEnabledInCategory() const
{
    const MenuTag category = m_manager->getMenuCategory();
    switch (m_detailsType) {
    case DetailsEquipedItem: return category == CategoryItem && m_sdItemData.isValid();
    case DetailsInventoryItem:
        // An inventory item can be pressed on both the item page and the shop page; the other
        // types belong to a single category.
        return (category == CategoryItem || category == CategoryShop) && m_sdItemData.isValid();
    case DetailsShopItem:
    case DetailsSellItem: return category == CategoryShop && m_sdItemData.isValid();
    case DetailsEquipedTotem:
    // Only mobID is tested, not isValid, so a totem shown as a silhouette can be pressed too:
    // mobID 29 passes and 30 does not.
    case DetailsTotem: return category == CategoryTotem && m_sdMonsterData.mobID <= 29;
    default: return false;
    }
}
