// Saving and loading of the item inventory. Everything read back is outside input: a value
// that does not fit is dropped with a log line naming its key and never used as an index.
#include <algorithm>

#include "catalogs/CItemManager.h"
#include "engine/base/Log.h"
#include "playerdata/CItemInventory.h"
#include "playerdata/SAVE_KEY.h"

namespace {
/// "ID_GOLD" is missing only in a slot that was never written.
constexpr int NEW_GAME_MARK = -1;
// Below 1, so it stops loadItems, and it is also the default for a missing key, so both end the
// list alike.
constexpr int END_OF_LIST = -1;
constexpr ItemID STARTING_SWORD = static_cast<ItemID>(2);
// Var 1 is +0, so +10 is stored as 11.
constexpr int MAX_EQUIPMENT_VAR = CItemInventory::MAX_ENCHANT_VAR + 1;

std::string loadKey(const std::string& name, int index)
{
    // Warnings name the key in the slot being read, the place where the bad value sits.
    return SAVE_KEY::keyForLoad(SAVE_KEY::indexed(name, index));
}

void warn(const std::string& message)
{
    eng::Log::warning("items: " + message);
}
} // namespace

void CItemInventory::save()
{
    SAVE(SAVE_KEY::ID_GOLD, m_gold);

    std::vector<const TsdItemData*> byOrder;
    for (const auto& [uid, item] : m_items)
        byOrder.push_back(&item);
    // Order numbers are not saved; the position in the list carries them. Orders 3, 7 and 9 go to
    // indexes 0, 1 and 2 and load back as 1, 2 and 3.
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [](const TsdItemData* a, const TsdItemData* b) { return a->order < b->order; });
    const int count = static_cast<int>(byOrder.size());
    for (int i = 0; i < count; ++i) {
        SAVE(SAVE_KEY::indexed(SAVE_KEY::ID_UID, i), byOrder[static_cast<size_t>(i)]->uid);
        SAVE(SAVE_KEY::indexed(SAVE_KEY::ID_ItemID, i), byOrder[static_cast<size_t>(i)]->itemID);
        SAVE(SAVE_KEY::indexed(SAVE_KEY::ID_VAR, i), byOrder[static_cast<size_t>(i)]->var);
    }
    // A reader stops at the first uid below 1, so only a longer old list needs the end mark.
    const std::string endKey = SAVE_KEY::indexed(SAVE_KEY::ID_UID, count);
    // Saving 5 items over a list of 8 puts the mark at index 5. The old entries 6 and 7 remain but
    // cannot be reached, and a later save of 6 items finds the old uid at index 6 and marks that.
    if (LOAD_AtKeyOfSave(endKey, END_OF_LIST) > 0)
        SAVE(endKey, END_OF_LIST);

    for (const TsdItemEquipData& equipped : m_equipment)
        SAVE(SAVE_KEY::indexed(SAVE_KEY::IED_UID, equipped.slot), equipped.uid);
}

void CItemInventory::load()
{
    // Leaves the gold alone, so both branches below must set it.
    clear();
    const int storedGold = LOAD(SAVE_KEY::ID_GOLD, NEW_GAME_MARK);
    const bool isNewGame = storedGold == NEW_GAME_MARK;
    if (isNewGame) {
        m_gold = NEW_GAME_GOLD;
    } else {
        if (storedGold < 0)
            warn(SAVE_KEY::keyForLoad(SAVE_KEY::ID_GOLD) + " is " + std::to_string(storedGold) + "; using 0");
        setGold(storedGold);
    }
    // Items come first because a slot is accepted only for an owned uid. Both calls precede the
    // new records below, since loadItems may raise the last uid that those continue from.
    loadItems();
    loadEquipment();

    if (isNewGame) {
        // The sword of a new game gets uid 1 unless a uid was already handed out; the slot
        // follows the sword either way.
        const TsdItemData sword = CItemManager::getNewSdItemData(STARTING_SWORD);
        if (add(sword))
            equip(sword);
    }
    // Runs for old saves as well as new games, so a stone lost from the store is replaced; add is
    // tried only when none is owned.
    if (!getItemData(ItemReturnStone) && !add(CItemManager::getNewSdItemData(ItemReturnStone)))
        warn("the inventory is full; no return stone was added");
}

void CItemInventory::loadItems()
{
    int highestUid = 0;
    for (int i = 0;; ++i) {
        const int uid = LOAD(SAVE_KEY::indexed(SAVE_KEY::ID_UID, i), END_OF_LIST);
        if (uid < 1)
            break;
        const int storedItemID = LOAD(SAVE_KEY::indexed(SAVE_KEY::ID_ItemID, i), NoItem);
        // The order is given as 0 because add assigns the real one.
        const TsdItemData sd(uid, CItemManager::parseIntegerToItemID(storedItemID),
                             LOAD(SAVE_KEY::indexed(SAVE_KEY::ID_VAR, i), 0), 0);
        // A bad entry is skipped and the reading goes on, so one damaged record does not lose
        // those after it.
        if (sd.itemID == NoItem) {
            warn(loadKey(SAVE_KEY::ID_ItemID, i) + " is " + std::to_string(storedItemID) +
                 ", no item; entry dropped");
            continue;
        }
        if (const std::string why = whyVarDoesNotFit(sd); !why.empty()) {
            warn(loadKey(SAVE_KEY::ID_VAR, i) + " is " + std::to_string(sd.var) + ", " + why +
                 "; entry dropped");
            continue;
        }
        // Tested here rather than through add's result, so that the reading stops with a single
        // log line.
        if (isMaxPossesionItem()) {
            warn("the inventory is full at " + loadKey(SAVE_KEY::ID_UID, i) +
                 "; the entries from there are dropped");
            break;
        }
        add(sd);
        highestUid = std::max(highestUid, uid);
    }
    // New uids must not land on stored ones, or a new item would replace an owned one.
    if (highestUid > CItemManager::getLastItemUID()) {
        warn(SAVE_KEY::LAST_ITEM_UID + " " + std::to_string(CItemManager::getLastItemUID()) +
             " is below the stored uid " + std::to_string(highestUid) + "; raised to it");
        CItemManager::setLastItemUID(highestUid);
    }
}

std::string CItemInventory::whyVarDoesNotFit(const TsdItemData& sd)
{
    const bool isEquipment = isEquipableItemType(CItemManager::getItemType(sd.itemID));
    // Equipment has an upper limit because its var is an enchant level; for other kinds the var
    // only has to be at least 1.
    if (isEquipment && (sd.var < 1 || sd.var > MAX_EQUIPMENT_VAR))
        return "not 1 to " + std::to_string(MAX_EQUIPMENT_VAR) + " for equipment";
    if (sd.var < 1)
        return "below 1";
    return "";
}

void CItemInventory::loadEquipment()
{
    for (TsdItemEquipData& equipped : m_equipment) {
        const int uid = LOAD(SAVE_KEY::indexed(SAVE_KEY::IED_UID, equipped.slot), 0);
        // 0 is an empty slot, whether stored or missing, and needs no warning.
        if (uid == 0)
            continue;
        if (const std::string why = whyNotWearable(uid, equipped.slot); !why.empty()) {
            warn(loadKey(SAVE_KEY::IED_UID, equipped.slot) + " is " + std::to_string(uid) + ", " + why +
                 "; the slot is left empty");
            continue;
        }
        equipped.uid = uid;
    }
}

std::string CItemInventory::whyNotWearable(int uid, ItemSlot slot) const
{
    const auto found = m_items.find(uid);
    if (found == m_items.end())
        return "an item not owned";
    const ItemSlot itemSlot = CItemManager::getItemSlot(found->second.itemID);
    // Rings have ItemSlotRing as their slot in the catalog, so the second ring slot has to be
    // allowed separately.
    if (itemSlot != slot && !(itemSlot == ItemSlotRing && slot == ItemSlotRing2))
        return "an item that is not worn in that slot";
    // Slots are filled in rising order, so the earlier ones already hold their accepted uids. Only
    // rings fit two slots: a uid stored in both is kept in the lower one, and the other stays
    // empty.
    for (const TsdItemEquipData& earlier : m_equipment)
        if (earlier.slot < slot && earlier.uid == uid)
            return "already worn in slot " + std::to_string(earlier.slot);
    return "";
}
