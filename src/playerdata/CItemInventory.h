#pragma once
#include <map>
#include <string>
#include <vector>

#include "catalogs/TsdItemData.h"
#include "playerdata/ISavable.h"
#include "playerdata/TGetItemInfo.h"
#include "playerdata/TsdItemEquipData.h"

class DroppedSaveEntries;

/// The player's items (at most 100), the eight equipment slots and the gold, with enchanting,
/// evolution, buying and selling and the dialogs they open. Owned by the user data manager,
/// which applies what is worn to the hero; pointers it returns stay valid until that item is
/// removed.
class CItemInventory : public ISavable {
  public:
    static constexpr int MAX_POSSESION_ITEM = 100;
    static constexpr int NEW_GAME_GOLD = 500;
    /// An equipment var above this (+10) cannot be enchanted further.
    static constexpr int MAX_ENCHANT_VAR = 10;
    /// Stored uids above this are refused on load.
    static constexpr int MAX_STORED_ITEM_UID = 2'000'000'000;
    /// A uid counter above this at load renumbers the items from 1, so that the uids a
    /// session hands out never reach MAX_STORED_ITEM_UID.
    static constexpr int RENUMBER_UIDS_ABOVE = 1'000'000'000;

    CItemInventory();

    /// Stores an item; gold goes to the purse. False only when a new record finds the
    /// inventory full; an invalid record or an unknown kind is ignored and counts as done.
    bool add(const TsdItemData& sd);
    /// Forgets the item; a slot that wears it keeps the uid.
    void remove(int uid);

    /// Wears the item in its type's slot (a ring goes to the second ring slot when only the
    /// first is taken); the slot used, ItemSlotNone for an item that cannot be worn.
    ItemSlot equip(const TsdItemData& sd);
    /// Empties the item's slot without checking what it held; a ring frees the second ring
    /// slot when it is worn there, else the first.
    ItemSlot unequip(const TsdItemData& sd);
    [[nodiscard]] TsdItemEquipData* getEquipItemData(ItemSlot slot);
    [[nodiscard]] bool isEquipedItemBySlot(ItemSlot slot) const;
    /// The item worn in the slot; null when empty or not owned.
    [[nodiscard]] TsdItemData* getSdItemDataBySlot(ItemSlot slot);
    [[nodiscard]] const TsdItemData* getSdItemDataBySlot(ItemSlot slot) const;
    [[nodiscard]] bool isEquipedItemBySd(const TsdItemData& sd) const;

    [[nodiscard]] TsdItemData* getItemData(int uid);
    [[nodiscard]] const TsdItemData* getItemData(int uid) const;
    /// The owned item of that kind with the lowest uid.
    [[nodiscard]] TsdItemData* getItemData(ItemID id);
    /// The lowest-uid owned item of this kind and exact var, other than exceptUid, not worn.
    [[nodiscard]] TsdItemData* getItemDataByItemIdAndVarAndExceptAndNotEquiped(ItemID id, int var,
                                                                               int exceptUid);
    [[nodiscard]] bool isPossesion(int uid) const;

    [[nodiscard]] int getGold() const { return m_gold; }
    /// Saturates at the int maximum.
    void addGold(int amount);
    /// Floors at 0.
    void decreaseGold(int amount);
    /// Loses the fraction `ratio` (clamped to 0 … 1) of the gold, truncated.
    void decreaseGoldByPercent(float ratio);
    [[nodiscard]] bool isEnoughGold(int amount) const { return m_gold >= amount; }

    [[nodiscard]] int getItemCount() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] bool isMaxPossesionItem() const { return getItemCount() >= MAX_POSSESION_ITEM; }

    /// Raises the item's var by one for its price and a spare +0 copy; true on success. A
    /// failed roll still costs the copy and the gold.
    bool enchantItem(int uid);
    /// Turns an item of var 7 or more into its evolution target (a new +0 item, worn at once)
    /// for the target's price.
    bool evolutionItem(int uid);
    /// Pays catalog price × var and receives a new item of that kind and var.
    bool buyItem(const TsdItemData* shopItem);
    /// Receives half the buy price and gives the item up; whether it may be sold is the caller's call.
    void sellItem(const TsdItemData* item);

    /// One page of the owned items of a type, sorted as asked; `total` gets the number before slicing.
    [[nodiscard]] std::vector<TsdItemData> getItems(const TGetItemInfo& info, int& total) const;
    /// Forgets every item and empties every slot; the gold stays.
    void clear();

    /// Writes gold, the items in the order they were got, and the worn uids into the save slot.
    void save() override;
    /// Reads the load slot; an empty slot starts a new game. Stored entries that do not fit are
    /// dropped one by one and named with their keys in one log line.
    void load() override;

  private:
    /// A worn ring sits in either ring slot.
    [[nodiscard]] bool isWornInSlot(const TsdItemData& sd, ItemSlot slot) const;
    void setGold(long long amount);
    void loadGold();
    /// Whether any key of item entry `index` is stored in `slot`.
    [[nodiscard]] static bool hasItemEntry(int slot, int index);
    /// The stored items read back, up to the end mark or the first index holding nothing.
    void loadItems(DroppedSaveEntries& dropped);
    /// Why the stored uid under `uidKey` cannot be used, or "" when it can.
    [[nodiscard]] std::string whyUidDoesNotFit(const std::string& uidKey, int uid) const;
    void loadEquipment();
    /// When the uid counter is nearly spent, gives the items uids 1, 2 … in the order they were
    /// got, the worn ones included, and winds the counter back.
    void renumberIfUidsRunOut();
    /// Why a stored var does not fit the item's kind, or "" when it does.
    [[nodiscard]] static std::string whyVarDoesNotFit(const TsdItemData& sd);
    /// Why a stored uid cannot be worn in the slot, or "" when it can.
    [[nodiscard]] std::string whyNotWearable(int uid, ItemSlot slot) const;

    std::vector<TsdItemEquipData> m_equipment;
    std::map<int, TsdItemData> m_items;
    int m_orderCounter = 0;
    int m_gold = 0;
};
