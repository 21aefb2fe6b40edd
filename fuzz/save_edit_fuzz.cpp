// Starts from a real two-slot save and edits its structure (the input is a list of three-byte
// edits: delete a key, give it a value that matters — 0, −1, 30, 71, the int limits, a spent
// uid —, copy another key's value into it, so uids and totems repeat), then loads it in the game
// scene and checks what no damage may cause: a complete save is never replaced by a new game
// or written over by the next save, an entry nobody touched is never lost, every uid is usable,
// and what was loaded saves and loads back unchanged.
#include "FuzzGame.h"
#include "catalogs/CItemManager.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "playerdata/SAVE_KEY.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

using Values = std::map<std::string, int>;

constexpr int INTERESTING[] = {0,
                               -1,
                               -7,
                               1,
                               2,
                               3,
                               4,
                               30,
                               71,
                               100,
                               INT_MAX,
                               INT_MIN,
                               999'999'999,
                               1'000'000'001,
                               2'000'000'000,
                               2'000'000'001};
constexpr int ITEM_INDEXES = 12;
constexpr int TOTEM_INDEXES = 8;

/// The save every input starts from: slot 1 an older save, slot 0 the newer one DATA_PTR names.
Values& baseSave()
{
    static Values values;
    return values;
}

/// Every key an edit may touch: the base save's and list entries past its lists' ends.
std::vector<std::string>& editableKeys()
{
    static std::vector<std::string> keys;
    return keys;
}

void makeBaseSave()
{
    auto owned = std::make_unique<eng::MemoryKeyValueStore>();
    eng::MemoryKeyValueStore* store = owned.get();
    eng::KeyValueStore::setShared(std::move(owned));
    CUserDataManager& data = *startGameScene().getUserDataManager();
    auto give = [&data](int id, int var, bool wear) {
        TsdItemData item = CItemManager::getNewSdItemData(static_cast<ItemID>(id));
        item.var = var;
        fuzzCheck(data.addItem(item), "the base save's items do not fit");
        if (wear)
            data.equipItem(*data.getSdItemDataByUid(item.uid));
    };
    give(3, 4, true);  // a club +3, worn
    give(24, 1, true); // two rings, both worn
    give(24, 2, true);
    give(4, 1, false); // a hat in the bag
    for (int mob : {4, 8, 12})
        data.addMonster(static_cast<MobID>(mob));
    data.setMonsterLv(static_cast<MobID>(8), 5);
    data.setClassLv(4);
    fuzzCheck(data.save(), "the base save (slot 1) failed");
    give(2, 3, false); // a sword +2
    data.addMonster(static_cast<MobID>(20));
    data.setClassLv(6);
    fuzzCheck(data.save(), "the base save (slot 0) failed");
    baseSave() = store->getCommitted();

    std::set<std::string> keys;
    for (const auto& [key, value] : baseSave())
        keys.insert(key);
    for (const char* slot : {"0", "1"}) {
        for (int i = 0; i < ITEM_INDEXES; ++i)
            for (const std::string* name : {&SAVE_KEY::ID_UID, &SAVE_KEY::ID_ItemID, &SAVE_KEY::ID_VAR})
                keys.insert(slot + SAVE_KEY::indexed(*name, i));
        for (int i = 0; i < TOTEM_INDEXES; ++i)
            for (const std::string* name : {&SAVE_KEY::MD_mobID, &SAVE_KEY::MD_LV, &SAVE_KEY::MD_EXP})
                keys.insert(slot + SAVE_KEY::indexed(*name, i));
    }
    editableKeys().assign(keys.begin(), keys.end());
    eng::Director::reset();
}

/// The base save with the input's edits; `edited` gets every key an edit touched.
Values applyEdits(const uint8_t* data, size_t size, std::set<std::string>& edited)
{
    Values values = baseSave();
    const std::vector<std::string>& keys = editableKeys();
    for (size_t at = 0; at + 3 <= size; at += 3) {
        const std::string& key = keys[data[at + 1] % keys.size()];
        edited.insert(key);
        switch (data[at] % 4) {
        case 0:
            values.erase(key);
            break;
        case 1:
            values[key] = INTERESTING[data[at + 2] % std::size(INTERESTING)];
            break;
        case 2: {
            const auto from = values.find(keys[data[at + 2] % keys.size()]);
            if (from != values.end())
                values[key] = from->second;
            break;
        }
        default:
            values[key] = int(data[at + 2]) - 128;
            break;
        }
    }
    return values;
}

bool hasEntry(const Values& values, const std::string& prefix,
              std::initializer_list<const std::string*> names, int index)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string* name) {
        return values.count(prefix + SAVE_KEY::indexed(*name, index)) != 0;
    });
}

/// Every item entry of the loaded slot that no edit touched, and that no earlier entry could
/// take the place of, is owned (uids may have been renumbered: kind and var tell it).
void checkUntouchedItemsSurvive(const Values& values, const std::set<std::string>& edited,
                                const CUserDataManager& data, const std::string& prefix)
{
    std::multiset<std::pair<int, int>> owned;
    int total = 0;
    for (const TsdItemData& item : data.getItems(TGetItemInfo{-1, ItemTypeNone, 0, 1000}, total))
        owned.insert({item.itemID, item.var});
    std::set<int> earlierUids;
    const auto names = {&SAVE_KEY::ID_UID, &SAVE_KEY::ID_ItemID, &SAVE_KEY::ID_VAR};
    for (int i = 0; hasEntry(values, prefix, names, i); ++i) {
        const std::string uidKey = prefix + SAVE_KEY::indexed(SAVE_KEY::ID_UID, i);
        const auto uid = values.find(uidKey);
        if (uid != values.end() && uid->second == -1)
            break;
        const bool untouched = std::none_of(names.begin(), names.end(), [&](const std::string* name) {
            return edited.count(prefix + SAVE_KEY::indexed(*name, i)) != 0;
        });
        if (uid != values.end() && untouched && !earlierUids.count(uid->second)) {
            const std::pair<int, int> kind{values.at(prefix + SAVE_KEY::indexed(SAVE_KEY::ID_ItemID, i)),
                                           values.at(prefix + SAVE_KEY::indexed(SAVE_KEY::ID_VAR, i))};
            const auto found = owned.find(kind);
            fuzzCheck(found != owned.end(), "untouched " + uidKey + " (item " + std::to_string(kind.first) +
                                                " var " + std::to_string(kind.second) + ") was lost");
            owned.erase(found);
        }
        if (uid != values.end())
            earlierUids.insert(uid->second);
    }
}

/// Likewise for totems: an untouched entry whose kind no earlier entry names is collected.
void checkUntouchedTotemsSurvive(const Values& values, const std::set<std::string>& edited,
                                 const CUserDataManager& data, const std::string& prefix)
{
    std::set<int> earlierMobs;
    const auto names = {&SAVE_KEY::MD_mobID, &SAVE_KEY::MD_LV, &SAVE_KEY::MD_EXP};
    for (int i = 0; hasEntry(values, prefix, names, i); ++i) {
        const std::string mobKey = prefix + SAVE_KEY::indexed(SAVE_KEY::MD_mobID, i);
        const auto mob = values.find(mobKey);
        if (mob != values.end() && mob->second == NoMob)
            break;
        const bool untouched = std::none_of(names.begin(), names.end(), [&](const std::string* name) {
            return edited.count(prefix + SAVE_KEY::indexed(*name, i)) != 0;
        });
        if (mob != values.end() && untouched && !earlierMobs.count(mob->second))
            fuzzCheck(data.isPossesionMonster(static_cast<MobID>(mob->second)),
                      "untouched " + mobKey + " was lost");
        if (mob != values.end())
            earlierMobs.insert(mob->second);
    }
}

void checkUids(const CUserDataManager& data)
{
    int total = 0;
    for (const TsdItemData& item : data.getItems(TGetItemInfo{-1, ItemTypeNone, 0, 1000}, total))
        fuzzCheck(item.uid >= 1 && item.uid <= CItemManager::getLastItemUID(),
                  "uid " + std::to_string(item.uid) + " beside the counter " +
                      std::to_string(CItemManager::getLastItemUID()));
    fuzzCheck(CItemManager::getLastItemUID() <= CItemInventory::RENUMBER_UIDS_ABOVE + 1000,
              "the uid counter stays at " + std::to_string(CItemManager::getLastItemUID()));
}

Values slotKeys(const Values& values, int slot)
{
    Values keys;
    for (const auto& [key, value] : values)
        if (key[0] == char('0' + slot))
            keys.emplace(key, value);
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    initGameForFuzzing("save_edit_fuzz");
    makeBaseSave();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::set<std::string> edited;
    const Values values = applyEdits(data, size, edited);
    auto owned = std::make_unique<eng::MemoryKeyValueStore>();
    eng::MemoryKeyValueStore* store = owned.get();
    for (const auto& [key, value] : values)
        store->setInteger(key, value);
    fuzzCheck(store->flush(), "the in-memory store refused the edited save");
    eng::KeyValueStore::setShared(std::move(owned));
    const bool aCompleteSaveExists = SAVE_KEY::getSlotContent(0) == SAVE_KEY::SlotContent::Complete ||
                                     SAVE_KEY::getSlotContent(1) == SAVE_KEY::SlotContent::Complete;

    HelloWorld& loaded = startGameScene();
    checkLoadedState(loaded);
    const int loadSlot = SAVE_KEY::dataPtrForLoad;
    fuzzCheck(!aCompleteSaveExists || SAVE_KEY::getSlotContent(loadSlot) != SAVE_KEY::SlotContent::Empty,
              "a new game loaded while a complete save exists");
    const CUserDataManager& userData = *loaded.getUserDataManager();
    checkUids(userData);
    checkUntouchedItemsSurvive(values, edited, userData, std::to_string(loadSlot));
    checkUntouchedTotemsSurvive(values, edited, userData, std::to_string(loadSlot));

    const Progress before = progressOf(loaded);
    const Values loadedSlot = slotKeys(store->getCommitted(), loadSlot);
    fuzzCheck(loaded.getUserDataManager()->save(), "the in-memory store refused a save");
    fuzzCheck(slotKeys(store->getCommitted(), loadSlot) == loadedSlot,
              "the save wrote over the slot it loaded");

    HelloWorld& reloaded = startGameScene();
    checkLoadedState(reloaded);
    fuzzCheck(SAVE_KEY::dataPtrForLoad == 1 - loadSlot, "the reload did not read the slot just saved");
    const Progress after = progressOf(reloaded);
    fuzzCheck(after == before,
              "a saved state loads back otherwise:\n  " + before.describe() + "\n  " + after.describe());
    eng::Director::reset();
    eng::KeyValueStore::setShared(nullptr);
    return 0;
}
