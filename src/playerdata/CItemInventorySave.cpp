// Saving and loading of the item inventory. Everything read back is outside input: a value
// that does not fit is dropped with a log line naming its key and never used as an index.
#include <algorithm>

#include "catalogs/CItemManager.h"
#include "engine/base/Log.h"
#include "playerdata/CItemInventory.h"
#include "playerdata/DroppedSaveEntries.h"
#include "playerdata/SAVE_KEY.h"

namespace {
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
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [](const TsdItemData* a, const TsdItemData* b) { return a->order < b->order; });
    const int count = static_cast<int>(byOrder.size());
    for (int i = 0; i < count; ++i) {
        SAVE(SAVE_KEY::indexed(SAVE_KEY::ID_UID, i), byOrder[static_cast<size_t>(i)]->uid);
        SAVE(SAVE_KEY::indexed(SAVE_KEY::ID_ItemID, i), byOrder[static_cast<size_t>(i)]->itemID);
        SAVE(SAVE_KEY::indexed(SAVE_KEY::ID_VAR, i), byOrder[static_cast<size_t>(i)]->var);
    }
    // A reader skips damaged entries and stops only at the mark or where nothing is stored, so
    // any older entry left at the end of the new list, damaged or not, needs the mark.
    if (hasItemEntry(SAVE_KEY::dataPtrForSave, count) &&
        LOAD_AtKeyOfSave(SAVE_KEY::indexed(SAVE_KEY::ID_UID, count), 0) != END_OF_LIST)
        SAVE(SAVE_KEY::indexed(SAVE_KEY::ID_UID, count), END_OF_LIST);

    for (const TsdItemEquipData& equipped : m_equipment)
        SAVE(SAVE_KEY::indexed(SAVE_KEY::IED_UID, equipped.slot), equipped.uid);
}

void CItemInventory::load()
{
    clear();
    const bool isNewGame = SAVE_KEY::isNewGame();
    if (isNewGame)
        m_gold = NEW_GAME_GOLD;
    else
        loadGold();
    DroppedSaveEntries dropped("items");
    loadItems(dropped);
    dropped.report();
    loadEquipment();
    renumberIfUidsRunOut();

    if (isNewGame) {
        // The sword of a new game gets uid 1 unless a uid was already handed out; the slot
        // follows the sword either way.
        const TsdItemData sword = CItemManager::getNewSdItemData(STARTING_SWORD);
        if (add(sword))
            equip(sword);
    }
    if (!getItemData(ItemReturnStone) && !add(CItemManager::getNewSdItemData(ItemReturnStone)))
        warn("the inventory is full; no return stone was added");
}

void CItemInventory::loadGold()
{
    // A slot that holds a save but no readable gold keeps its items: only the gold is lost.
    const std::string key = SAVE_KEY::keyForLoad(SAVE_KEY::ID_GOLD);
    if (!SAVE_KEY::isStored(key)) {
        warn(key + " is missing or not a number; gold is 0");
        return;
    }
    const int storedGold = LOAD(SAVE_KEY::ID_GOLD, 0);
    if (storedGold < 0)
        warn(key + " is " + std::to_string(storedGold) + "; using 0");
    setGold(storedGold);
}

bool CItemInventory::hasItemEntry(int slot, int index)
{
    return SAVE_KEY::isEntryStored(slot, {&SAVE_KEY::ID_UID, &SAVE_KEY::ID_ItemID, &SAVE_KEY::ID_VAR}, index);
}

// The list ends at the mark or at the first index where nothing is stored; any other entry
// that does not fit is dropped alone, so one damaged entry costs one item.
void CItemInventory::loadItems(DroppedSaveEntries& dropped)
{
    int highestUid = 0;
    for (int i = 0; hasItemEntry(SAVE_KEY::dataPtrForLoad, i); ++i) {
        const std::string uidKey = loadKey(SAVE_KEY::ID_UID, i);
        const int uid = LOAD(SAVE_KEY::indexed(SAVE_KEY::ID_UID, i), END_OF_LIST);
        if (uid == END_OF_LIST && SAVE_KEY::isStored(uidKey))
            break;
        const std::string why = whyUidDoesNotFit(uidKey, uid);
        if (!why.empty()) {
            dropped.add(uidKey, why);
            continue;
        }
        const int storedItemID = LOAD(SAVE_KEY::indexed(SAVE_KEY::ID_ItemID, i), NoItem);
        const TsdItemData sd(uid, CItemManager::parseIntegerToItemID(storedItemID),
                             LOAD(SAVE_KEY::indexed(SAVE_KEY::ID_VAR, i), 0), 0);
        if (sd.itemID == NoItem) {
            dropped.add(loadKey(SAVE_KEY::ID_ItemID, i), "is " + std::to_string(storedItemID) + ", no item");
            continue;
        }
        if (const std::string whyVar = whyVarDoesNotFit(sd); !whyVar.empty()) {
            dropped.add(loadKey(SAVE_KEY::ID_VAR, i), "is " + std::to_string(sd.var) + ", " + whyVar);
            continue;
        }
        if (isMaxPossesionItem()) {
            dropped.add(uidKey, "is past the inventory's " + std::to_string(MAX_POSSESION_ITEM) + " items");
            continue;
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

std::string CItemInventory::whyUidDoesNotFit(const std::string& uidKey, int uid) const
{
    if (!SAVE_KEY::isStored(uidKey))
        return "is missing or not a number";
    if (uid < 1 || uid > MAX_STORED_ITEM_UID)
        return "is " + std::to_string(uid) + ", not a uid (1 to " + std::to_string(MAX_STORED_ITEM_UID) + ")";
    if (m_items.count(uid))
        return "is " + std::to_string(uid) + ", the uid of an earlier entry, which is kept";
    return "";
}

// Renumbering is safe only here: nothing outside this inventory holds a uid between loads.
void CItemInventory::renumberIfUidsRunOut()
{
    const int last = CItemManager::getLastItemUID();
    if (last <= RENUMBER_UIDS_ABOVE)
        return;
    std::vector<TsdItemData> byOrder;
    for (const auto& [uid, item] : m_items)
        byOrder.push_back(item);
    std::sort(byOrder.begin(), byOrder.end(),
              [](const TsdItemData& a, const TsdItemData& b) { return a.order < b.order; });
    std::map<int, int> newUidOf;
    m_items.clear();
    for (TsdItemData& item : byOrder) {
        const int newUid = static_cast<int>(newUidOf.size()) + 1;
        newUidOf[item.uid] = newUid;
        item.uid = newUid;
        m_items.emplace(newUid, item);
    }
    for (TsdItemEquipData& equipped : m_equipment)
        equipped.uid = equipped.uid == 0 ? 0 : newUidOf.at(equipped.uid);
    CItemManager::setLastItemUID(static_cast<int>(m_items.size()));
    warn(SAVE_KEY::LAST_ITEM_UID + " " + std::to_string(last) + " leaves too few uids; the " +
         std::to_string(m_items.size()) + " items were renumbered from 1");
}
std::string CItemInventory::whyVarDoesNotFit(const TsdItemData& sd)
{
    const bool isEquipment = isEquipableItemType(CItemManager::getItemType(sd.itemID));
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
