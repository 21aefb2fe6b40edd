/*
 * Keeps two copies of the player's data in one key-value store and decides which copy is read and
 * which is written. SAVE_KEY::init must run before values are read or written, because it inspects
 * both slots and sets the two slot numbers that SAVE and LOAD turn into key prefixes. Values then
 * go through SAVE into the slot that is not loaded, and toggleDataPtr comes last to make that slot
 * the current one. The choice of slot rests on which keys are present, and on progress only when
 * the pointer is unusable and both slots are equally complete.
 */
#include "playerdata/SAVE_KEY.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

// init and toggleDataPtr keep these two different, so a save never writes into the slot that was
// loaded.
int SAVE_KEY::dataPtrForSave = 1;
int SAVE_KEY::dataPtrForLoad = 0;

const std::string SAVE_KEY::DATA_PTR = "DATA_PTR";
const std::string SAVE_KEY::LAST_ITEM_UID = "LAST_ITEM_UID";
const std::string SAVE_KEY::CD_LV = "CD_LV";
const std::string SAVE_KEY::CD_EXP = "CD_EXP";
const std::string SAVE_KEY::UD_HP = "UD_HP";
const std::string SAVE_KEY::UD_MP = "UD_MP";
const std::string SAVE_KEY::UD_POS_WORLD_ID = "UD_POS_WORLD_ID";
const std::string SAVE_KEY::UD_POS_X = "UD_POS_X";
const std::string SAVE_KEY::UD_POS_Y = "UD_POS_Y";
const std::string SAVE_KEY::UD_PET1_HP_RATIO = "UD_PET1_HP_RATIO";
const std::string SAVE_KEY::UD_PET2_HP_RATIO = "UD_PET2_HP_RATIO";
const std::string SAVE_KEY::UD_PET1_RESURR_SECOND = "UD_PET1_RESURR_SECOND";
const std::string SAVE_KEY::UD_PET2_RESURR_SECOND = "UD_PET2_RESURR_SECOND";
const std::string SAVE_KEY::ID_GOLD = "ID_GOLD";
const std::string SAVE_KEY::ID_UID = "ID_UID";
const std::string SAVE_KEY::ID_ItemID = "ID_ItemID";
const std::string SAVE_KEY::ID_VAR = "ID_VAR";
const std::string SAVE_KEY::IED_UID = "IED_UID";
const std::string SAVE_KEY::MD_mobID = "MD_mobID";
const std::string SAVE_KEY::MD_LV = "MD_LV";
const std::string SAVE_KEY::MD_EXP = "MD_EXP";
const std::string SAVE_KEY::MED_mobID = "MED_mobID";

bool SAVE_KEY::s_dataPtrRebuilt = false;

namespace {
eng::KeyValueStore* store() { return eng::KeyValueStore::getShared(); }

constexpr int SLOT_COUNT = 2;
// These two counts decide how many worn-slot keys a complete save must hold. Raising one makes
// saves written with the smaller count read as Partial.
constexpr int ITEM_SLOTS = 8;
constexpr int MONSTER_SLOTS = 5;
// Doubles as the default for a missing MD_mobID key, so it marks the end of the totem list.
constexpr int NO_MOB = 30;
} // namespace

const std::vector<std::string>& SAVE_KEY::getFixedSlotKeys()
{
    // Built on the first call and then shared. The list has 12 plain names, 8 item slots and 5
    // totem slots, so 25 keys make a slot complete.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names = {SAVE_KEY::CD_LV,
                                          SAVE_KEY::CD_EXP,
                                          SAVE_KEY::UD_HP,
                                          SAVE_KEY::UD_MP,
                                          SAVE_KEY::UD_POS_WORLD_ID,
                                          SAVE_KEY::UD_POS_X,
                                          SAVE_KEY::UD_POS_Y,
                                          SAVE_KEY::UD_PET1_HP_RATIO,
                                          SAVE_KEY::UD_PET2_HP_RATIO,
                                          SAVE_KEY::UD_PET1_RESURR_SECOND,
                                          SAVE_KEY::UD_PET2_RESURR_SECOND,
                                          SAVE_KEY::ID_GOLD};
        for (int slot = 0; slot < ITEM_SLOTS; ++slot)
            names.push_back(SAVE_KEY::indexed(SAVE_KEY::IED_UID, slot));
        for (int slot = 0; slot < MONSTER_SLOTS; ++slot)
            names.push_back(SAVE_KEY::indexed(SAVE_KEY::MED_mobID, slot));
        return names;
    }();
    return keys;
}

namespace {
int read(int slot, const std::string& name, int defaultValue)
{
    // Takes the slot explicitly because init compares both slots before the load slot is settled.
    // There is no null check here: init reaches this only after it has found a store.
    return store()->getInteger(std::to_string(slot) + name, defaultValue);
}

/// How far the player got in a slot: class level, then experience, then totem levels.
std::tuple<int, int, long long> progressOf(int slot)
{
    long long totemLevels = 0;
    // Counting stops at the first index without a totem, so entries after a gap add nothing. A
    // totem whose level is missing counts as level 1.
    for (int i = 0; read(slot, SAVE_KEY::indexed(SAVE_KEY::MD_mobID, i), NO_MOB) != NO_MOB; ++i)
        totemLevels += read(slot, SAVE_KEY::indexed(SAVE_KEY::MD_LV, i), 1);
    // Tuples compare from left to right: class level 12 with no experience beats level 11 with any
    // amount, and totem levels only break a tie in both.
    return {read(slot, SAVE_KEY::CD_LV, 1), read(slot, SAVE_KEY::CD_EXP, 0), totemLevels};
}

/// The slot to load when "DATA_PTR" cannot be trusted: a complete save before a damaged one,
/// and between two alike the one with more progress (slot 0 on a tie, and when both are empty).
int bestSlot()
{
    int best = 0;
    for (int slot = 1; slot < SLOT_COUNT; ++slot) {
        const auto content = SAVE_KEY::getSlotContent(slot);
        const auto bestContent = SAVE_KEY::getSlotContent(best);
        // Relies on the declaration order of SlotContent, Empty < Partial < Complete. Reordering
        // the enum would change which slot wins.
        if (content > bestContent || (content == bestContent && progressOf(slot) > progressOf(best)))
            best = slot;
    }
    return best;
}

std::string describeContent(SAVE_KEY::SlotContent content)
{
    return content == SAVE_KEY::SlotContent::Complete ? "a complete save" : "part of a save";
}
} // namespace

bool SAVE_KEY::isStored(const std::string& key)
{
    // Any stored value reads the same whatever the default; a missing key reads as the default.
    return store() && store()->getInteger(key, 0) == store()->getInteger(key, 1);
}

bool SAVE_KEY::isEntryStored(int slot, std::initializer_list<const std::string*> names, int index)
{
    const std::string prefix = std::to_string(slot);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string* name) { return isStored(prefix + indexed(*name, index)); });
}

// Judges presence, not values: a stored 0 counts as found, while 24 of the 25 keys give Partial.
SAVE_KEY::SlotContent SAVE_KEY::getSlotContent(int slot)
{
    const std::string prefix = std::to_string(slot);
    const auto& keys = getFixedSlotKeys();
    const auto found = std::count_if(keys.begin(), keys.end(),
                                     [&](const std::string& name) { return isStored(prefix + name); });
    // With no fixed key left, a first item uid still shows that the slot was once written, so it
    // is not taken for a new game.
    if (found == 0)
        return isStored(prefix + indexed(ID_UID, 0)) ? SlotContent::Partial : SlotContent::Empty;
    return static_cast<size_t>(found) == keys.size() ? SlotContent::Complete : SlotContent::Partial;
}

void SAVE_KEY::init()
{
    s_dataPtrRebuilt = false;
    dataPtrForLoad = 0;
    if (store()) {
        const bool stored = isStored(DATA_PTR);
        const int pointer = store()->getInteger(DATA_PTR, 0);
        // A missing pointer also reads as 0, so the stored check is what tells it apart from a
        // real slot 0.
        if (stored && (pointer == 0 || pointer == 1)) {
            dataPtrForLoad = pointer;
            // Only damage leaves the pointer on an empty or partial slot; what loaded from it would
            // be saved over the other slot's complete save.
            const int other = 1 - pointer;
            const SlotContent named = getSlotContent(pointer);
            // When the other slot is not complete either, the pointer is followed even to a
            // partial slot.
            if (named != SlotContent::Complete && getSlotContent(other) == SlotContent::Complete) {
                eng::Log::warning("save: DATA_PTR names slot " + std::to_string(pointer) + ", which " +
                                  (named == SlotContent::Empty ? "is empty" : "holds " + describeContent(named)) +
                                  "; loading slot " + std::to_string(other) + ", which holds a complete save");
                dataPtrForLoad = other;
                s_dataPtrRebuilt = true;
            }
        } else {
            dataPtrForLoad = bestSlot();
            const SlotContent content = getSlotContent(dataPtrForLoad);
            const std::string what = stored ? "DATA_PTR " + std::to_string(pointer) + " names no slot"
                                            : std::string("DATA_PTR is missing");
            if (content != SlotContent::Empty) {
                eng::Log::warning("save: " + what + "; loading slot " + std::to_string(dataPtrForLoad) +
                                  ", which holds " + describeContent(content) + " with the most progress");
                s_dataPtrRebuilt = true;
            } else if (stored) {
                // A missing pointer with two empty slots is an ordinary first start and logs
                // nothing.
                eng::Log::warning("save: " + what + " and neither slot holds a save; starting a new game");
            }
        }
    }
    // Runs without a store too, which gives load slot 0 and save slot 1.
    dataPtrForSave = dataPtrForLoad == 1 ? 0 : 1;
}

void SAVE_KEY::toggleDataPtr()
{
    // Call this after the last SAVE of a save, since later writes would land in the previous
    // save's slot. With load 0 and save 1, the swap gives load 1 and save 0, and DATA_PTR becomes
    // 1.
    std::swap(dataPtrForSave, dataPtrForLoad);
    if (store())
        store()->setInteger(DATA_PTR, dataPtrForLoad);
}

std::string SAVE_KEY::keyForSave(const std::string& name) { return std::to_string(dataPtrForSave) + name; }

std::string SAVE_KEY::keyForLoad(const std::string& name) { return std::to_string(dataPtrForLoad) + name; }

std::string SAVE_KEY::indexed(const std::string& name, int index) { return name + std::to_string(index); }

void SAVE(const std::string& name, int value)
{
    if (eng::KeyValueStore* kv = store())
        kv->setInteger(SAVE_KEY::keyForSave(name), value);
}

int LOAD(const std::string& name, int defaultValue)
{
    eng::KeyValueStore* kv = store();
    return kv ? kv->getInteger(SAVE_KEY::keyForLoad(name), defaultValue) : defaultValue;
}

// Reads the older save only until SAVE writes the same name; after that it returns the new value.
// After toggleDataPtr it looks in the other slot.
int LOAD_AtKeyOfSave(const std::string& name, int defaultValue)
{
    eng::KeyValueStore* kv = store();
    return kv ? kv->getInteger(SAVE_KEY::keyForSave(name), defaultValue) : defaultValue;
}
