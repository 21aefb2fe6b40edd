/*
 * Keeps the owned items in a map by uid, while the equipment slots hold only uids, so a worn item
 * is looked up in the map each time it is asked for. Gold is changed through setGold, which holds
 * it between 0 and the int maximum. Enchanting, evolving and buying first check all their
 * conditions, then take the payment, then change the items, and a refusal for lack of gold,
 * material or room opens a dialog. Removing an item destroys its record, so the order of reading
 * and removing matters throughout.
 */
#include "playerdata/CItemInventory.h"

#include <utility>

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogs/CItemManager.h"
#include "core/GameRandom.h"
#include "engine/base/Log.h"
#include "menus/CPopupManager.h"

namespace {
// ItemSlotNone comes after the real slots, so it serves both as their number and as the mark for
// no slot.
constexpr int EQUIPMENT_SLOT_COUNT = ItemSlotNone;

bool isSlotInRange(ItemSlot slot)
{
    return slot >= 0 && slot < EQUIPMENT_SLOT_COUNT;
}
} // namespace

CItemInventory::CItemInventory()
{
    // Builds the empty slots, which equip and unequip index without a size check.
    clear();
}

bool CItemInventory::add(const TsdItemData& sd)
{
    if (!sd.isValid())
        return true;
    // For gold the var is the amount, and no record is stored.
    if (sd.itemID == ItemGold) {
        addGold(sd.var);
        return true;
    }
    const TItemData* data = CItemManager::getItemData(sd.itemID);
    if (!data)
        return true;
    // A further piece of a stackable kind raises the count of the record already owned. This comes
    // before the full check, so a stack can still grow at 100 records.
    if (data->type == ItemTypeOther && data->isStackable) {
        if (TsdItemData* owned = getItemData(sd.itemID)) {
            ++owned->var;
            return true;
        }
    }
    if (isMaxPossesionItem())
        return false;
    TsdItemData& stored = m_items[sd.uid] = sd;
    // Replaces the order that came in with the record. The newest item has the highest number, and
    // getItems lists it first when sorting by order.
    stored.order = ++m_orderCounter;
    return true;
}

void CItemInventory::remove(int uid)
{
    m_items.erase(uid);
}

// --- equipment ----------------------------------------------------------------------------------

ItemSlot CItemInventory::equip(const TsdItemData& sd)
{
    ItemSlot slot = CItemManager::getItemSlot(sd.itemID);
    if (slot == ItemSlotNone)
        return ItemSlotNone;
    // With both ring slots taken the slot stays the first one, so a third ring replaces the ring
    // there.
    if (slot == ItemSlotRing && isEquipedItemBySlot(ItemSlotRing) && !isEquipedItemBySlot(ItemSlotRing2))
        slot = ItemSlotRing2;
    m_equipment[static_cast<size_t>(slot)].uid = sd.uid;
    return slot;
}

ItemSlot CItemInventory::unequip(const TsdItemData& sd)
{
    ItemSlot slot = CItemManager::getItemSlot(sd.itemID);
    if (slot == ItemSlotNone)
        return ItemSlotNone;
    if (slot == ItemSlotRing && isWornInSlot(sd, ItemSlotRing2))
        slot = ItemSlotRing2;
    m_equipment[static_cast<size_t>(slot)].uid = 0;
    return slot;
}

TsdItemEquipData* CItemInventory::getEquipItemData(ItemSlot slot)
{
    return isSlotInRange(slot) ? &m_equipment[static_cast<size_t>(slot)] : nullptr;
}

bool CItemInventory::isEquipedItemBySlot(ItemSlot slot) const
{
    return isSlotInRange(slot) && m_equipment[static_cast<size_t>(slot)].uid >= 1;
}

const TsdItemData* CItemInventory::getSdItemDataBySlot(ItemSlot slot) const
{
    // remove leaves the uid in its slot, so a filled slot can still give null here.
    return isEquipedItemBySlot(slot) ? getItemData(m_equipment[static_cast<size_t>(slot)].uid) : nullptr;
}

TsdItemData* CItemInventory::getSdItemDataBySlot(ItemSlot slot)
{
    // as_const selects the const overload; without it this method would call itself.
    return const_cast<TsdItemData*>(std::as_const(*this).getSdItemDataBySlot(slot));
}

bool CItemInventory::isEquipedItemBySd(const TsdItemData& sd) const
{
    const ItemSlot slot = CItemManager::getItemSlot(sd.itemID);
    if (slot == ItemSlotNone)
        return false;
    return isWornInSlot(sd, slot) || (slot == ItemSlotRing && isWornInSlot(sd, ItemSlotRing2));
}

bool CItemInventory::isWornInSlot(const TsdItemData& sd, ItemSlot slot) const
{
    // An empty slot holds uid 0, and the test for 1 or more keeps a record without a uid from
    // matching it.
    return sd.uid >= 1 && isSlotInRange(slot) && m_equipment[static_cast<size_t>(slot)].uid == sd.uid;
}

// --- lookups ------------------------------------------------------------------------------------

const TsdItemData* CItemInventory::getItemData(int uid) const
{
    const auto found = m_items.find(uid);
    return found != m_items.end() ? &found->second : nullptr;
}

TsdItemData* CItemInventory::getItemData(int uid)
{
    return const_cast<TsdItemData*>(std::as_const(*this).getItemData(uid));
}

// The argument's type chooses the search: an ItemID looks for a kind here, while a plain int looks
// for a uid in the overload above.
TsdItemData* CItemInventory::getItemData(ItemID id)
{
    for (auto& [uid, item] : m_items)
        if (item.itemID == id)
            return &item;
    return nullptr;
}

TsdItemData* CItemInventory::getItemDataByItemIdAndVarAndExceptAndNotEquiped(ItemID id, int var,
                                                                             int exceptUid)
{
    for (auto& [uid, item] : m_items)
        if (item.itemID == id && item.var == var && uid != exceptUid && !isEquipedItemBySd(item))
            return &item;
    return nullptr;
}

bool CItemInventory::isPossesion(int uid) const
{
    return m_items.count(uid) > 0;
}

// --- gold ---------------------------------------------------------------------------------------

void CItemInventory::setGold(long long amount)
{
    m_gold = static_cast<int>(std::clamp<long long>(amount, 0, std::numeric_limits<int>::max()));
}

void CItemInventory::addGold(int amount)
{
    // Widened before the sum, so that it cannot overflow before setGold clamps it.
    setGold(static_cast<long long>(m_gold) + amount);
}

void CItemInventory::decreaseGold(int amount)
{
    setGold(static_cast<long long>(m_gold) - amount);
}

void CItemInventory::decreaseGoldByPercent(float ratio)
{
    // clamp lets NaN through, and converting NaN to an integer is undefined, so NaN counts as no
    // loss. With ratio 0.25, 1000 gold becomes 750.
    ratio = std::isnan(ratio) ? 0.f : std::clamp(ratio, 0.f, 1.f);
    // A float of the largest gold rounds up past the int range; the wider type holds it.
    setGold(static_cast<long long>(static_cast<float>(m_gold) * (1.f - ratio)));
}

// --- enchant, evolution, trade ------------------------------------------------------------------

bool CItemInventory::enchantItem(int uid)
{
    TsdItemData* item = getItemData(uid);
    if (!item || !isEquipableItemType(CItemManager::getItemType(item->itemID)))
        return false;
    const TEnchantData enchant = CItemManager::getEnchantData(item->var);
    // Var 1 is +0, so var 10 (+9) may still rise to 11 (+10), and 11 is refused.
    if (item->var > MAX_ENCHANT_VAR) {
        CPopupManager::showInfoOfMaxEnchantCount();
        return false;
    }
    // Excluding uid keeps the item from being its own material, and a worn copy is never used up.
    const TsdItemData* material = getItemDataByItemIdAndVarAndExceptAndNotEquiped(item->itemID, 1, uid);
    if (!isEnoughGold(enchant.price) || !material) {
        CPopupManager::showInfoOfShortageMaterialItem();
        return false;
    }
    // Erasing from a map leaves pointers to its other records valid, so item can still be used
    // below. Copy and gold go before the roll, which is why a failure costs them too.
    remove(material->uid);
    decreaseGold(enchant.price);
    if (!rollGameRandom(enchant.successRate)) {
        CPopupManager::showFailEnchantItem();
        return false;
    }
    ++item->var;
    CPopupManager::showSuccessEnchantItem(item);
    return true;
}

bool CItemInventory::evolutionItem(int uid)
{
    const TsdItemData* item = getItemData(uid);
    if (!item || !CItemManager::isEvolutionable(item))
        return false;
    const int price = CItemManager::getEvolutionPrice(item->itemID);
    if (!isEnoughGold(price)) {
        CPopupManager::showInfoOfNotEnoughGold();
        return false;
    }
    // A copy, because remove destroys the record that item points to.
    const TsdItemData old = *item;
    const ItemID target = CItemManager::getEvolutionNewItemCreating(old.itemID);
    decreaseGold(price);
    unequip(old);
    // Removed before the new item is added, so an inventory of 100 drops to 99 and has room for
    // it.
    remove(old.uid);
    const TsdItemData evolved = CItemManager::getNewSdItemData(target);
    add(evolved);
    equip(evolved);
    CPopupManager::showCompleteEvolution(target);
    return true;
}

bool CItemInventory::buyItem(const TsdItemData* shopItem)
{
    if (!shopItem) {
        eng::Log::warning("items: buyItem without a shop item");
        return false;
    }
    const int price = CItemManager::getBuyPriceWithVar(shopItem);
    if (!isEnoughGold(price)) {
        CPopupManager::showInfoOfNotEnoughGold();
        return false;
    }
    // Checked before paying, since add would refuse the item only after the gold was gone.
    if (isMaxPossesionItem()) {
        CPopupManager::showInfoOfMaxPossesionItem();
        return false;
    }
    decreaseGold(price);
    TsdItemData bought = CItemManager::getNewSdItemData(shopItem->itemID);
    bought.var = shopItem->var;
    add(bought);
    return true;
}

void CItemInventory::sellItem(const TsdItemData* item)
{
    if (!item)
        return;
    const int uid = item->uid;
    // The price is worked out before remove, because item may point at the stored record itself.
    addGold(CItemManager::getSellPriceWithVar(item));
    remove(uid);
}

// --- lists --------------------------------------------------------------------------------------

std::vector<TsdItemData> CItemInventory::getItems(const TGetItemInfo& info, int& total) const
{
    std::vector<TsdItemData> list;
    for (const auto& [uid, item] : m_items)
        if (info.itemType == ItemTypeNone || CItemManager::getItemType(item.itemID) == info.itemType)
            list.push_back(item);
    total = static_cast<int>(list.size());

    // Any other sort type leaves the list in uid order, as the map gives it.
    if (info.sortType == TGetItemInfo::SORT_BY_ORDER) {
        std::sort(list.begin(), list.end(),
                  [](const TsdItemData& a, const TsdItemData& b) { return a.order > b.order; });
    } else if (info.sortType == TGetItemInfo::SORT_BY_STAT) {
        std::sort(list.begin(), list.end(), [](const TsdItemData& a, const TsdItemData& b) {
            return CItemManager::getItemStat(a.itemID).getSumStat() >
                   CItemManager::getItemStat(b.itemID).getSumStat();
        });
    }

    const size_t offset = static_cast<size_t>(std::max(info.offset, 0));
    if (offset >= list.size())
        return {};
    // The last page may be short: 23 items with offset 20 and count 10 give 3. A negative count
    // gives none.
    const size_t count = std::min(static_cast<size_t>(std::max(info.count, 0)), list.size() - offset);
    const auto first = list.begin() + static_cast<std::ptrdiff_t>(offset);
    return std::vector<TsdItemData>(first, first + static_cast<std::ptrdiff_t>(count));
}

void CItemInventory::clear()
{
    m_items.clear();
    m_equipment.clear();
    // Each slot sits at the index equal to its number; the lookups rely on this.
    for (int slot = 0; slot < EQUIPMENT_SLOT_COUNT; ++slot)
        m_equipment.push_back(TsdItemEquipData{static_cast<ItemSlot>(slot), 0});
    m_orderCounter = 0;
}
