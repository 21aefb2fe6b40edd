#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "catalogs/TMobData.h"
#include "catalogs/TsdItemData.h"
#include "playerdata/TsdMonsterEquipData.h"

class CUserDataManager;

/// What the bot would wear: the strongest items its class level allows and its best totems.
/// Reads the player's data only; the menu work that follows is the bot's.
namespace PlaythroughGear {

/// A worn-ness change worth a trip to the menu.
struct TotemChange {
    MobID mob = NoMob;
    MonsterSlot slot = NoMonsterSlot;
    bool takeOffFirst = false; ///< the totem is worn in another slot now
};

/// The sum of an item's or a totem's stats, the bot's one measure of "better".
[[nodiscard]] int statSum(const TStat& stat);
/// Whether a drop is worth a trip and a place in the bag: gold, a wearable item stronger than
/// what its slot holds now, or a spare copy of a worn item to enchant it with.
[[nodiscard]] bool isWorthPicking(const CUserDataManager& userData, const TsdItemData& drop);
/// The uid of a worn item that a spare copy in the bag and the gold in hand can enchant, if any.
[[nodiscard]] std::optional<int> findEnchant(const CUserDataManager& userData);
/// The uid of a worn item whose evolution is stronger than it and affordable, if any.
[[nodiscard]] std::optional<int> findEvolution(const CUserDataManager& userData);
/// The uid of an unworn item the bot will never wear nor enchant with, once the bag fills up,
/// other than those `passOver` names (errands that went wrong before).
[[nodiscard]] std::optional<int> findJunk(const CUserDataManager& userData,
                                          const std::function<bool(int uid)>& passOver);
/// The uid of the return stone, if one is owned.
[[nodiscard]] std::optional<int> findReturnStone(const CUserDataManager& userData);
/// The uid of an owned, unworn item stronger than what its slot holds, if any.
[[nodiscard]] std::optional<int> findItemUpgrade(const CUserDataManager& userData);
/// An owned totem to put into a slot (an empty one, or one it clearly beats), if any. The pets
/// get the strongest kinds, then the Sub slots, where a chilling fever skill counts double; a
/// worn totem may move to a slot ranked above its own. Main takes only kinds as quick as the
/// hero's own looks (it gives the hero its looks, attack and pace), archers when `archerLooks`,
/// else melee kinds, when it has them.
[[nodiscard]] std::optional<TotemChange> findTotemUpgrade(const CUserDataManager& userData, bool archerLooks);
/// Whether the hero's own looks step faster than every boss among `kinds`: an archer can then
/// keep each of them at bay.
[[nodiscard]] bool outrunsEveryBoss(const std::vector<MobID>& kinds);

} // namespace PlaythroughGear
