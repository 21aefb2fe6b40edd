// Every text of the menu's pages keeps inside its panel and clear of the other texts, buttons,
// thumbnails and pictures there, in both languages, with the widest values the pages show: a
// level-30 totem ("30 Max"), a totem not owned ("Unchecked"), the longest item names, the
// settings captions beside their buttons.
#include "support/GameHarness.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "catalogs/CItemManager.h"
#include "dev/commands/DevCommands.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "menus/CMenuManager.h"
#include "menus/LabelWithBackLayer.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CUserDataManager.h"

namespace {

constexpr MobID GOBLIN = static_cast<MobID>(0);
constexpr MobID GOBLIN_ARCHER = static_cast<MobID>(1);

/// A thing drawn on a panel, in window coordinates.
struct TPlaced {
    std::string what;
    eng::Rect rect;
};
std::ostream& operator<<(std::ostream& os, const TPlaced& placed)
{
    return os << placed.what << " " << placed.rect;
}

eng::Rect windowRect(const eng::Node& node)
{
    const eng::Rect local = node.getBoundingBox();
    const eng::Node* parent = node.getParent();
    const eng::Vec2 a = parent->convertToWorldSpace(local.origin);
    const eng::Vec2 b =
        parent->convertToWorldSpace(local.origin + eng::Vec2(local.size.width, local.size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

/// The two share more than a strip of a point: a line's box holds the font's leading above and
/// below the glyphs, so lines set tightly touch without their letters meeting.
bool overlaps(const eng::Rect& a, const eng::Rect& b)
{
    constexpr float LEADING = 1.f;
    return a.getMinX() + LEADING < b.getMaxX() && b.getMinX() + LEADING < a.getMaxX() &&
           a.getMinY() + LEADING < b.getMaxY() && b.getMinY() + LEADING < a.getMaxY();
}

bool isWritten(const eng::Label& label)
{
    return label.getString().find_first_not_of(' ') != std::string::npos;
}

/// What a node that texts keep off is, or null for a node whose children are walked.
const char* solidKind(const eng::Node& node)
{
    if (dynamic_cast<const eng::MenuItem*>(&node))
        return "a button";
    if (dynamic_cast<const ThumbnailSprite*>(&node))
        return "a thumbnail";
    if (dynamic_cast<const eng::Sprite*>(&node))
        return "a picture";
    if (dynamic_cast<const LabelWithBackLayer*>(&node))
        return "the title tag";
    return nullptr;
}

/// The visible texts of a panel, and the visible buttons, thumbnails, pictures and title tags
/// that texts must keep off (whose own texts belong to them and are not walked).
void collect(const eng::Node& node, std::vector<TPlaced>& texts, std::vector<TPlaced>& solids)
{
    for (const eng::Node* child : node.getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* label = dynamic_cast<const eng::Label*>(child)) {
            if (isWritten(*label))
                texts.push_back({"\"" + label->getString() + "\"", windowRect(*label)});
        } else if (const char* kind = solidKind(*child)) {
            solids.push_back(
                {std::string(kind) + " tagged " + std::to_string(child->getTag()), windowRect(*child)});
        } else {
            collect(*child, texts, solids);
        }
    }
}

class MenuLayout : public GameHarness, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        m_game->onChangeLanguageOfSettings(GetParam());
    }
    CMenuManager& menu() { return *m_game->getMenuManager(); }

    /// Every visible panel's texts lie inside it and on no other text or solid of the panel.
    void expectEveryTextInPlace(const std::string& page)
    {
        for (int p = 0; p < static_cast<int>(MenuPanel::Count); ++p) {
            const eng::LayerColor* panel = menu().getPanel(static_cast<MenuPanel>(p));
            if (!panel || !panel->isVisible())
                continue;
            const std::string where = page + ", panel " + std::to_string(p);
            const eng::Rect area = windowRect(*panel);
            std::vector<TPlaced> texts;
            std::vector<TPlaced> solids;
            collect(*panel, texts, solids);
            for (size_t i = 0; i < texts.size(); ++i) {
                const eng::Rect& r = texts[i].rect;
                EXPECT_TRUE(r.getMinX() >= area.getMinX() && r.getMaxX() <= area.getMaxX() &&
                            r.getMinY() >= area.getMinY() && r.getMaxY() <= area.getMaxY())
                    << where << ": " << texts[i] << " runs out of the panel " << area;
                for (size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(overlaps(r, texts[j].rect))
                        << where << ": " << texts[i] << " runs into " << texts[j];
                for (const TPlaced& solid : solids)
                    EXPECT_FALSE(overlaps(r, solid.rect))
                        << where << ": " << texts[i] << " runs into " << solid;
            }
        }
    }
};

TEST_P(MenuLayout, EveryPageKeepsItsTextsInTheirPlaces)
{
    CUserDataManager& userData = *m_game->getUserDataManager();
    ASSERT_EQ(runDevCommand(m_game, {"totem", std::to_string(GOBLIN_ARCHER), "30"}), "");
    ASSERT_EQ(runDevCommand(m_game, {"gold", "123456789"}), "");
    std::vector<TsdItemData> goods;
    for (int id = 2; id < NoItem; ++id)
        if (CItemManager::getItemData(static_cast<ItemID>(id))) {
            ASSERT_TRUE(userData.addItem(CItemManager::getNewSdItemData(static_cast<ItemID>(id))))
                << "item " << id;
            goods.push_back(CItemManager::getNewSdItemData(static_cast<ItemID>(id)));
        }
    m_game->showMenu();
    menu().setShopBuyItems(goods);
    for (const MenuTag tag : {CategoryStat, CategorySettings}) {
        menu().onSelectMenuCategory(tag);
        expectEveryTextInPlace("category " + std::to_string(tag));
    }

    menu().onSelectMenuCategory(CategoryTotem);
    for (const MobID mob : {GOBLIN_ARCHER, GOBLIN}) { // at level 30, and not owned
        menu().selectDetailsByMonsterId(mob);
        ASSERT_TRUE(menu().getDetailsWidgets().levelBlock->isVisible()) << "totem " << mob;
        expectEveryTextInPlace("totem " + std::to_string(mob));
    }

    // Every item the list shows, in the details panel of the Item page and of the shop.
    for (const MenuTag tag : {CategoryItem, CategoryShop}) {
        menu().onSelectMenuCategory(tag);
        const CMenuManager::TInventoryPage& page = menu().getItemPage();
        for (int turn = 0; turn <= page.lastPage; ++turn, menu().goRightPageOfItemInventory())
            for (const ThumbnailSprite* thumbnail : page.thumbnails) {
                if (!thumbnail->getSdItemData().isValid())
                    continue;
                menu().selectDetails(thumbnail);
                expectEveryTextInPlace("category " + std::to_string(tag) + ", item " +
                                       std::to_string(thumbnail->getSdItemData().itemID));
            }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MenuLayout, ::testing::Values(English, Korean), [](const auto& info) {
    return std::string(info.param == English ? "English" : "Korean");
});

} // namespace
