/*
 * Places an extra thumbnail in the running game's menu and checks it from two sides: what it draws
 * for a given record, and what a touch on it does. The drawing tests set a details type and
 * records, then read back the picture, labels and colours. The touch tests send a press and a
 * release through the engine's dispatcher, so the menu's category and visibility take part, and
 * then compare the thumbnail's selection with the record held by the menu's details. The
 * table-driven tests reuse one thumbnail for their rows, so each row sets up its whole state
 * before checking.
 */
#include "support/GameHarness.h"

#include <ostream>
#include <string>

#include "catalogs/CMobDataManager.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Texture2D.h"
#include "menus/ThumbnailSprite.h"

namespace {

constexpr ItemID SWORD = static_cast<ItemID>(2);
constexpr ItemID SAPPHIRE_RING = static_cast<ItemID>(26); ///< water
constexpr ItemID RETURN_STONE = ItemReturnStone;
constexpr MobID GOBLIN_CHIEFTAIN = static_cast<MobID>(2); ///< fire
/// Over the summary panels, clear of every thumbnail and button of the pages.
const eng::Vec2 THUMBNAIL_IN_CONTENTS(520, 270);
// The touch point that lands on a thumbnail placed at THUMBNAIL_IN_CONTENTS. The two differ by
// (64, 50), so moving one means moving the other.
const eng::Vec2 THUMBNAIL_ON_SCREEN(584, 320);

/// One thumbnail of the real game's menu, in its content area.
class Thumbnail : public GameHarness {
protected:
    void SetUp() override
    {
        // Has to come first: it starts the game and sets m_game, which the lines below use to
        // reach the menu.
        GameHarness::SetUp();
        m_thumbnail = ThumbnailSprite::create(m_game->getMenuManager());
        ASSERT_NE(m_thumbnail, nullptr);
        m_thumbnail->setPosition(THUMBNAIL_IN_CONTENTS);
        m_game->getMenuManager()->getContentsArea()->addChild(m_thumbnail);
    }
    static eng::EventDispatcher* events() { return eng::Director::getInstance()->getEventDispatcher(); }
    // A sprite without a texture gives "", so a missing picture shows up as a failed comparison
    // and not as a null dereference.
    static std::string imageOf(const eng::Sprite* sprite)
    {
        return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    // Takes the expected path from the mob's own data, so the totem rows stay right when a skin's
    // icon changes.
    static std::string skinIconOf(MobID mob) { return CMobDataManager::getMobData(mob)->skin->getIconPngFileName(); }

    ThumbnailSprite* m_thumbnail = nullptr;
};

// One row: the inputs down to emptyPicture, then the expected look. A null corner also marks the
// row as one with nothing to show.
struct DrawCase {
    const char* what;
    DetailsType type;
    TsdItemData item;
    TsdMonsterData monster;
    const char* emptyPicture;
    std::string picture; ///< "" when hidden
    bool black;
    const char* corner;  ///< null when hidden
    const char* attribute; ///< null when hidden
};
// Lets SCOPED_TRACE name the failing row.
std::ostream& operator<<(std::ostream& out, const DrawCase& c) { return out << c.what; }

TEST_F(Thumbnail, DrawsItsRecordWithCornerTextTintAndAttribute)
{
    const TsdMonsterData none;
    const TsdItemData noItem;
    // The third number of an item record drives its corner text: the ring's 4 reads " +3" and the
    // sword's 1 reads " ", gold's 3 reads "3", and the return stone's 3 gives "". That last label
    // is still expected to be visible, unlike the null ones. For a totem the third number is the
    // level, so {3, 5, 40} reads "Lv.5".
    const DrawCase cases[] = {
        {"unenchanted sword", DetailsInventoryItem, {5, SWORD, 1, 1}, none, "", "Images/itemIcon/basicSword.png",
         false, " ", nullptr},
        {"ring at enchant 3", DetailsInventoryItem, {6, SAPPHIRE_RING, 4, 2}, none, "",
         "Images/itemIcon/sapphireRing.png", false, " +3", "Images/waterOfStat.png"},
        {"gold counts", DetailsInventoryItem, {7, ItemGold, 3, 3}, none, "", "Images/itemIcon/gold.png", false, "3",
         nullptr},
        {"return stone does not", DetailsInventoryItem, {8, RETURN_STONE, 3, 4}, none, "",
         "Images/itemIcon/returnStone.png", false, "", nullptr},
        {"shop sword", DetailsShopItem, {-1, SWORD, 1, 0}, none, "", "Images/itemIcon/basicSword.png", false, " ",
         nullptr},
        {"totem not owned", DetailsTotem, noItem, {GOBLIN_CHIEFTAIN, 0, 0, 0}, "", skinIconOf(GOBLIN_CHIEFTAIN), true,
         "Lv.0", nullptr},
        {"worn totem", DetailsEquipedTotem, noItem, {GOBLIN_CHIEFTAIN, 3, 5, 40}, "", skinIconOf(GOBLIN_CHIEFTAIN),
         false, "Lv.5", "Images/fireOfStat.png"},
        {"empty slot", DetailsEquipedItem, noItem, none, "Images/itemIcon/emptyWeapon.png",
         "Images/itemIcon/emptyWeapon.png", false, nullptr, nullptr},
        {"empty, no picture", DetailsInventoryItem, noItem, none, "", "", false, nullptr, nullptr},
        {"empty monster slot", DetailsEquipedTotem, noItem, none, "", "", false, nullptr, nullptr},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c);
        // Type, empty picture and both records are set for each row, since leftovers from the row
        // before would otherwise be drawn.
        m_thumbnail->setDetailsType(c.type);
        m_thumbnail->setPngNameOfEmpty(c.emptyPicture);
        m_thumbnail->setSdItemData(&c.item);
        m_thumbnail->setSdMonsterData(&c.monster);
        // Called on empty rows too, so that the last check can tell whether the E is gone there.
        m_thumbnail->setEquiped();
        m_thumbnail->updateImageBySdData();
        const eng::Sprite* picture = m_thumbnail->getItemPicture();
        // A hidden picture counts as "", whatever texture it may still hold from an earlier row.
        EXPECT_EQ(picture->isVisible() ? imageOf(picture) : std::string(), c.picture);
        // Checked even when hidden. The worn totem follows the black one, so a tint that is not
        // reset fails there.
        EXPECT_EQ(picture->getColor(), c.black ? eng::Color3B::BLACK : eng::Color3B::WHITE);
        const eng::Label* corner = m_thumbnail->getCornerLabel();
        EXPECT_EQ(corner->isVisible(), c.corner != nullptr);
        if (c.corner) {
            EXPECT_EQ(corner->getString(), c.corner);
        }
        const eng::Sprite* attribute = m_thumbnail->getAttributePicture();
        EXPECT_EQ(attribute->isVisible(), c.attribute != nullptr);
        if (c.attribute) {
            EXPECT_EQ(imageOf(attribute), c.attribute);
        }
        // The picture cannot decide this: the "empty slot" row shows emptyWeapon.png and still
        // counts as empty.
        const bool empty = c.corner == nullptr;
        EXPECT_EQ(m_thumbnail->getEquipedLabel()->isVisible(), !empty) << "an empty thumbnail loses its E";
    }
}

TEST_F(Thumbnail, EmptyingForgetsBothRecordsAndTheCornersSitInTheirPlaces)
{
    const TsdItemData ring{6, SAPPHIRE_RING, 4, 2};
    m_thumbnail->setDetailsType(DetailsInventoryItem);
    m_thumbnail->setSdItemData(&ring);
    // No updateImageBySdData follows, so the picture must be hidden once this call returns. No
    // empty picture is named here; one would be shown instead.
    m_thumbnail->setSdDataToEmpty();
    EXPECT_FALSE(m_thumbnail->getSdItemData().isValid());
    EXPECT_EQ(m_thumbnail->getSdItemData().itemID, NoItem);
    EXPECT_EQ(m_thumbnail->getSdMonsterData().mobID, NoMob);
    EXPECT_FALSE(m_thumbnail->getItemPicture()->isVisible());

    // The corner parts sit 2 in from the edges of the 50 x 50 square, hence 2 and 50 - 2 = 48.
    // Anchor (1, 0) pins the corner text by its right end, so longer text grows to the left, into
    // the thumbnail.
    EXPECT_EQ(m_thumbnail->getContentSize(), eng::Size(50, 50));
    EXPECT_EQ(m_thumbnail->getCornerLabel()->getPosition(), eng::Vec2(48, 2));
    EXPECT_EQ(m_thumbnail->getCornerLabel()->getAnchorPoint(), eng::Vec2(1, 0));
    EXPECT_EQ(m_thumbnail->getEquipedLabel()->getPosition(), eng::Vec2(2, 48));
    EXPECT_EQ(m_thumbnail->getEquipedLabel()->getString(), "E");
    EXPECT_EQ(m_thumbnail->getAttributePicture()->getPosition(), eng::Vec2(48, 48));
    EXPECT_EQ(m_thumbnail->getAttributePicture()->getScaleX(), 0.5f);
}

struct TouchCase {
    DetailsType type;
    MenuTag category;
    bool filled;  ///< an owned item, or a known monster kind
    bool accepted;
};
std::ostream& operator<<(std::ostream& out, const TouchCase& c)
{
    return out << "type " << c.type << " in category " << c.category << (c.filled ? ", filled" : ", empty");
}

TEST_F(Thumbnail, ATouchSelectsItOnlyWhereItsKindCanBeActedOn)
{
    // Worn items are accepted in the item category, owned ones there and in the shop, shop and
    // sell entries in the shop, totems in the totem category. An empty record or DetailsNone is
    // refused even where the category fits.
    const TouchCase cases[] = {
        {DetailsEquipedItem, CategoryItem, true, true},    {DetailsEquipedItem, CategoryShop, true, false},
        {DetailsEquipedItem, CategoryItem, false, false},  {DetailsInventoryItem, CategoryItem, true, true},
        {DetailsInventoryItem, CategoryShop, true, true},  {DetailsInventoryItem, CategoryTotem, true, false},
        {DetailsShopItem, CategoryShop, true, true},       {DetailsSellItem, CategoryShop, true, true},
        {DetailsSellItem, CategoryItem, true, false},      {DetailsTotem, CategoryTotem, true, true},
        {DetailsEquipedTotem, CategoryTotem, false, false}, {DetailsTotem, CategoryItem, true, false},
        {DetailsNone, CategoryItem, true, false},
    };
    CMenuManager& menu = *m_game->getMenuManager();
    // Casting to a reference throws if another audio engine is installed, so the sound counts
    // below cannot silently read the wrong object.
    auto& audio = dynamic_cast<eng::HeadlessAudioEngine&>(*eng::AudioEngine::getShared());
    m_game->showMenu();
    const TsdItemData sword{5, SWORD, 1, 1};
    const TsdMonsterData chieftain{GOBLIN_CHIEFTAIN, 0, 0, 0}; // a kind not yet owned still shows
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c);
        menu.onSelectMenuCategory(c.category);
        // Without this, the sword accepted in the first row would still be in the details and make
        // the refused second row look accepted.
        menu.deselectDetails();
        m_thumbnail->deselect();
        m_thumbnail->setDetailsType(c.type);
        m_thumbnail->setSdDataToEmpty();
        if (c.filled) {
            // Both records are filled whatever the type; the type decides below which of them is
            // compared.
            m_thumbnail->setSdItemData(&sword);
            m_thumbnail->setSdMonsterData(&chieftain);
        }
        // Cleared after the setup, so that only sounds caused by the touch are counted.
        audio.clear();
        events()->dispatchTouchBegan(eng::Touch(1, THUMBNAIL_ON_SCREEN));
        events()->dispatchTouchEnded(eng::Touch(1, THUMBNAIL_ON_SCREEN));
        EXPECT_EQ(m_thumbnail->isSelected(), c.accepted);
        EXPECT_EQ(audio.getPlayed().size(), c.accepted ? 1u : 0u);
        const bool monster = c.type == DetailsTotem || c.type == DetailsEquipedTotem;
        const bool shown = monster ? menu.getSdMonsterDataOfDetails() == chieftain
                                   : menu.getSdItemDataOfDetails().uid == sword.uid;
        EXPECT_EQ(shown, c.accepted) << "the details take the record";
        if (c.accepted) {
            EXPECT_EQ(menu.getDetailsType(), c.type);
        }
    }
}

TEST_F(Thumbnail, TheSelectionSurvivesTheSameCategoryButNotAnotherNorAHiddenThumbnail)
{
    CMenuManager& menu = *m_game->getMenuManager();
    const TsdItemData sword{5, SWORD, 1, 1};
    m_thumbnail->setDetailsType(DetailsInventoryItem);
    m_thumbnail->setSdItemData(&sword);
    auto touch = [] {
        events()->dispatchTouchBegan(eng::Touch(1, THUMBNAIL_ON_SCREEN));
        events()->dispatchTouchEnded(eng::Touch(1, THUMBNAIL_ON_SCREEN));
    };
    // The category already suits an inventory item, so the closed menu is the one thing left to
    // refuse the touch.
    menu.onSelectMenuCategory(CategoryItem);
    touch();
    EXPECT_FALSE(m_thumbnail->isSelected()) << "a closed menu ignores its thumbnails";

    m_game->showMenu();
    touch();
    ASSERT_EQ(menu.getSdItemDataOfDetails().uid, sword.uid);
    menu.onSelectMenuCategory(CategoryItem);
    EXPECT_EQ(menu.getSdItemDataOfDetails().uid, sword.uid);
    menu.onSelectMenuCategory(CategoryStat);
    EXPECT_FALSE(menu.getSdItemDataOfDetails().isValid());

    // Back to a category that accepts the item, and deselected after the earlier touch, so a
    // selection found below could only come from touching the hidden thumbnail.
    menu.onSelectMenuCategory(CategoryItem);
    m_thumbnail->deselect();
    m_thumbnail->setVisible(false);
    touch();
    EXPECT_FALSE(m_thumbnail->isSelected()) << "a hidden thumbnail ignores touches";
}

} // namespace
