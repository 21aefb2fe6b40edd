/*
 * Turns the thumbnail the player selects into a filled-in details view and carries out the action
 * buttons offered for it. Selecting copies the thumbnail's record and type into the panel, clears
 * the other marks of the same kind, and binding then hides everything and shows what suits that
 * record. The record also decides which action tags the buttons take, and a pressed button comes
 * back through its tag to act on the stored copy. Building must come first, since binding does
 * nothing while the panel has no thumbnail. Actions that change the user data rebind the menu
 * lists before the details are shown again.
 */
#include "menus/pages/DetailsPanel.h"

#include <string>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

// The details panel: the record last touched, and the actions it offers.

namespace {

/// The action buttons' tags.
enum DetailsAction : int {
    // The values run without gaps because the captions are found by subtracting the first tag. A
    // new action needs its caption at the same place in ACTION_CAPTIONS and a new LAST_TAG in the
    // header.
    ActionEquip = 19,
    ActionUnequip = 20,
    ActionEnchant = 21,
    ActionEvolution = 22,
    ActionAbandon = 23,
    ActionBuy = 24,
    ActionSell = 25,
    ActionUse = 26,
    ActionTotemEquip = 27,
    ActionTotemUnequip = 28,
};
// Ties this private enum to the tag range published in the header, so neither can move alone.
static_assert(ActionEquip == DetailsPanel::FIRST_TAG && ActionTotemUnequip == DetailsPanel::LAST_TAG);
constexpr int FIRST_ACTION = ActionEquip;
constexpr int LAST_ACTION = ActionTotemUnequip;

/// Captions by action tag, from `FIRST_ACTION` on.
const char* const ACTION_CAPTIONS[][2] = {
    {"Equip", "착용"}, {"Un-equip", "해제"}, {"Upgrade", "강화"}, {"Evolution", "진화"}, {"Abandon", "버림"},
    {"Buy", "구입"},   {"Sell", "판매"},     {"Use", "사용"},     {"Equip", "착용"},     {"Un-equip", "해제"},
};
// Catches a missing or surplus caption: tags 19 to 28 need 28 - 19 + 1 = 10 rows. It can't catch
// captions in the wrong order.
static_assert(std::size(ACTION_CAPTIONS) == LAST_ACTION - FIRST_ACTION + 1);

const char* const BUTTON_IMAGE = "Images/menuBackground.png";
// Must agree with the size of the buttons array in TDetailsWidgets, which is indexed up to this
// count. The placeholder tags become 16, 17 and 18, below the first action, so onButton ignores
// them.
constexpr int BUTTON_COUNT = 3;
/// The tags the buttons carry before their first use.
constexpr int FIRST_UNUSED_BUTTON_TAG = 16;
constexpr float BUTTON_Y = 15.f;
constexpr float SMALL_TEXT = 11.f;
const eng::Color3B NOT_ENOUGH_CLASS_COLOR{255, 0, 0};
constexpr int MAX_MONSTER_LV = 30;

/// The stat pictures in the order of the value labels: strength, vitality, mana, defence (upper
/// row), fire, water, wind (lower row).
const char* const STAT_PICTURES[] = {
    "Images/strengthOfStat.png", "Images/constitutionOfStat.png", "Images/wisdomOfStat.png",
    "Images/deffenceOfStat.png", "Images/fireOfStat.png",         "Images/waterOfStat.png",
    "Images/woodOfStat.png",
};
constexpr int STATS_PER_ROW = 4;
// Pitches are measured between picture centres inside the stat block. Index 5 (water) falls in
// column 5 % 4 = 1 and row 5 / 4 = 1, so its centre is x = 12 + 56 = 68, y = 38 - 26 = 12, and its
// value label is placed at x = 68 + 17 = 85.
constexpr float STAT_COLUMN_PITCH = 56.f;
constexpr float STAT_ROW_PITCH = 26.f;
const eng::Vec2 FIRST_STAT_PICTURE(12.f, 38.f);
constexpr float STAT_LABEL_OFFSET = 17.f;

/// The level row of a monster: where its caption, level, caption and experience start at the
/// least, and the room kept after a text that reaches further.
constexpr float LEVEL_ROW_Y = 105.f;
constexpr float LEVEL_ROW_X[] = {60.f, 87.f, 110.f, 150.f};
constexpr float LEVEL_ROW_GAP = 4.f;

// Relies on the order of DetailsType: every value up to DetailsSellItem counts as an item, so a
// new type put before it would be treated as one too.
bool isItemType(DetailsType type)
{
    return type <= DetailsSellItem;
}
bool isMonsterType(DetailsType type)
{
    return type == DetailsEquipedTotem || type == DetailsTotem;
}

// Lets building go on past a widget that could not be made; the caller decides afterwards which of
// them the panel can't do without.
void addIfMade(eng::Node* parent, eng::Node* child)
{
    if (child)
        parent->addChild(child);
}

// The order must match STAT_PICTURES and the stat labels, or values appear beside the wrong
// picture. The index is not checked and must be 0 to 6.
std::string statValues(const TStat& stat, int index)
{
    const int values[] = {stat.strength, stat.vitality, stat.mana, stat.defence,
                          stat.fire,     stat.water,    stat.wind};
    return std::to_string(values[index]);
}

// Walks the whole subtree depth first, going into thumbnails as well, and appends to the list
// without clearing it.
void collectThumbnails(eng::Node* node, std::vector<ThumbnailSprite*>& out)
{
    for (eng::Node* child : node->getChildren()) {
        if (auto* thumbnail = dynamic_cast<ThumbnailSprite*>(child))
            out.push_back(thumbnail);
        collectThumbnails(child, out);
    }
}

/// Gives a button an action's tag and caption.
void setButtonTo(MenuItemImageFont* button, int actionTag)
{
    // The range test guards the caption lookup below. For ActionBuy the row is 24 - 19 = 5, which
    // holds "Buy".
    if (!button || actionTag < FIRST_ACTION || actionTag > LAST_ACTION)
        return;
    const auto& caption = ACTION_CAPTIONS[actionTag - FIRST_ACTION];
    button->setTag(actionTag);
    button->setString(CSettings::Loc(caption[0], caption[1]));
}

} // namespace

// --- building ---------------------------------------------------------------------------------

void DetailsPanel::init(CMenuManager* menu, ICallToScene* scene)
{
    // Comes first because the later steps and the other methods use the menu and scene kept by the
    // page.
    attach(menu, scene);
    eng::LayerColor* panel = menu->getPanel(MenuPanel::Details);
    // Without a panel every widget pointer stays null, and bind then returns at once.
    if (!panel)
        return;
    TDetailsWidgets& w = m_widgets;
    w.thumbnail = ThumbnailSprite::create(menu);
    if (w.thumbnail) {
        w.thumbnail->setPosition(30.f, 110.f);
        panel->addChild(w.thumbnail);
    }
    w.nameLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.f), eng::Vec2(60.f, 125.f));
    // Starts at the same point as the level row, (60, 105). The two share the place, so an item
    // shows this label and a monster shows the level block.
    w.classLabel =
        makeMenuLabel(" ", SMALL_TEXT, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.f), eng::Vec2(60.f, 105.f));
    addIfMade(panel, w.nameLabel);
    addIfMade(panel, w.classLabel);

    // Groups the four level texts so that they are shown and hidden as one.
    w.levelBlock = eng::Node::create();
    panel->addChild(w.levelBlock);
    const eng::Color3B levelRowColors[] = {KEY_FONT_COLOR, VALUE_FONT_COLOR, KEY_FONT_COLOR,
                                           VALUE_FONT_COLOR};
    // Points at the widget fields themselves, so the loop below fills them in place. Adding them
    // to the block is a separate loop because it reads the fields once they are set.
    eng::Label** levelRow[] = {&w.levelKeyLabel, &w.levelLabel, &w.expKeyLabel, &w.expLabel};
    for (size_t i = 0; i < std::size(levelRow); ++i)
        *levelRow[i] = makeMenuLabel(" ", SMALL_TEXT, levelRowColors[i], eng::Vec2(0.f, 0.f),
                                     eng::Vec2(LEVEL_ROW_X[i], LEVEL_ROW_Y));
    for (eng::Label* label : {w.levelKeyLabel, w.levelLabel, w.expKeyLabel, w.expLabel})
        addIfMade(w.levelBlock, label);

    w.statBlock = eng::Node::create();
    w.statBlock->setPosition(5.f, 31.f);
    panel->addChild(w.statBlock);
    for (int i = 0; i < static_cast<int>(std::size(STAT_PICTURES)); ++i) {
        const eng::Vec2 centre(FIRST_STAT_PICTURE.x +
                                   STAT_COLUMN_PITCH * static_cast<float>(i % STATS_PER_ROW),
                               FIRST_STAT_PICTURE.y - STAT_ROW_PITCH * static_cast<float>(i / STATS_PER_ROW));
        if (eng::Sprite* picture = eng::Sprite::create(STAT_PICTURES[i])) {
            picture->setPosition(centre);
            w.statBlock->addChild(picture);
        }
        // The label is made even when its picture could not be, so a missing image doesn't shift
        // the values that follow.
        w.statLabels[static_cast<size_t>(i)] = makeMenuLabel(
            " ", 12.f, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.5f), centre + eng::Vec2(STAT_LABEL_OFFSET, 0.f));
        addIfMade(w.statBlock, w.statLabels[static_cast<size_t>(i)]);
    }
    w.andStatLabel =
        makeMenuLabel(" ", SMALL_TEXT, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.f), eng::Vec2(55.f, 55.f));
    addIfMade(w.statBlock, w.andStatLabel);

    eng::Menu* buttons = eng::Menu::create();
    buttons->setPosition(0.f, 0.f);
    panel->addChild(buttons);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // The same image serves both states of the button. All three share one callback, so the
        // tag is what tells onButton which action was meant.
        MenuItemImageFont* button = MenuItemImageFont::create(BUTTON_IMAGE, BUTTON_IMAGE, buttonCallback());
        if (!button) {
            eng::Log::error(std::string("CMenuManager: a details button could not be built from ") +
                            BUTTON_IMAGE);
            // Leaves a null entry in the array; the code that goes over the buttons tests for it.
            continue;
        }
        button->setTag(FIRST_UNUSED_BUTTON_TAG + i);
        button->setString("btn" + std::to_string(i + 1));
        button->getLabel()->setFontSize(14.f);
        buttons->addChild(button);
        w.buttons[static_cast<size_t>(i)] = button;
    }
    // bindMonster and bindItem use these widgets without testing them, so all must exist before
    // binding is allowed. Stat labels, the extra stat text and buttons are tested where they are
    // used and may be missing.
    if (!w.thumbnail || !w.nameLabel || !w.classLabel || !w.levelKeyLabel || !w.levelLabel ||
        !w.expKeyLabel || !w.expLabel) {
        eng::Log::error("CMenuManager: the details panel could not be built; it stays empty");
        // The null thumbnail is the mark bind looks at to do nothing. The pointer is dropped here,
        // not the node added to the panel.
        w.thumbnail = nullptr;
        return;
    }
    hideContents();
}

// --- selection --------------------------------------------------------------------------------

void DetailsPanel::select(const ThumbnailSprite* thumbnail)
{
    // Types past DetailsTotem hold nothing the panel can show, so the current selection is left
    // alone.
    if (!thumbnail || thumbnail->getDetailsType() > DetailsTotem)
        return;
    const DetailsType type = thumbnail->getDetailsType();
    if (isMonsterType(type)) {
        const TsdMonsterData& monster = thumbnail->getSdMonsterData();
        // Monsters are compared by kind, items below by their own uid. The type must match as
        // well: the same totem touched first in the list and then in a slot switches the details
        // to the slot instead of clearing them.
        if (monster.mobID == m_monster.mobID && type == m_type) {
            deselect();
            return;
        }
        // Clears the marks of monster thumbnails alone, so a marked item keeps its mark. The
        // touched thumbnail is spared because this method doesn't set a mark itself.
        deselectTotemThumbnailsExcept(thumbnail);
        setMonster(monster, type);
    } else {
        const TsdItemData& item = thumbnail->getSdItemData();
        if (item.uid == m_item.uid && type == m_type) {
            deselect();
            return;
        }
        deselectItemThumbnailsExcept(thumbnail);
        setItem(item, type);
    }
    // Runs after the record and type are both stored, since the buttons and stats are worked out
    // from them.
    bind();
}

// Selects as a touch would, so the same toggle applies: if this item is already shown with the
// same type, the details are cleared. unequipItem therefore calls deselect first. With no match
// nothing changes.
void DetailsPanel::selectByItemUid(int uid)
{
    for (ThumbnailSprite* thumbnail : m_menu->getItemPage().thumbnails)
        if (thumbnail && thumbnail->getSdItemData().isValid() && thumbnail->getSdItemData().uid == uid) {
            // The mark is set here because the panel's own select clears the others but doesn't
            // mark the one it is given.
            thumbnail->select();
            select(thumbnail);
            return;
        }
}

void DetailsPanel::selectByMonsterId(MobID mob)
{
    // Unlike the item search, this doesn't ask for a valid record, so a kind that is not yet owned
    // can be found too.
    for (ThumbnailSprite* thumbnail : m_menu->getTotemPage().thumbnails)
        if (thumbnail && thumbnail->getSdMonsterData().mobID == mob) {
            thumbnail->select();
            select(thumbnail);
            return;
        }
}

void DetailsPanel::deselect()
{
    deselectItemThumbnailsExcept(nullptr);
    deselectTotemThumbnailsExcept(nullptr);
    // The sweeps above go by type and pass over a thumbnail that is neither item nor monster, so
    // the panel's own is cleared by name.
    if (m_widgets.thumbnail)
        m_widgets.thumbnail->deselect();
    // The records must be emptied before bind, or it would draw the old one again.
    setToEmpty();
    bind();
}

std::vector<ThumbnailSprite*> DetailsPanel::getAllThumbnails() const
{
    std::vector<ThumbnailSprite*> thumbnails;
    // Starts from the contents area shared by the pages, so marks are cleared across the whole
    // menu. Without a menu or contents area the list is empty.
    if (eng::Node* contents = m_menu ? m_menu->getContentsArea() : nullptr)
        collectThumbnails(contents, thumbnails);
    return thumbnails;
}

void DetailsPanel::deselectItemThumbnailsExcept(const ThumbnailSprite* keep) const
{
    for (ThumbnailSprite* thumbnail : getAllThumbnails())
        if (thumbnail != keep && isItemType(thumbnail->getDetailsType()))
            thumbnail->deselect();
}

void DetailsPanel::deselectTotemThumbnailsExcept(const ThumbnailSprite* keep) const
{
    for (ThumbnailSprite* thumbnail : getAllThumbnails())
        if (thumbnail != keep && isMonsterType(thumbnail->getDetailsType()))
            thumbnail->deselect();
}

void DetailsPanel::setToEmpty()
{
    // Both records are reset, as selecting one kind leaves the record of the other kind in place.
    m_item = TsdItemData();
    m_monster = TsdMonsterData();
}

void DetailsPanel::setItem(const TsdItemData& item, DetailsType type)
{
    m_item = item;
    m_type = type;
}

void DetailsPanel::setMonster(const TsdMonsterData& monster, DetailsType type)
{
    m_monster = monster;
    m_type = type;
}

// --- binding ----------------------------------------------------------------------------------

void DetailsPanel::bind()
{
    if (!m_widgets.thumbnail)
        return;
    // Everything is hidden first and the steps below show just what applies. updateStats and
    // updateButtons count on this: they leave the stat block or the buttons untouched when there
    // is nothing to show.
    hideContents();
    // Set before the early return so the panel's own thumbnail follows the type and is sorted
    // rightly when marks are cleared by kind.
    m_widgets.thumbnail->setDetailsType(m_type);
    if (m_type > DetailsTotem)
        return;
    if (isMonsterType(m_type))
        bindMonster();
    else
        bindItem();
}

void DetailsPanel::bindMonster()
{
    // Looked up by kind and not by ownership, so a monster not yet owned still shows its picture
    // and name.
    const TMobData* mob = CMobDataManager::getMobData(m_monster.mobID);
    if (!mob)
        return;
    TDetailsWidgets& w = m_widgets;
    w.thumbnail->setSdMonsterData(&m_monster);
    w.thumbnail->setVisible(true);
    w.nameLabel->setString(CSettings::Loc(mob->nameEN, mob->nameKR));
    w.nameLabel->setVisible(true);
    w.levelBlock->setVisible(true);
    if (m_monster.isValid()) {
        // At the top level there is no next step, so the goal is shown as 0. Level 12 with 40 of
        // 100 experience reads "12" and "40/100"; level 30 with 40 experience reads "30 Max" and
        // "40/0".
        const bool max = m_monster.lv >= MAX_MONSTER_LV;
        w.levelKeyLabel->setString(CSettings::Loc("Lv:", "레벨:"));
        w.levelLabel->setString(std::to_string(m_monster.lv) + (max ? " Max" : ""));
        w.expKeyLabel->setString(CSettings::Loc("Exp:", "경험치:"));
        w.expLabel->setString(std::to_string(m_monster.exp) + "/" +
                              std::to_string(max ? 0 : m_monster.nextExp));
    } else {
        // The labels are overwritten with blanks because the level block is visible and they would
        // otherwise keep the previous monster's texts.
        w.levelKeyLabel->setString(CSettings::Loc("Unchecked", "미확인"));
        w.levelLabel->setString(" ");
        w.expKeyLabel->setString(" ");
        w.expLabel->setString(" ");
    }
    // "30 Max" and the Korean captions run past the next text's place: that text moves on.
    flowRow({w.levelKeyLabel, w.levelLabel, w.expKeyLabel, w.expLabel}, LEVEL_ROW_X, LEVEL_ROW_GAP);
    updateButtons();
    updateStats();
}

void DetailsPanel::bindItem()
{
    const TItemData* item = CItemManager::getItemData(m_item.itemID);
    // An emptied record or one unknown to the catalog ends here with the panel still hidden, which
    // is how deselect clears an item from view.
    if (!m_item.isValid() || !item)
        return;
    TDetailsWidgets& w = m_widgets;
    w.thumbnail->setSdItemData(&m_item);
    w.thumbnail->setVisible(true);
    w.nameLabel->setString(CItemManager::getNameWithVar(&m_item));
    w.nameLabel->setVisible(true);
    if (isEquipableItemType(item->type)) {
        std::string text =
            CSettings::Loc("classRequired: ", "필요 클래스: ") + std::to_string(item->lvRequired);
        if (CItemManager::isEvolutionable(item->itemID))
            text += CSettings::Loc("         (Evolvable)", "         (진화 가능)");
        const CUserDataManager* userData = m_scene->getUserDataManager();
        // Missing user data counts as too low a class level, so the requirement is drawn in red.
        const bool enoughClass = userData && userData->getClassLv() >= item->lvRequired;
        w.classLabel->setString(text);
        w.classLabel->setTextColor(opaqueColor(enoughClass ? VALUE_FONT_COLOR : NOT_ENOUGH_CLASS_COLOR));
        w.classLabel->setVisible(true);
    }
    updateButtons();
    updateStats();
}

void DetailsPanel::updateStats()
{
    if (isMonsterType(m_type)) {
        m_widgets.statBlock->setVisible(true);
        // A monster kind not yet owned has no level to compute stats from, so question marks stand
        // in their place.
        if (m_monster.isValid())
            setStats(CMobDataManager::getStatWithLevel(&m_monster));
        else
            setStatsToUnchecked();
        return;
    }
    // Items that can't be equipped have no stats to show; their stat block stays hidden from
    // hideContents.
    if (m_type <= DetailsSellItem && isEquipableItemType(CItemManager::getItemType(m_item.itemID))) {
        m_widgets.statBlock->setVisible(true);
        setStats(CItemManager::getStatWithEnchant(&m_item));
    }
}

void DetailsPanel::setStats(const TStat& stat)
{
    // The label index is also the index of the stat, in the order fixed by statValues.
    for (size_t i = 0; i < m_widgets.statLabels.size(); ++i)
        if (m_widgets.statLabels[i])
            m_widgets.statLabels[i]->setString(statValues(stat, static_cast<int>(i)));
    if (m_widgets.andStatLabel)
        m_widgets.andStatLabel->setString(stat.getAndStatString());
}

void DetailsPanel::setStatsToUnchecked()
{
    for (eng::Label* label : m_widgets.statLabels)
        if (label)
            label->setString("?");
    if (m_widgets.andStatLabel)
        m_widgets.andStatLabel->setString(" ");
}

void DetailsPanel::hideContents()
{
    TDetailsWidgets& w = m_widgets;
    // The list type is spelled out because the widgets have different pointer types and share only
    // the node base. The labels inside the two blocks are not hidden one by one; their block
    // stands for them.
    for (eng::Node* node :
         std::initializer_list<eng::Node*>{w.thumbnail, w.nameLabel, w.classLabel, w.levelBlock, w.statBlock})
        if (node)
            node->setVisible(false);
    for (MenuItemImageFont* button : w.buttons)
        if (button)
            button->setVisible(false);
}

// --- buttons ----------------------------------------------------------------------------------

std::vector<int> DetailsPanel::getActions() const
{
    const CUserDataManager* userData = getUserData();
    if (!userData)
        return {};
    switch (m_type) {
    case DetailsInventoryItem: {
        const ItemID id = m_item.itemID;
        if (isEquipableItemType(CItemManager::getItemType(id))) {
            // A worn item is also reached from the inventory, and then offers the same actions as
            // from its slot. Equip and Abandon are therefore left to items not worn.
            if (userData->isEquipedItem(m_item))
                return getEquipedItemActions();
            return {ActionEquip, ActionAbandon};
        }
        const bool usable = CItemManager::isUsableItem(id);
        if (CItemManager::isAbandableItem(id))
            return usable ? std::vector<int>{ActionUse} : std::vector<int>{};
        return usable ? std::vector<int>{ActionUse, ActionAbandon} : std::vector<int>{ActionAbandon};
    }
    case DetailsEquipedItem:
        return getEquipedItemActions();
    case DetailsShopItem:
        return {ActionBuy};
    case DetailsSellItem:
        return {ActionSell};
    case DetailsTotem:
        // Asked before validity, so an equipped totem offers removal and just an owned, unequipped
        // one offers Equip. A kind not yet owned gets no button.
        if (userData->isEquipedMonster(m_monster))
            return {ActionTotemUnequip};
        return m_monster.isValid() ? std::vector<int>{ActionTotemEquip} : std::vector<int>{};
    case DetailsEquipedTotem:
        return {ActionTotemUnequip};
    default:
        return {};
    }
}

std::vector<int> DetailsPanel::getEquipedItemActions() const
{
    // Evolution takes the place of enchanting once this particular item can evolve, so the two are
    // not offered together. The test takes the whole record, whereas the note in bindItem asks by
    // item id.
    return {ActionUnequip, CItemManager::isEvolutionable(&m_item) ? ActionEvolution : ActionEnchant};
}

void DetailsPanel::updateButtons()
{
    const std::vector<int> actions = getActions();
    // Bounded by both sizes, so a longer action list would not run past the buttons.
    for (size_t i = 0; i < actions.size() && i < m_widgets.buttons.size(); ++i)
        setButtonTo(m_widgets.buttons[i], actions[i]);
    showAndRepositionButtons(static_cast<int>(actions.size()));
}

void DetailsPanel::showAndRepositionButtons(int count)
{
    // Rows are centred on x = 125 with 80 between neighbours: one button at 125, two at 85 and
    // 165, three at 45, 125 and 205. The row is picked with count - 1.
    static const float ROWS[BUTTON_COUNT][BUTTON_COUNT] = {{125.f}, {85.f, 165.f}, {45.f, 125.f, 205.f}};
    // The range keeps the row index inside the table. With a count of 0 the buttons stay hidden,
    // as hideContents left them.
    if (count < 1 || count > BUTTON_COUNT)
        return;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        MenuItemImageFont* button = m_widgets.buttons[static_cast<size_t>(i)];
        if (!button)
            continue;
        button->setVisible(i < count);
        if (i < count)
            button->setPosition(ROWS[count - 1][i], BUTTON_Y);
    }
}

// --- actions ----------------------------------------------------------------------------------

void DetailsPanel::onButton(int tag)
{
    const TItemData* item = CItemManager::getItemData(m_item.itemID);
    // True only when a catalog record was found, so the evolution case can read the item after
    // testing this alone.
    const bool equipable = item && isEquipableItemType(item->type);
    switch (tag) {
    case ActionEquip:
        equipItem();
        break;
    case ActionUnequip:
        unequipItem();
        break;
    case ActionEnchant:
        // Every piece of equipment can be enchanted; the catalog has no kind that refuses it.
        if (equipable)
            CPopupManager::showEnchantItem(m_item);
        break;
    case ActionEvolution:
        if (!equipable)
            break;
        if (item->evolution == NoItem)
            CPopupManager::showInfoOfNotEvolutionable();
        else
            CPopupManager::showEvolutionItem(m_item);
        break;
    case ActionAbandon:
        // Passes no record, unlike the other item popups. abandonItem works on m_item, so the
        // selection has to stay until it is called.
        CPopupManager::showAbandonItem();
        break;
    case ActionBuy:
        CPopupManager::showBuyItem(m_item);
        break;
    case ActionSell:
        sellItem();
        break;
    case ActionUse:
        tryToUseItem();
        break;
    case ActionTotemEquip: {
        const TMobData* mob = CMobDataManager::getMobData(m_monster.mobID);
        // A kind without a catalog record is answered like one that can't be equipped.
        if (mob && mob->isEquipable)
            CPopupManager::showSelectSlotOfEquipMonster();
        else
            CPopupManager::showInfoOfNotEquipableMonster();
        break;
    }
    case ActionTotemUnequip:
        unequipMonster();
        break;
    default:
        break;
    }
}

void DetailsPanel::equipItem()
{
    CUserDataManager* userData = m_scene->getUserDataManager();
    if (!userData)
        return;
    // The level is tested before anything changes, so a refusal leaves the user data and the lists
    // as they were.
    if (userData->getClassLv() < CItemManager::getLvRequired(m_item.itemID)) {
        CPopupManager::showInfoOfShortageClassLvForEquipItem();
        return;
    }
    userData->equipItem(m_item);
    m_menu->bindItemContetns();
    // The selection is kept. For a record chosen in the inventory, binding again asks whether it
    // is worn, and its buttons change from Equip and Abandon to Un-equip and Upgrade or Evolution.
    bind();
    m_scene->onChangedItemEquiped();
}

void DetailsPanel::unequipItem()
{
    CUserDataManager* userData = m_scene->getUserDataManager();
    if (!userData)
        return;
    // A copy is needed because deselect empties m_item before the uid is used for the search.
    const TsdItemData item = m_item;
    userData->unequipItem(item);
    m_menu->bindItemContetns();
    // Clearing first keeps selectByItemUid from taking the item for a second touch and closing the
    // details. The new selection takes its type from the thumbnail found, which matters when the
    // item was chosen in an equipment slot.
    deselect();
    selectByItemUid(item.uid);
    m_scene->onChangedItemEquiped();
}

void DetailsPanel::unequipMonster()
{
    CUserDataManager* userData = m_scene->getUserDataManager();
    if (!userData)
        return;
    // Copied for the same reason as in unequipItem: deselect resets m_monster before its kind is
    // searched for.
    const TsdMonsterData totem = m_monster;
    userData->unequipMonster(totem);
    m_menu->bindTotemContetns();
    deselect();
    selectByMonsterId(totem.mobID);
    m_scene->onChangedMonsterEquiped();
}

void DetailsPanel::sellItem()
{
    const CUserDataManager* userData = m_scene->getUserDataManager();
    // The catalog's refusal comes first, so a worn item that can't be sold at all gives that
    // reason and not the one about being equipped.
    if (!CItemManager::isSellableItem(m_item.itemID))
        CPopupManager::showInfoOfNotSellableBecauseItemData();
    else if (userData && userData->isEquipedItem(m_item))
        CPopupManager::showInfoOfNotSellableBecauseEquiped();
    else
        CPopupManager::showSellItem(m_item);
}

void DetailsPanel::tryToUseItem()
{
    if (m_item.itemID == ItemReturnStone)
        CPopupManager::showUseItemReturnStone();
}

void DetailsPanel::abandonItem()
{
    CUserDataManager* userData = getUserData();
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!userData || !m_item.isValid())
        return;
    const TsdItemData item = m_item;
    // The item leaves the user data before it is dropped at the hero's position. The lists are
    // rebound after that, and the details are cleared last, since the item is no longer there to
    // show.
    userData->removeItem(item.uid);
    if (hero)
        m_scene->addDropedItem(item, hero->getCoordPosition());
    m_menu->bindItemContetns();
    deselect();
}
