/*
 * Keeps the player's totems in two vectors built by `load`: one record per kind, with the MobID as
 * its index, and one entry per slot holding just the id of the kind worn there. Slot queries find
 * the worn id and then go to the record, so a level gained there shows in the slot at once. `save`
 * packs the collected kinds into a list without gaps; `load` unpacks it through `add` before
 * reading the slots, because a slot may name only a kind already collected.
 */
#include "playerdata/CMonsterInventory.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "catalogs/CMobDataManager.h"
#include "engine/base/Log.h"
#include "playerdata/DroppedSaveEntries.h"
#include "playerdata/SAVE_KEY.h"

namespace {

constexpr int MONSTER_SLOT_COUNT = NoMonsterSlot;
// CUserDataManager::applyUserBasicStat divides the total level by its own literal 10, so the two
// must change together.
constexpr int STAT_BONUS_LEVELS = 10;

bool isMobInTable(MobID mob)
{
    // NoMob is the table size as well as the "no kind" value, so this bound also shuts out the id
    // held by an empty slot.
    return mob >= 0 && mob < NoMob;
}

void warnStored(const std::string& name, int index, int value, const std::string& what)
{
    eng::Log::warning("save: " + SAVE_KEY::keyForLoad(SAVE_KEY::indexed(name, index)) + " " +
                      std::to_string(value) + " " + what);
}

// Larger keys come first. By level: kinds not collected have level 0 and fall to the end.
// Owned then stat: collected kinds first, each group by the kind's stat sum at its level.
std::pair<int, int> sortKey(const TsdMonsterData& monster, int sortType)
{
    if (sortType == TGetMonsterInfo::SORT_BY_LEVEL)
        return {monster.lv, 0};
    // The sum is taken for kinds at level 0 too, so the uncollected group is ordered by it as
    // well.
    return {monster.isValid() ? 1 : 0, CMobDataManager::getStatWithLevel(&monster).getSumStat()};
}

} // namespace

TsdMonsterData* CMonsterInventory::getMonsterData(MobID mob)
{
    return const_cast<TsdMonsterData*>(std::as_const(*this).getMonsterData(mob));
}

const TsdMonsterData* CMonsterInventory::getMonsterData(MobID mob) const
{
    // `load` keeps one record per kind at the kind's index.
    if (mob < 0 || static_cast<size_t>(mob) >= m_monsters.size())
        return nullptr;
    return &m_monsters[static_cast<size_t>(mob)];
}

bool CMonsterInventory::add(const TsdMonsterData& monster)
{
    TsdMonsterData* entry = getMonsterData(monster.mobID);
    if (!entry || entry->isValid())
        return false;
    *entry = monster;
    // The given record's nextExp is replaced by the catalogue's value for its kind and level,
    // which is why `add(MobID)` and `loadMonster` can pass 0 for it.
    entry->nextExp = CMobDataManager::getNextExpToLevelUp(monster.mobID, monster.lv);
    return true;
}

bool CMonsterInventory::add(MobID mob)
{
    return add(TsdMonsterData(mob, 0, 1, 0));
}

void CMonsterInventory::addMonsterExp(MobID mob, int exp)
{
    if (TsdMonsterData* entry = getMonsterData(mob))
        entry->exp += exp;
}

int CMonsterInventory::getTotalLevel() const
{
    int total = 0;
    for (const TsdMonsterData& monster : m_monsters)
        if (monster.isValid())
            total += monster.lv;
    return total;
}

int CMonsterInventory::getBonusAllStat() const
{
    // Whole division: 9 levels give 0, 10 give 1 and 25 give 2.
    return getTotalLevel() / STAT_BONUS_LEVELS;
}

TsdMonsterEquipData* CMonsterInventory::getEquipMonsterData(MonsterSlot slot)
{
    if (slot < 0 || static_cast<size_t>(slot) >= m_slots.size())
        return nullptr;
    return &m_slots[static_cast<size_t>(slot)];
}

const TsdMonsterData* CMonsterInventory::getMonsterDataBySlot(MonsterSlot slot) const
{
    const auto equipped = std::find_if(m_slots.begin(), m_slots.end(),
                                       [slot](const TsdMonsterEquipData& entry) { return entry.slot == slot; });
    // An empty slot holds NoMob, which lies just past the record table, so the lookup turns it
    // into null.
    return equipped != m_slots.end() ? getMonsterData(equipped->mobID) : nullptr;
}

TsdMonsterData* CMonsterInventory::getMonsterDataBySlot(MonsterSlot slot)
{
    return const_cast<TsdMonsterData*>(std::as_const(*this).getMonsterDataBySlot(slot));
}

void CMonsterInventory::equip(MonsterSlot slot, const TsdMonsterData& monster)
{
    if (TsdMonsterEquipData* equipped = getEquipMonsterData(slot))
        equipped->mobID = monster.mobID;
}

MonsterSlot CMonsterInventory::unequip(const TsdMonsterData& monster)
{
    if (!monster.isValid())
        return NoMonsterSlot;
    const MonsterSlot slot = getSlotByMobID(monster.mobID);
    // When the kind is not worn, slot is NoMonsterSlot, which has no entry; nothing is cleared and
    // that value is returned. A kind worn in two slots needs two calls.
    if (TsdMonsterEquipData* equipped = getEquipMonsterData(slot))
        equipped->mobID = NoMob;
    return slot;
}

bool CMonsterInventory::isEquiped(const TsdMonsterData& monster) const
{
    return getSlotByMobID(monster.mobID) != NoMonsterSlot;
}

MonsterSlot CMonsterInventory::getSlotByMobID(MobID mob) const
{
    // Without this test NoMob would match the first empty slot and be reported as worn there.
    if (!isMobInTable(mob))
        return NoMonsterSlot;
    for (const TsdMonsterEquipData& equipped : m_slots)
        if (equipped.mobID == mob)
            return equipped.slot;
    return NoMonsterSlot;
}

int CMonsterInventory::getPossesionCount() const
{
    return static_cast<int>(std::count_if(m_monsters.begin(), m_monsters.end(),
                                          [](const TsdMonsterData& monster) { return monster.isValid(); }));
}

bool CMonsterInventory::isPossesionByMobID(MobID mob) const
{
    const TsdMonsterData* entry = getMonsterData(mob);
    return entry && entry->isValid();
}

bool CMonsterInventory::isAllCollectMonsterTotem() const
{
    return getPossesionCount() == NoMob;
}

std::vector<TsdMonsterData> CMonsterInventory::getMonsters(const TGetMonsterInfo& info, int& total) const
{
    std::vector<TsdMonsterData> kept;
    for (const TsdMonsterData& monster : m_monsters)
        if (info.episode == TGetMonsterInfo::ALL_EPISODES ||
            CMobDataManager::getMobEpisode(monster.mobID) == info.episode)
            kept.push_back(monster);
    total = static_cast<int>(kept.size());

    // Any other sort type leaves the kinds in MobID order.
    if (info.sortType == TGetMonsterInfo::SORT_BY_LEVEL ||
        info.sortType == TGetMonsterInfo::SORT_BY_OWNED_THEN_STAT)
        std::stable_sort(kept.begin(), kept.end(), [&info](const TsdMonsterData& a, const TsdMonsterData& b) {
            // Pairs compare by first, then second, and ">" puts the larger first. Equal keys keep
            // their MobID order because the sort is stable.
            return sortKey(a, info.sortType) > sortKey(b, info.sortType);
        });

    // 64 bits so that a huge offset plus count cannot wrap around.
    const std::int64_t size = static_cast<std::int64_t>(kept.size());
    // With 30 kinds, offset 25 and count 10 give 25 to 30, and offset 40 gives an empty page.
    // Offset -5 with count 10 gives the first 5, as the end is reckoned from the unclamped offset.
    const std::int64_t begin = std::clamp<std::int64_t>(info.offset, 0, size);
    const std::int64_t end = std::clamp<std::int64_t>(std::int64_t{info.offset} + info.count, begin, size);
    return {kept.begin() + begin, kept.begin() + end};
}

void CMonsterInventory::clear()
{
    m_slots.clear();
    m_monsters.clear();
}

void CMonsterInventory::save()
{
    // Counts the entries written, not MobIDs: a skipped kind must leave no gap, since `load` stops
    // at the first index with nothing stored.
    int index = 0;
    for (const TsdMonsterData& monster : m_monsters) {
        if (!monster.isValid())
            continue;
        SAVE(SAVE_KEY::indexed(SAVE_KEY::MD_mobID, index), monster.mobID);
        SAVE(SAVE_KEY::indexed(SAVE_KEY::MD_LV, index), monster.lv);
        SAVE(SAVE_KEY::indexed(SAVE_KEY::MD_EXP, index), monster.exp);
        ++index;
    }
    // The slot being written may hold a longer list from an older save, damaged entries and
    // all; without an end mark its tail would load back as totems this save does not have.
    const std::string endKey = SAVE_KEY::indexed(SAVE_KEY::MD_mobID, index);
    // After 12 kinds in the older save and 5 now, the mark goes to index 5. The default 0 differs
    // from NoMob, so an entry with only a level or experience left is marked too.
    if (hasMonsterEntry(SAVE_KEY::dataPtrForSave, index) && LOAD_AtKeyOfSave(endKey, 0) != NoMob)
        SAVE(endKey, NoMob);
    for (int slot = 0; slot < MONSTER_SLOT_COUNT; ++slot) {
        const TsdMonsterEquipData* equipped = getEquipMonsterData(static_cast<MonsterSlot>(slot));
        // Empty slots are written as well, to overwrite a kind that an older save wore there.
        SAVE(SAVE_KEY::indexed(SAVE_KEY::MED_mobID, slot), equipped ? equipped->mobID : NoMob);
    }
}

bool CMonsterInventory::hasMonsterEntry(int slot, int index)
{
    // A surviving level or experience key is enough, so an entry that lost its id is dropped by
    // `load` instead of ending the list early.
    return SAVE_KEY::isEntryStored(slot, {&SAVE_KEY::MD_mobID, &SAVE_KEY::MD_LV, &SAVE_KEY::MD_EXP}, index);
}

// The list ends at the mark (no monster) or at the first index holding nothing; an entry that
// names no monster, or one already collected, is dropped alone.
void CMonsterInventory::load()
{
    // The loop below appends, so old records must go first to keep index and MobID equal.
    clear();
    for (int mob = 0; mob < NoMob; ++mob)
        m_monsters.emplace_back(static_cast<MobID>(mob), 0, 0, 0);

    DroppedSaveEntries dropped("totems");
    for (int index = 0; hasMonsterEntry(SAVE_KEY::dataPtrForLoad, index); ++index) {
        const std::string mobKey = SAVE_KEY::keyForLoad(SAVE_KEY::indexed(SAVE_KEY::MD_mobID, index));
        const int storedMob = LOAD(SAVE_KEY::indexed(SAVE_KEY::MD_mobID, index), NoMob);
        // A missing id also reads as NoMob through the default; only a stored NoMob is the end
        // mark.
        if (storedMob == NoMob && SAVE_KEY::isStored(mobKey))
            break;
        const MobID mob = CMobDataManager::parseIntegerToMobID(storedMob);
        // Tested before the kind, because a missing id has also become NoMob by now and would get
        // the wrong message.
        if (!SAVE_KEY::isStored(mobKey))
            dropped.add(mobKey, "is missing or not a number");
        else if (mob == NoMob)
            dropped.add(mobKey, std::to_string(storedMob) + " names no monster");
        else if (!add(loadMonster(index, mob)))
            dropped.add(mobKey, std::to_string(storedMob) + " repeats a collected monster");
    }
    dropped.report();

    // Slots are appended one at a time, so while `loadEquippedMob` runs, m_slots holds just the
    // earlier ones. That is how it finds a kind worn twice.
    for (int slot = 0; slot < MONSTER_SLOT_COUNT; ++slot)
        m_slots.emplace_back(static_cast<MonsterSlot>(slot), loadEquippedMob(static_cast<MonsterSlot>(slot)));
}

TsdMonsterData CMonsterInventory::loadMonster(int index, MobID mob)
{
    // "MD_LV"i: clamped into 1…30 rather than dropping the totem.
    const int storedLv = LOAD(SAVE_KEY::indexed(SAVE_KEY::MD_LV, index), 1);
    // A stored 45 becomes 30 and a stored 0 becomes 1; level 0 would mean "not collected".
    const int lv = std::clamp(storedLv, 1, MAX_MONSTER_LV);
    if (lv != storedLv)
        warnStored(SAVE_KEY::MD_LV, index, storedLv, "is outside 1..30; read as " + std::to_string(lv));

    // "MD_EXP"i: experience inside the level; a negative value reads as 0.
    const int storedExp = LOAD(SAVE_KEY::indexed(SAVE_KEY::MD_EXP, index), 0);
    const int exp = std::max(storedExp, 0);
    if (exp != storedExp)
        warnStored(SAVE_KEY::MD_EXP, index, storedExp, "is negative; read as 0");

    return {mob, exp, lv, 0};
}

MobID CMonsterInventory::loadEquippedMob(MonsterSlot slot) const
{
    // "MED_mobID"slot: a collected kind not worn in an earlier slot, else the slot is empty.
    const int stored = LOAD(SAVE_KEY::indexed(SAVE_KEY::MED_mobID, slot), NoMob);
    const MobID mob = CMobDataManager::parseIntegerToMobID(stored);
    if (mob == NoMob) {
        // NoMob is what `save` writes for an empty slot and what a missing key reads as, so
        // neither is worth a warning.
        if (stored != NoMob)
            warnStored(SAVE_KEY::MED_mobID, slot, stored, "names no monster; the slot is empty");
        return NoMob;
    }
    if (!isPossesionByMobID(mob)) {
        warnStored(SAVE_KEY::MED_mobID, slot, stored, "is not collected; the slot is empty");
        return NoMob;
    }
    if (const MonsterSlot earlier = getSlotByMobID(mob); earlier != NoMonsterSlot) {
        warnStored(SAVE_KEY::MED_mobID, slot, stored,
                   "is already worn in slot " + std::to_string(earlier) + "; the slot is empty");
        return NoMob;
    }
    return mob;
}
