/*
 * Maps named integers onto two alternating copies of the saved data in the shared key-value store.
 * init reads DATA_PTR and settles which copy is read and which is written; SAVE and the LOAD
 * functions then put that copy's digit in front of each name. toggleDataPtr exchanges the two
 * numbers, so it belongs after the last SAVE of a save: a later SAVE would go into the other copy.
 */
#include "playerdata/SAVE_KEY.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

// The same pair init yields when DATA_PTR is missing: read slot 0, write slot 1.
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

namespace {
eng::KeyValueStore* store() { return eng::KeyValueStore::getShared(); }
} // namespace

void SAVE_KEY::init()
{
    dataPtrForLoad = store() ? store()->getInteger(DATA_PTR, 0) : 0;
    // The pointer is outside input like every stored value: only the two slots exist.
    if (dataPtrForLoad != 0 && dataPtrForLoad != 1) {
        eng::Log::warning("save: DATA_PTR " + std::to_string(dataPtrForLoad) + " names no slot; loading slot 0");
        dataPtrForLoad = 0;
    }
    // The two numbers must differ, or a save would overwrite the copy it was loaded from. DATA_PTR
    // 1 gives load 1, save 0.
    dataPtrForSave = dataPtrForLoad == 1 ? 0 : 1;
}

void SAVE_KEY::toggleDataPtr()
{
    // Swapping first makes dataPtrForLoad the slot just written: from load 0, save 1 it becomes 1,
    // and 1 is stored. The swap happens even without a store.
    std::swap(dataPtrForSave, dataPtrForLoad);
    if (store())
        store()->setInteger(DATA_PTR, dataPtrForLoad);
}

std::string SAVE_KEY::keyForSave(const std::string& name) { return std::to_string(dataPtrForSave) + name; }

std::string SAVE_KEY::keyForLoad(const std::string& name) { return std::to_string(dataPtrForLoad) + name; }

std::string SAVE_KEY::indexed(const std::string& name, int index) { return name + std::to_string(index); }

void SAVE(const std::string& name, int value)
{
    // Without a store the value is dropped silently; the caller gets no result to test.
    if (eng::KeyValueStore* kv = store())
        kv->setInteger(SAVE_KEY::keyForSave(name), value);
}

int LOAD(const std::string& name, int defaultValue)
{
    eng::KeyValueStore* kv = store();
    return kv ? kv->getInteger(SAVE_KEY::keyForLoad(name), defaultValue) : defaultValue;
}

// Differs from LOAD only in the digit: while slot 1 is being written, "ID_UID2" is read from
// "1ID_UID2".
int LOAD_AtKeyOfSave(const std::string& name, int defaultValue)
{
    eng::KeyValueStore* kv = store();
    return kv ? kv->getInteger(SAVE_KEY::keyForSave(name), defaultValue) : defaultValue;
}
