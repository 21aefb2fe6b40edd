/*
 * Fills the details panel of the menu and carries out the actions it offers. A chosen thumbnail's
 * record is copied into `m_detailsItem` or `m_detailsMonster`, and `m_detailsType` decides which
 * of the two is shown. `bindDetailsContents` then hides everything and shows again only what that
 * record needs: picture, texts, stats and up to three buttons. The buttons have no fixed meaning:
 * each bind gives them an action tag, and `onDetailsButton` acts on that tag with the current
 * record. `initDetails` has to run first, and a null `m_details.thumbnail` marks a panel that was
 * not built and makes binding do nothing. Actions that change the user's data rebind the list
 * before they restore or clear the selection, then most of them tell the scene.
 */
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
    // The values must stay consecutive: a tag is turned into a caption index by subtracting
    // `FIRST_ACTION`, and `onDetailsButton` claims the whole range from 19 to 28.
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
constexpr int FIRST_ACTION = ActionEquip;
constexpr int LAST_ACTION = ActionTotemUnequip;

/// Captions by action tag, from `FIRST_ACTION` on.
const char* const ACTION_CAPTIONS[][2] = {
    {"Equip", "착용"}, {"Un-equip", "해제"}, {"Upgrade", "강화"}, {"Evolution", "진화"}, {"Abandon", "버림"},
    {"Buy", "구입"},   {"Sell", "판매"},     {"Use", "사용"},     {"Equip", "착용"},     {"Un-equip", "해제"},
};
// An action added at the end without a caption would index past the table; with tags 19 to 28 the
// table needs 28 - 19 + 1 = 10 rows. The order of the rows is not checked here.
static_assert(std::size(ACTION_CAPTIONS) == LAST_ACTION - FIRST_ACTION + 1);

const char* const BUTTON_IMAGE = "Images/menuBackground.png";
constexpr int BUTTON_COUNT = 3;
/// The tags the buttons carry before their first use.
constexpr int FIRST_UNUSED_BUTTON_TAG = 16;
constexpr float BUTTON_Y = 15.f;
constexpr float SMALL_TEXT = 11.f;
const eng::Color3B NOT_ENOUGH_CLASS_COLOR{255, 0, 0};
// From this level on the level text gets " Max" and the experience needed for the next level is
// shown as 0.
constexpr int MAX_MONSTER_LV = 30;

/// The stat pictures in the order of the value labels: strength, vitality, mana, defence (upper
/// row), fire, water, wind (lower row).
const char* const STAT_PICTURES[] = {
    "Images/strengthOfStat.png", "Images/constitutionOfStat.png", "Images/wisdomOfStat.png",
    "Images/deffenceOfStat.png", "Images/fireOfStat.png",         "Images/waterOfStat.png",
    "Images/woodOfStat.png",
};
constexpr int STATS_PER_ROW = 4;
constexpr float STAT_COLUMN_PITCH = 56.f;
constexpr float STAT_ROW_PITCH = 26.f;
const eng::Vec2 FIRST_STAT_PICTURE(12.f, 38.f);
constexpr float STAT_LABEL_OFFSET = 17.f;

/// The level row of a monster: where its caption, level, caption and experience start at the
/// least, and the room kept after a text that reaches further.
constexpr float LEVEL_ROW_Y = 105.f;
constexpr float LEVEL_ROW_X[] = {60.f, 87.f, 110.f, 150.f};
constexpr float LEVEL_ROW_GAP = 4.f;

// Tells which record is live: the monster for the two totem types, the item for the others. The
// other record may still hold an older selection.
bool isMonsterType(DetailsType type)
{
    return type == DetailsEquipedTotem || type == DetailsTotem;
}

void addIfMade(eng::Node* parent, eng::Node* child)
{
    if (child)
        parent->addChild(child);
}

// The order here must match `STAT_PICTURES`, since picture and value share one index; index 4 is
// the fire picture and `stat.fire`. The index is not checked and must lie within 0 to 6.
std::string statValues(const TStat& stat, int index)
{
    const int values[] = {stat.strength, stat.vitality, stat.mana, stat.defence,
                          stat.fire,     stat.water,    stat.wind};
    return std::to_string(values[index]);
}

} // namespace

// --- building ---------------------------------------------------------------------------------

void CMenuManager::initDetails()
{
    // Without the panel the widgets keep their null pointers, so later binds return at once.
    eng::LayerColor* panel = getPanel(MenuPanel::Details);
    if (!panel)
        return;
    TDetailsWidgets& w = m_details;
    w.thumbnail = ThumbnailSprite::create(this);
    if (w.thumbnail) {
        w.thumbnail->setPosition(30.f, 110.f);
        panel->addChild(w.thumbnail);
    }
    w.nameLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.f), eng::Vec2(60.f, 125.f));
    w.classLabel =
        makeMenuLabel(" ", SMALL_TEXT, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.f), eng::Vec2(60.f, 105.f));
    addIfMade(panel, w.nameLabel);
    addIfMade(panel, w.classLabel);

    w.levelBlock = eng::Node::create();
    panel->addChild(w.levelBlock);
    const eng::Color3B levelRowColors[] = {KEY_FONT_COLOR, VALUE_FONT_COLOR, KEY_FONT_COLOR,
                                           VALUE_FONT_COLOR};
    // Pointers to the widget fields, so that one loop can create the four labels and store each in
    // its own field. The next loop reads the fields afterwards, when they are filled.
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
        // Four pictures to a row, the rest one row down. Index 5 is column 1, row 1: x = 12 + 56 =
        // 68, y = 38 - 26 = 12, and its value label starts 17 further right at x = 85. These are
        // positions inside the stat block, which itself sits at (5, 31).
        const eng::Vec2 centre(FIRST_STAT_PICTURE.x +
                                   STAT_COLUMN_PITCH * static_cast<float>(i % STATS_PER_ROW),
                               FIRST_STAT_PICTURE.y - STAT_ROW_PITCH * static_cast<float>(i / STATS_PER_ROW));
        if (eng::Sprite* picture = eng::Sprite::create(STAT_PICTURES[i])) {
            picture->setPosition(centre);
            w.statBlock->addChild(picture);
        }
        w.statLabels[static_cast<size_t>(i)] = makeMenuLabel(
            " ", 12.f, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.5f), centre + eng::Vec2(STAT_LABEL_OFFSET, 0.f));
        addIfMade(w.statBlock, w.statLabels[static_cast<size_t>(i)]);
    }
    w.andStatLabel =
        makeMenuLabel(" ", SMALL_TEXT, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.f), eng::Vec2(55.f, 55.f));
    addIfMade(w.statBlock, w.andStatLabel);

    eng::Menu* buttons = eng::Menu::create();
    // With the menu at the panel's origin, the button positions set later are plain panel
    // coordinates.
    buttons->setPosition(0.f, 0.f);
    panel->addChild(buttons);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        MenuItemImageFont* button = MenuItemImageFont::create(
            BUTTON_IMAGE, BUTTON_IMAGE, [this](eng::MenuItem* sender) { menuCallback(sender); });
        if (!button) {
            eng::Log::error(std::string("CMenuManager: a details button could not be built from ") +
                            BUTTON_IMAGE);
            // A missing button leaves its slot null; the code that hides, labels and places the
            // buttons skips such slots.
            continue;
        }
        // Tags 16, 17 and 18 lie below `FIRST_ACTION`, so `onDetailsButton` ignores a button that
        // has not been given an action yet.
        button->setTag(FIRST_UNUSED_BUTTON_TAG + i);
        button->setString("btn" + std::to_string(i + 1));
        button->getLabel()->setFontSize(14.f);
        buttons->addChild(button);
        w.buttons[static_cast<size_t>(i)] = button;
    }
    // The widgets tested here are used without null checks when a record is bound, so one missing
    // makes the whole panel unusable. Stat labels and buttons are checked at each use and may be
    // missing.
    if (!w.thumbnail || !w.nameLabel || !w.classLabel || !w.levelKeyLabel || !w.levelLabel ||
        !w.expKeyLabel || !w.expLabel) {
        eng::Log::error("CMenuManager: the details panel could not be built; it stays empty");
        // Clearing this pointer is the signal `bindDetailsContents` looks for; the labels that
        // were made are not touched again by a bind.
        w.thumbnail = nullptr;
        return;
    }
    hideDetailContents();
}

// --- selection --------------------------------------------------------------------------------

void CMenuManager::selectDetails(const ThumbnailSprite* thumbnail)
{
    // Types beyond `DetailsTotem` have no details to show. The test relies on the order of the
    // enum, as the one in `bindDetailsContents` does.
    if (!thumbnail || thumbnail->getDetailsType() > DetailsTotem)
        return;
    const DetailsType type = thumbnail->getDetailsType();
    if (isMonsterType(type)) {
        const TsdMonsterData& monster = thumbnail->getSdMonsterData();
        // Both the kind and the type must match to count as a second touch. The same totem touched
        // in its slot and then in the list is a new selection, with its own buttons, and does not
        // clear the panel.
        if (monster.mobID == m_detailsMonster.mobID && type == m_detailsType) {
            deselectDetails();
            return;
        }
        deselectTotemThumbnailExcept(thumbnail);
        setDetailsBySdMonsterData(monster, type);
    } else {
        const TsdItemData& item = thumbnail->getSdItemData();
        // The type is compared too because selecting a totem leaves the old item record in place.
        // Item uid 7, then a totem, then item 7 again must show the item, not clear the panel.
        if (item.uid == m_detailsItem.uid && type == m_detailsType) {
            deselectDetails();
            return;
        }
        deselectItemThumbnailExcept(thumbnail);
        setDetailsBySdItemData(item, type);
    }
    // The record and type are stored before this call, as binding reads only those members and not
    // the touched thumbnail.
    bindDetailsContents();
}

void CMenuManager::selectDetailsByItemUid(int uid)
{
    // Only the thumbnails of the current page are searched, so the item list must be bound first.
    // If the uid is already shown with the same type, `selectDetails` takes this for a second
    // touch and clears it; callers that want it shown call `deselectDetails` beforehand.
    for (ThumbnailSprite* thumbnail : m_itemPage.thumbnails)
        if (thumbnail && thumbnail->getSdItemData().isValid() && thumbnail->getSdItemData().uid == uid) {
            thumbnail->select();
            selectDetails(thumbnail);
            return;
        }
}

void CMenuManager::selectDetailsByMonsterId(MobID mob)
{
    // Unlike the item search this does not ask for a valid record, because a totem with an invalid
    // record can still be shown, as "Unchecked". The first match wins.
    for (ThumbnailSprite* thumbnail : m_totemPage.thumbnails)
        if (thumbnail && thumbnail->getSdMonsterData().mobID == mob) {
            thumbnail->select();
            selectDetails(thumbnail);
            return;
        }
}

void CMenuManager::deselectDetails()
{
    deselectItemThumbnailAll();
    deselectTotemThumbnailAll();
    if (m_details.thumbnail)
        m_details.thumbnail->deselect();
    // The records must be emptied before the bind, or the old one would be drawn again.
    // `m_detailsType` is left alone, so the bind still takes the branch of the last selection and
    // finds an empty record there.
    setDetailsToEmpty();
    bindDetailsContents();
}

void CMenuManager::setDetailsToEmpty()
{
    m_detailsItem = TsdItemData();
    m_detailsMonster = TsdMonsterData();
}

void CMenuManager::setDetailsBySdItemData(const TsdItemData& item, DetailsType type)
{
    m_detailsItem = item;
    m_detailsType = type;
}

void CMenuManager::setDetailsBySdMonsterData(const TsdMonsterData& monster, DetailsType type)
{
    m_detailsMonster = monster;
    m_detailsType = type;
}

// --- binding ----------------------------------------------------------------------------------

void CMenuManager::bindDetailsContents()
{
    if (!m_details.thumbnail)
        return;
    // Everything is hidden first, so a bind that stops early, on an empty record or an unknown id,
    // leaves a blank panel and not parts of the previous record.
    hideDetailContents();
    m_details.thumbnail->setDetailsType(m_detailsType);
    if (m_detailsType > DetailsTotem)
        return;
    if (isMonsterType(m_detailsType))
        bindMonsterDetails();
    else
        bindItemDetails();
}

void CMenuManager::bindMonsterDetails()
{
    // The name comes from the catalog, so a kind without an entry there shows nothing at all.
    const TMobData* mob = CMobDataManager::getMobData(m_detailsMonster.mobID);
    if (!mob)
        return;
    TDetailsWidgets& w = m_details;
    w.thumbnail->setSdMonsterData(&m_detailsMonster);
    w.thumbnail->setVisible(true);
    w.nameLabel->setString(CSettings::Loc(mob->nameEN, mob->nameKR));
    w.nameLabel->setVisible(true);
    w.levelBlock->setVisible(true);
    // An invalid record still shows its name and picture, but "Unchecked" takes the place of the
    // level. The other three texts are set to a blank so that nothing of the previous monster
    // remains in the row.
    if (m_detailsMonster.isValid()) {
        const bool max = m_detailsMonster.lv >= MAX_MONSTER_LV;
        w.levelKeyLabel->setString(CSettings::Loc("Lv:", "레벨:"));
        w.levelLabel->setString(std::to_string(m_detailsMonster.lv) + (max ? " Max" : ""));
        w.expKeyLabel->setString(CSettings::Loc("Exp:", "경험치:"));
        // At level 30 the needed experience is replaced by 0, so 1200 points read "1200/0"; below
        // that the record's own `nextExp` follows the slash.
        w.expLabel->setString(std::to_string(m_detailsMonster.exp) + "/" +
                              std::to_string(max ? 0 : m_detailsMonster.nextExp));
    } else {
        w.levelKeyLabel->setString(CSettings::Loc("Unchecked", "미확인"));
        w.levelLabel->setString(" ");
        w.expKeyLabel->setString(" ");
        w.expLabel->setString(" ");
    }
    // "30 Max" and the Korean captions run past the next text's place: that text moves on.
    flowRow({w.levelKeyLabel, w.levelLabel, w.expKeyLabel, w.expLabel}, LEVEL_ROW_X, LEVEL_ROW_GAP);
    updateDetailsButtons();
    updateStatOfDetails();
}

void CMenuManager::bindItemDetails()
{
    const TItemData* item = CItemManager::getItemData(m_detailsItem.itemID);
    // The cleared record ends here after a deselect, with the panel already hidden.
    if (!m_detailsItem.isValid() || !item)
        return;
    TDetailsWidgets& w = m_details;
    w.thumbnail->setSdItemData(&m_detailsItem);
    w.thumbnail->setVisible(true);
    w.nameLabel->setString(CItemManager::getNameWithVar(&m_detailsItem));
    w.nameLabel->setVisible(true);
    // Only equipment has a class requirement; for other items the label stays hidden from the
    // start of the bind.
    if (isEquipableItemType(item->type)) {
        std::string text =
            CSettings::Loc("classRequired: ", "필요 클래스: ") + std::to_string(item->lvRequired);
        if (CItemManager::isEvolutionable(item->itemID))
            text += CSettings::Loc("         (Evolvable)", "         (진화 가능)");
        const CUserDataManager* userData = m_scene->getUserDataManager();
        // Missing user data counts as not enough. With a requirement of 3, class 2 gives red text
        // and class 3 the normal colour. `equipDetailsItem` compares the same way, so the colour
        // tells in advance whether equipping will be refused.
        const bool enoughClass = userData && userData->getClassLv() >= item->lvRequired;
        w.classLabel->setString(text);
        w.classLabel->setTextColor(opaqueColor(enoughClass ? VALUE_FONT_COLOR : NOT_ENOUGH_CLASS_COLOR));
        w.classLabel->setVisible(true);
    }
    updateDetailsButtons();
    updateStatOfDetails();
}

void CMenuManager::updateStatOfDetails()
{
    if (isMonsterType(m_detailsType)) {
        m_details.statBlock->setVisible(true);
        // A monster's stats depend on its level, so a record that is not valid gets question marks
        // in place of numbers.
        if (m_detailsMonster.isValid())
            setDetailStats(CMobDataManager::getStatWithLevel(&m_detailsMonster));
        else
            setDetailStatsToUnchecked();
        return;
    }
    // Items that cannot be equipped have no stats to show, and their stat block stays hidden from
    // the start of the bind.
    if (m_detailsType <= DetailsSellItem &&
        isEquipableItemType(CItemManager::getItemType(m_detailsItem.itemID))) {
        m_details.statBlock->setVisible(true);
        setDetailStats(CItemManager::getStatWithEnchant(&m_detailsItem));
    }
}

void CMenuManager::setDetailStats(const TStat& stat)
{
    // The label index is passed on to `statValues`, so there may be no more labels than the seven
    // values it knows.
    for (size_t i = 0; i < m_details.statLabels.size(); ++i)
        if (m_details.statLabels[i])
            m_details.statLabels[i]->setString(statValues(stat, static_cast<int>(i)));
    if (m_details.andStatLabel)
        m_details.andStatLabel->setString(stat.getAndStatString());
}

void CMenuManager::setDetailStatsToUnchecked()
{
    for (eng::Label* label : m_details.statLabels)
        if (label)
            label->setString("?");
    if (m_details.andStatLabel)
        m_details.andStatLabel->setString(" ");
}

void CMenuManager::hideDetailContents()
{
    // Run at the end of building and at the start of each bind. The level and stat texts need no
    // entry of their own, since they are children of the two blocks hidden here.
    TDetailsWidgets& w = m_details;
    for (eng::Node* node :
         std::initializer_list<eng::Node*>{w.thumbnail, w.nameLabel, w.classLabel, w.levelBlock, w.statBlock})
        if (node)
            node->setVisible(false);
    for (MenuItemImageFont* button : w.buttons)
        if (button)
            button->setVisible(false);
}

// --- buttons ----------------------------------------------------------------------------------

std::vector<int> CMenuManager::getDetailsActions() const
{
    // The order of the returned tags is the order of the buttons from left to right. Without a
    // scene or user data the list is empty and no button is shown.
    const CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    if (!userData)
        return {};
    switch (m_detailsType) {
    case DetailsInventoryItem: {
        const ItemID id = m_detailsItem.itemID;
        if (isEquipableItemType(CItemManager::getItemType(id))) {
            // The inventory list can also hold an item that is being worn, so the user data is
            // asked; such an item gets the same actions as in its equipment slot.
            if (userData->isEquipedItem(m_detailsItem))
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
        // An equipped totem offers only its removal, even when picked from the list. One that is
        // not equipped needs a valid record, so an "Unchecked" totem has no button.
        if (userData->isEquipedMonster(m_detailsMonster))
            return {ActionTotemUnequip};
        return m_detailsMonster.isValid() ? std::vector<int>{ActionTotemEquip} : std::vector<int>{};
    case DetailsEquipedTotem:
        return {ActionTotemUnequip};
    default:
        return {};
    }
}

std::vector<int> CMenuManager::getEquipedItemActions() const
{
    // The second button is either evolution or upgrade, not both. The question is put with the
    // whole record, whereas the class label asks by `itemID` alone.
    return {ActionUnequip, CItemManager::isEvolutionable(&m_detailsItem) ? ActionEvolution : ActionEnchant};
}

void CMenuManager::updateDetailsButtons()
{
    const std::vector<int> actions = getDetailsActions();
    // Tags and captions are set before the buttons are shown. The loop stops at the shorter of the
    // two lists, so a surplus action would not write past the button array.
    for (size_t i = 0; i < actions.size() && i < m_details.buttons.size(); ++i)
        setDetailButtonTo(m_details.buttons[i], actions[i]);
    showAndRepositionOfButtonsOfDetails(static_cast<int>(actions.size()));
}

void CMenuManager::setDetailButtonTo(MenuItemImageFont* button, int actionTag)
{
    if (!button || actionTag < FIRST_ACTION || actionTag > LAST_ACTION)
        return;
    // Tag 25, for example, takes row 25 - 19 = 6, the captions for selling.
    const auto& caption = ACTION_CAPTIONS[actionTag - FIRST_ACTION];
    button->setTag(actionTag);
    button->setString(CSettings::Loc(caption[0], caption[1]));
}

void CMenuManager::showAndRepositionOfButtonsOfDetails(int count)
{
    // Row `count - 1` holds the x positions, 80 apart and centred on 125: two buttons stand at 85
    // and 165. The places left out in a row are zero and are not read.
    static const float ROWS[BUTTON_COUNT][BUTTON_COUNT] = {{125.f}, {85.f, 165.f}, {45.f, 125.f, 205.f}};
    // With no action nothing is done here, which is right only because the bind has already hidden
    // the buttons.
    if (count < 1 || count > BUTTON_COUNT)
        return;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        MenuItemImageFont* button = m_details.buttons[static_cast<size_t>(i)];
        if (!button)
            continue;
        button->setVisible(i < count);
        if (i < count)
            button->setPosition(ROWS[count - 1][i], BUTTON_Y);
    }
}

// --- actions ----------------------------------------------------------------------------------

bool CMenuManager::onDetailsButton(int tag)
{
    // False means the tag is not one of this panel's. True means it was handled, even if the
    // action was refused or did nothing.
    if (tag < FIRST_ACTION || tag > LAST_ACTION)
        return false;
    // Looked up before the switch for the upgrade and evolution cases. `equipable` is true only
    // when `item` is not null, so the evolution case may read `item->evolution` after testing it.
    const TItemData* item = CItemManager::getItemData(m_detailsItem.itemID);
    const bool equipable = item && isEquipableItemType(item->type);
    switch (tag) {
    case ActionEquip:
        equipDetailsItem();
        break;
    case ActionUnequip:
        unequipDetailsItem();
        break;
    case ActionEnchant:
        // Every piece of equipment can be enchanted; the catalog has no kind that refuses it.
        if (equipable)
            CPopupManager::showEnchantItem(m_detailsItem);
        break;
    case ActionEvolution:
        if (!equipable)
            break;
        if (item->evolution == NoItem)
            CPopupManager::showInfoOfNotEvolutionable();
        else
            CPopupManager::showEvolutionItem(m_detailsItem);
        break;
    case ActionAbandon:
        CPopupManager::showAbandonItem();
        break;
    case ActionBuy:
        CPopupManager::showBuyItem(m_detailsItem);
        break;
    case ActionSell:
        sellDetailsItem();
        break;
    case ActionUse:
        tryToUseItem();
        break;
    case ActionTotemEquip: {
        // Equipping a totem needs a slot first, so nothing is equipped here: a popup asks for the
        // slot, or says that this kind cannot be equipped.
        const TMobData* mob = CMobDataManager::getMobData(m_detailsMonster.mobID);
        if (mob && mob->isEquipable)
            CPopupManager::showSelectSlotOfEquipMonster();
        else
            CPopupManager::showInfoOfNotEquipableMonster();
        break;
    }
    case ActionTotemUnequip:
        unequipDetailsMonster();
        break;
    default:
        break;
    }
    return true;
}

void CMenuManager::equipDetailsItem()
{
    CUserDataManager* userData = m_scene->getUserDataManager();
    if (!userData)
        return;
    // The class is checked here because the button is offered whatever the hero's class; a hero
    // below the requirement gets a message and nothing changes.
    if (userData->getClassLv() < CItemManager::getLvRequired(m_detailsItem.itemID)) {
        CPopupManager::showInfoOfShortageClassLvForEquipItem();
        return;
    }
    userData->equipItem(m_detailsItem);
    bindItemContetns();
    // The record stays selected and only the panel is bound again: an inventory item that is now
    // worn gets the un-equip button in place of equip. The user data must have changed before
    // this, as the buttons are chosen from it.
    bindDetailsContents();
    m_scene->onChangedItemEquiped();
}

void CMenuManager::unequipDetailsItem()
{
    CUserDataManager* userData = m_scene->getUserDataManager();
    if (!userData)
        return;
    // A copy is needed because `deselectDetails` empties `m_detailsItem` before the uid is used
    // for the last time.
    const TsdItemData item = m_detailsItem;
    userData->unequipItem(item);
    bindItemContetns();
    deselectDetails();
    // Selecting from the list again moves the details from the equipment slot's type to that of
    // the list, and so changes the buttons. If the current page does not hold the item, the panel
    // stays empty.
    selectDetailsByItemUid(item.uid);
    m_scene->onChangedItemEquiped();
}

void CMenuManager::unequipDetailsMonster()
{
    CUserDataManager* userData = m_scene->getUserDataManager();
    if (!userData)
        return;
    // Copied for the same reason as in `unequipDetailsItem`: the shown record is emptied before
    // its `mobID` is used to find the totem in the freshly bound list.
    const TsdMonsterData totem = m_detailsMonster;
    userData->unequipMonster(totem);
    bindTotemContetns();
    deselectDetails();
    selectDetailsByMonsterId(totem.mobID);
    m_scene->onChangedMonsterEquiped();
}

void CMenuManager::sellDetailsItem()
{
    const CUserDataManager* userData = m_scene->getUserDataManager();
    // The refusals come in order: a kind that cannot be sold is reported first, then an item still
    // worn. Only when both tests pass does the sell popup open; no user data is changed here.
    if (!CItemManager::isSellableItem(m_detailsItem.itemID))
        CPopupManager::showInfoOfNotSellableBecauseItemData();
    else if (userData && userData->isEquipedItem(m_detailsItem))
        CPopupManager::showInfoOfNotSellableBecauseEquiped();
    else
        CPopupManager::showSellItem(m_detailsItem);
}

void CMenuManager::tryToUseItem()
{
    if (m_detailsItem.itemID == ItemReturnStone)
        CPopupManager::showUseItemReturnStone();
}

void CMenuManager::abandonItem()
{
    CUserDataManager* userData = m_scene ? m_scene->getUserDataManager() : nullptr;
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!userData || !m_detailsItem.isValid())
        return;
    // The copy outlives the shown record, which is emptied at the end. The item leaves the user's
    // data before the list is bound, so the list no longer shows it.
    const TsdItemData item = m_detailsItem;
    userData->removeItem(item.uid);
    if (hero)
        m_scene->addDropedItem(item, hero->getCoordPosition());
    bindItemContetns();
    deselectDetails();
}
