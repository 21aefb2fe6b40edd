#include "dev/bots/PlaythroughGear.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <numeric>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "catalogs/TSkinData.h"
#include "effects/CEffectDataManager.h"
#include "playerdata/CUserDataManager.h"

namespace {

constexpr int KINDS = 30;
/// A worn totem is replaced only by one this much stronger (percent), since each change costs gold.
constexpr int REPLACE_MARGIN_PERCENT = 130;
/// Sub 1 schools the weakest totems: a worn totem gains a kill's experience less its own level,
/// and every ten totem levels, worn or not, raise each of the hero's stats by one.
constexpr MonsterSlot SCHOOLING_SLOT = MonsterSlotSub1;
constexpr int MAX_TOTEM_LV = 30;
/// The slots by what the strongest totem does in them: a pet fights with the kind's whole stats,
/// a Sub slot lends the hero a fifth of them. Main comes first for the hero's looks and pace.
constexpr std::array<MonsterSlot, 5> SLOTS_IN_ORDER{MonsterSlotMain, MonsterSlotPet1, MonsterSlotPet2,
                                                    MonsterSlotSub1, MonsterSlotSub2};

/// The place of `slot` in SLOTS_IN_ORDER; the end for none.
size_t rankOf(MonsterSlot slot)
{
    return size_t(std::find(SLOTS_IN_ORDER.begin(), SLOTS_IN_ORDER.end(), slot) - SLOTS_IN_ORDER.begin());
}

int totemStrength(const TsdMonsterData& totem)
{
    return PlaythroughGear::statSum(CMobDataManager::getStatWithLevel(&totem));
}

bool shoots(MobID mob)
{
    const TMobData* data = CMobDataManager::getMobData(mob);
    return data && data->skin && data->skin->attackType == LongAttack;
}

/// Whether the kind's fever skill is of water: its hits chill, and a chilled monster strikes
/// at a quarter of its pace or slower.
bool chills(MobID mob)
{
    const TMobData* data = CMobDataManager::getMobData(mob);
    const TEffectData* skill = data ? CEffectDataManager::getEffectData(data->subSkill.effect) : nullptr;
    return skill && skill->attribute == Water;
}

/// How much a totem is worth in `slot`. In Main, the looks asked for come before any strength:
/// an archer shoots while stepping back from bosses slower than he is; against the others a
/// melee hero's blow covers the three tiles by three in front of him, which a boss's escort
/// fills. In a Sub slot a chilling fever skill counts as much as the stats.
int worthIn(MonsterSlot slot, const TsdMonsterData& totem, bool archerLooks)
{
    constexpr int LOOKS_ASKED_FOR = 1 << 20;
    const int strength = totemStrength(totem);
    if (slot == MonsterSlotMain)
        return strength + (shoots(totem.mobID) == archerLooks ? LOOKS_ASKED_FOR : 0);
    if (slot == MonsterSlotSub1 || slot == MonsterSlotSub2)
        return strength * (chills(totem.mobID) ? 2 : 1);
    return strength;
}

/// A kind fit for the Main slot: its looks strike and walk no slower than the hero's own (a slow
/// skin costs more blows than its fifth of stats gives).
bool suitsMain(MobID mob)
{
    const TMobData* data = CMobDataManager::getMobData(mob);
    const TSkinData* own = CSkinManager::getSkinData(SkinUser);
    return data && data->skin && own && data->skin->attackDelay <= own->attackDelay &&
           data->skin->moveDelay <= own->moveDelay;
}

MonsterSlot wornSlotOf(const CUserDataManager& userData, MobID mob)
{
    for (MonsterSlot slot : SLOTS_IN_ORDER)
        if (userData.getMobIdBySlot(slot) == mob)
            return slot;
    return NoMonsterSlot;
}

/// The strength of what a slot holds now; the weaker ring for either ring slot.
int wornStrength(const CUserDataManager& userData, ItemSlot slot)
{
    auto strengthOf = [&](ItemSlot s) {
        const TsdItemData* worn = userData.getSdItemDataBySlot(s);
        return worn && worn->isValid() ? PlaythroughGear::statSum(CItemManager::getStatWithEnchant(worn))
                                       : -1;
    };
    if (slot == ItemSlotRing || slot == ItemSlotRing2)
        return std::min(strengthOf(ItemSlotRing), strengthOf(ItemSlotRing2));
    return strengthOf(slot);
}

/// Enchanting needs a spare; a drop is kept for it only while the worn item can still go up.
constexpr int MAX_ENCHANT_VAR = 10;
/// Up to this var every enchant succeeds; above it the bot enchants only with gold to spare.
constexpr int SURE_ENCHANT_VAR = 5;
/// Gold the bot keeps for return stones and totem changes, in class levels' worth of stone fees.
constexpr int STONE_FEES_KEPT = 10;
/// The bag holds 100; above this many the bot throws out what it will never use.
constexpr int ITEMS_BEFORE_CLEARING = 80;

std::vector<TsdItemData> ownedItems(const CUserDataManager& userData)
{
    int total = 0;
    return userData.getItems(TGetItemInfo{-1, ItemTypeNone, 0, std::numeric_limits<int>::max()}, total);
}

/// The worn item of kind `id`, if one is.
const TsdItemData* wornOfKind(const CUserDataManager& userData, ItemID id)
{
    for (int slot = 0; slot < ItemSlotNone; ++slot) {
        const TsdItemData* worn = userData.getSdItemDataBySlot(static_cast<ItemSlot>(slot));
        if (worn && worn->isValid() && worn->itemID == id)
            return worn;
    }
    return nullptr;
}

int goldToKeep(const CUserDataManager& userData)
{
    return STONE_FEES_KEPT * CItemManager::getPriceOfUseReturnStoneByClassLv(userData.getClassLv()) +
           getPriceToEquipMonster(userData.getClassLv());
}

/// The unworn totem of the lowest level, to wear in the schooling slot while it is this many
/// levels below the one worn there.
std::optional<PlaythroughGear::TotemChange> findTotemToSchool(const CUserDataManager& userData)
{
    constexpr int SCHOOLING_MARGIN = 5;
    const TsdMonsterData* worn = userData.getSdMonsterDataBySlot(SCHOOLING_SLOT);
    int lowest = worn && worn->isValid() ? worn->lv - SCHOOLING_MARGIN : MAX_TOTEM_LV;
    std::optional<PlaythroughGear::TotemChange> change;
    for (int kind = 0; kind < KINDS; ++kind) {
        const auto mob = static_cast<MobID>(kind);
        const TsdMonsterData* owned = userData.getSdMonsterDataByMobID(mob);
        if (owned && owned->isValid() && owned->lv < lowest && wornSlotOf(userData, mob) == NoMonsterSlot) {
            lowest = owned->lv;
            change = PlaythroughGear::TotemChange{mob, SCHOOLING_SLOT, false};
        }
    }
    return change;
}

} // namespace

namespace PlaythroughGear {

int statSum(const TStat& stat)
{
    const auto fields = stat.toArray();
    return std::accumulate(fields.begin(), fields.end(), 0);
}

bool isWorthPicking(const CUserDataManager& userData, const TsdItemData& drop)
{
    if (drop.itemID == ItemGold)
        return true;
    const ItemSlot slot = CItemManager::getItemSlot(drop.itemID);
    if (slot == ItemSlotNone)
        return false;
    const TsdItemData* sameKind = wornOfKind(userData, drop.itemID);
    return (sameKind && drop.var == 1 && sameKind->var <= MAX_ENCHANT_VAR) ||
           statSum(CItemManager::getStatWithEnchant(&drop)) > wornStrength(userData, slot);
}

std::optional<int> findEnchant(const CUserDataManager& userData)
{
    const std::vector<TsdItemData> items = ownedItems(userData);
    std::optional<int> best;
    int lowestVar = MAX_ENCHANT_VAR + 1;
    for (const TsdItemData& spare : items) {
        // Only a piece never enchanted serves as material.
        const TsdItemData* worn = wornOfKind(userData, spare.itemID);
        if (!worn || worn->uid == spare.uid || spare.var != 1 || userData.isEquipedItem(spare) ||
            worn->var > MAX_ENCHANT_VAR || worn->var >= lowestVar)
            continue;
        const int price = CItemManager::getEnchantData(worn->var).price;
        const int reserve = worn->var <= SURE_ENCHANT_VAR ? 0 : goldToKeep(userData);
        if (userData.getGold() >= price + reserve) {
            lowestVar = worn->var;
            best = worn->uid;
        }
    }
    return best;
}

std::optional<int> findEvolution(const CUserDataManager& userData)
{
    for (int slot = 0; slot < ItemSlotNone; ++slot) {
        const TsdItemData* worn = userData.getSdItemDataBySlot(static_cast<ItemSlot>(slot));
        if (!worn || !worn->isValid() || !CItemManager::isEvolutionable(worn))
            continue;
        const ItemID next = CItemManager::getEvolutionNewItemCreating(worn->itemID);
        // The evolved item starts at +0 and must be wearable now.
        const bool stronger =
            statSum(CItemManager::getItemStat(next)) > statSum(CItemManager::getStatWithEnchant(worn));
        const int price = CItemManager::getEvolutionPrice(worn->itemID);
        if (stronger && CItemManager::getLvRequired(next) <= userData.getClassLv() &&
            userData.getGold() >= price + goldToKeep(userData))
            return worn->uid;
    }
    return std::nullopt;
}

std::optional<int> findJunk(const CUserDataManager& userData, const std::function<bool(int uid)>& passOver)
{
    if (userData.getItemCount() < ITEMS_BEFORE_CLEARING)
        return std::nullopt;
    std::optional<int> weakest;
    int weakestSum = std::numeric_limits<int>::max();
    for (const TsdItemData& item : ownedItems(userData)) {
        const ItemSlot slot = CItemManager::getItemSlot(item.itemID);
        // Spares stay while the worn piece of their kind can still be enchanted with them.
        const TsdItemData* worn = wornOfKind(userData, item.itemID);
        if (slot == ItemSlotNone || userData.isEquipedItem(item) || (worn && worn->var <= MAX_ENCHANT_VAR) ||
            passOver(item.uid))
            continue;
        const int sum = statSum(CItemManager::getStatWithEnchant(&item));
        if (sum <= wornStrength(userData, slot) && sum < weakestSum) {
            weakestSum = sum;
            weakest = item.uid;
        }
    }
    return weakest;
}

std::optional<int> findReturnStone(const CUserDataManager& userData)
{
    for (const TsdItemData& item : ownedItems(userData))
        if (item.itemID == ItemReturnStone)
            return item.uid;
    return std::nullopt;
}

std::optional<int> findItemUpgrade(const CUserDataManager& userData)
{
    const std::vector<TsdItemData> items = ownedItems(userData);
    std::optional<int> best;
    int bestGain = 0;
    for (const TsdItemData& item : items) {
        const TItemData* data = CItemManager::getItemData(item.itemID);
        const ItemSlot slot = CItemManager::getItemSlot(item.itemID);
        if (!data || slot == ItemSlotNone || userData.isEquipedItem(item) ||
            data->lvRequired > userData.getClassLv())
            continue;
        const int gain = statSum(CItemManager::getStatWithEnchant(&item)) - wornStrength(userData, slot);
        if (gain > bestGain) {
            bestGain = gain;
            best = item.uid;
        }
    }
    return best;
}

std::optional<TotemChange> findTotemUpgrade(const CUserDataManager& userData, bool archerLooks)
{
    for (MonsterSlot slot : SLOTS_IN_ORDER) {
        if (slot == SCHOOLING_SLOT) {
            if (const auto change = findTotemToSchool(userData))
                return change;
            continue;
        }
        const TsdMonsterData* worn = userData.getSdMonsterDataBySlot(slot);
        const int wornPower = worn && worn->isValid() ? worthIn(slot, *worn, archerLooks) : -1;
        TotemChange best;
        int bestPower = wornPower < 0 ? 0 : wornPower * REPLACE_MARGIN_PERCENT / 100;
        for (int kind = 0; kind < KINDS; ++kind) {
            const auto mob = static_cast<MobID>(kind);
            const TsdMonsterData* owned = userData.getSdMonsterDataByMobID(mob);
            // A totem worn elsewhere moves up only, from a slot where it does less.
            const MonsterSlot wornIn = wornSlotOf(userData, mob);
            const bool worn = wornIn != NoMonsterSlot;
            if (!owned || !owned->isValid() || wornIn == slot ||
                (slot == MonsterSlotMain ? !suitsMain(mob) : worn && rankOf(wornIn) < rankOf(slot)))
                continue;
            const int power = worthIn(slot, *owned, archerLooks);
            if (power > bestPower) {
                bestPower = power;
                best = {mob, slot, worn};
            }
        }
        if (best.mob != NoMob)
            return best;
    }
    return std::nullopt;
}

bool outrunsEveryBoss(const std::vector<MobID>& kinds)
{
    const TSkinData* own = CSkinManager::getSkinData(SkinUser);
    for (MobID kind : kinds) {
        const TMobData* data = CMobDataManager::getMobData(kind);
        if (data && data->isBoss && data->skin && own && data->skin->moveDelay <= own->moveDelay)
            return false;
    }
    return true;
}

} // namespace PlaythroughGear
