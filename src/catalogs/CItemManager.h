#pragma once
#include <string>
#include <vector>

#include "catalogs/TItemData.h"
#include "catalogs/TsdItemData.h"
#include "engine/base/Types.h"

class DropedItemSprite;

/// The catalog of the 71 item kinds and the rules that derive an owned item's stats, name and
/// prices from its kind and var. Only static members; built once when the game scene starts.
/// Functions taking a TsdItemData pointer treat null like an item without a record.
class CItemManager {
public:
    /// Builds the 71 rows; later calls keep the table, so pointers into it stay valid.
    static void initItem();
    /// The row, or null for an id outside the table.
    static const TItemData* getItemData(ItemID id);
    static const std::vector<TItemData>& getItemDatas();

    /// A fresh owned record with the next uid; for an unknown id the empty record, and no uid
    /// is used up.
    static TsdItemData getNewSdItemData(ItemID id);
    /// The last uid handed out; persisted with the save data.
    static int getLastItemUID() { return s_lastItemUID; }
    static void setLastItemUID(int uid) { s_lastItemUID = uid; }

    static ItemType getItemType(ItemID id);
    static ItemSlot getItemSlot(ItemID id);
    static TStat getItemStat(ItemID id);
    /// stat + enchant stat × (var − 1).
    static TStat getStatWithEnchant(const TsdItemData* item);
    static int getLvRequired(ItemID id);
    /// Price and success rate of enchanting an item of this var once.
    static TEnchantData getEnchantData(int var);
    /// v for a known id, NoItem otherwise.
    static ItemID parseIntegerToItemID(int value);

    static bool isAbandableItem(ItemID id);
    static bool isUsableItem(ItemID id);
    static bool isSellableItem(ItemID id);
    /// price × var.
    static int getBuyPriceWithVar(const TsdItemData* item);
    /// Half the buy price, truncated.
    static int getSellPriceWithVar(const TsdItemData* item);
    static int getPriceOfUseReturnStoneByClassLv(int classLv);

    /// Equipment with an evolution target.
    static bool isEvolutionable(ItemID id);
    /// Evolvable kind enchanted past +5 (var above 6).
    static bool isEvolutionable(const TsdItemData* item);
    static ItemID getEvolutionNewItemCreating(ItemID id);
    /// The price of the evolution target; 0 when there is none.
    static int getEvolutionPrice(ItemID id);

    /// Display name in the current language: "Sword +0", "1,500 gold"; " " for an unknown id.
    static std::string getNameWithVar(ItemID id, int var);
    static std::string getNameWithVar(const TsdItemData* item);

    // --- items lying on the map, oldest first (the scene graph owns the sprites) -------------
    static void addDropedItemSprite(DropedItemSprite* sprite);
    /// Takes the sprite off the list and off the map; a sprite not on the list is ignored.
    static void removeDropedItemSprite(DropedItemSprite* sprite);
    /// The most recently dropped item whose box meets the rectangle, or null.
    [[nodiscard]] static DropedItemSprite* getDropedItemSpriteInRect(const eng::Rect& rect);
    static void removeAllDropedItemSprite();
    /// Forgets the list without touching the sprites: a new game scene starts with an empty
    /// ground, and the sprites of an old one went with its scene graph.
    static void forgetDropedItemSprites() { s_dropedItems.clear(); }
    [[nodiscard]] static const std::vector<DropedItemSprite*>& getDropedItemSprites() { return s_dropedItems; }

private:
    static std::vector<TItemData> s_itemDatas;
    static int s_lastItemUID;
    static std::vector<DropedItemSprite*> s_dropedItems;
};
