#pragma once
#include <initializer_list>
#include <string>
#include <vector>

/// The two save slots and the names of every stored key. A progress key is the slot number
/// followed by its name ("1CD_LV"); a save writes the slot not named by "DATA_PTR" and only
/// then points "DATA_PTR" at it, so a save cut short leaves the last complete one in place.
/// Only static members: the slot numbers are process-wide.
class SAVE_KEY {
public:
    static int dataPtrForSave;
    static int dataPtrForLoad;

    static const std::string DATA_PTR;
    static const std::string LAST_ITEM_UID;
    static const std::string CD_LV;
    static const std::string CD_EXP;
    static const std::string UD_HP;
    static const std::string UD_MP;
    static const std::string UD_POS_WORLD_ID;
    static const std::string UD_POS_X;
    static const std::string UD_POS_Y;
    static const std::string UD_PET1_HP_RATIO;
    static const std::string UD_PET2_HP_RATIO;
    static const std::string UD_PET1_RESURR_SECOND;
    static const std::string UD_PET2_RESURR_SECOND;
    static const std::string ID_GOLD;
    static const std::string ID_UID;
    static const std::string ID_ItemID;
    static const std::string ID_VAR;
    static const std::string IED_UID;
    static const std::string MD_mobID;
    static const std::string MD_LV;
    static const std::string MD_EXP;
    static const std::string MED_mobID;

    /// What a save slot holds: nothing (never written), some of a save's keys (damaged), or
    /// every key that each save writes.
    enum class SlotContent { Empty, Partial, Complete };

    /// Loads from the slot "DATA_PTR" names and saves into the other. When the pointer is
    /// missing or names no slot, or names an empty slot while the other holds a complete save,
    /// the slot holding the save with the most progress is loaded instead (logged), so that a
    /// new game never overwrites the only complete save.
    static void init();
    /// The slot just written becomes the one loaded from, and "DATA_PTR" names it.
    static void toggleDataPtr();
    [[nodiscard]] static std::string keyForSave(const std::string& name);
    [[nodiscard]] static std::string keyForLoad(const std::string& name);
    /// The name of entry `index` of a list key: "ID_UID" 2 is "ID_UID2".
    [[nodiscard]] static std::string indexed(const std::string& name, int index);

    [[nodiscard]] static SlotContent getSlotContent(int slot);
    /// The load slot holds nothing: a new game starts.
    [[nodiscard]] static bool isNewGame() { return getSlotContent(dataPtrForLoad) == SlotContent::Empty; }
    /// The last `init` had to choose the load slot itself because "DATA_PTR" did not say.
    [[nodiscard]] static bool isDataPtrRebuilt() { return s_dataPtrRebuilt; }
    /// Whether `key` (a full key) is in the store at all, whatever its value.
    [[nodiscard]] static bool isStored(const std::string& key);
    /// Whether any of the list keys `names` of entry `index` is stored in `slot`: the entry
    /// was written, even if what it holds cannot be read.
    [[nodiscard]] static bool isEntryStored(int slot, std::initializer_list<const std::string*> names,
                                            int index);
    /// The key names that every save writes into its slot, whatever the player owns.
    [[nodiscard]] static const std::vector<std::string>& getFixedSlotKeys();

  private:
    static bool s_dataPtrRebuilt;
};

/// Writes `value` under `name` in the save slot.
void SAVE(const std::string& name, int value);
/// The value under `name` in the load slot, or `defaultValue`.
[[nodiscard]] int LOAD(const std::string& name, int defaultValue);
/// What the slot being written held under `name` before this save.
[[nodiscard]] int LOAD_AtKeyOfSave(const std::string& name, int defaultValue);
