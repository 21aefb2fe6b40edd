/*
 * Inspects the units, the player's data and the loaded map chunks, and turns each broken rule into
 * a line of text. The three checkers append to one shared list, so one broken rule does not hide
 * the others. Finding violations is static and touches no counters; the check built on it keeps
 * the totals and writes the log. Passed and failed count whole checks, while the logged counter
 * counts single violations.
 */
#include "dev/bots/GameInvariants.h"

#include <set>

#include "catalogs/TMobData.h"
#include "core/UnitTags.h"
#include "engine/base/Log.h"
#include "engine/tmx/TmxMapNode.h"
#include "playerdata/CItemInventory.h"
#include "playerdata/CMonsterInventory.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"

namespace {

constexpr int CHUNK_PIXELS = 1024;
constexpr int EQUIPMENT_SLOTS = 8;
/// Past this many, broken rules are counted but no longer logged one by one.
constexpr uint64_t MAX_LOGGED_VIOLATIONS = 50;

// A unit without mob data is printed with the number of NoMob, so the text can be built for it
// too.
std::string describe(const UnitSprite& unit)
{
    return "unit " + std::to_string(unit.getTag()) + " (mob " +
           std::to_string(unit.getMobData() ? int(unit.getMobData()->mobID) : int(NoMob)) + ")";
}

// Both ends are allowed: with a maximum of 100, 0 and 100 pass, while -1 and 101 are reported.
void checkVitals(const UnitSprite& unit, std::vector<std::string>& out)
{
    if (unit.getHp() < 0 || unit.getHp() > unit.getMaxHp())
        out.push_back(describe(unit) + ": hp " + std::to_string(unit.getHp()) + " outside 0 … " +
                      std::to_string(unit.getMaxHp()));
    if (unit.getMp() < 0 || unit.getMp() > unit.getMaxMp())
        out.push_back(describe(unit) + ": mp " + std::to_string(unit.getMp()) + " outside 0 … " +
                      std::to_string(unit.getMaxMp()));
}

void checkUnits(HelloWorld& game, std::vector<std::string>& out)
{
    const CUnitManager& units = game.getUnitManager();
    // Inserting a tag that is already present yields false, so the first unit with a tag passes
    // and each later one is reported: three units with one tag give two lines.
    std::set<int> tags;
    for (UnitSprite* unit : units.getAllUnits()) {
        checkVitals(*unit, out);
        if (!unit->getParent() || unit->getParent() != game.getWorldNode())
            out.push_back(describe(*unit) + ": registered but not in the world node");
        // Every NPC shares one tag; every other tag names one unit.
        if (unit->getTag() != NPC_TAG && !tags.insert(unit->getTag()).second)
            out.push_back(describe(*unit) + ": tag registered twice");
    }
    // The scene keeps its own pointers to these units, which may be null or name a unit the
    // manager does not list, so the loop above could miss them.
    for (UnitSprite* own : {game.getUserUnit(), game.getPet1Unit(), game.getPet2Unit()}) {
        if (!own)
            continue;
        if (!units.getUnitByTag(own->getTag()))
            checkVitals(*own, out); // a registered one was checked above
        if (!own->getParent())
            out.push_back(describe(*own) + ": the scene holds it, but it left the scene graph");
    }
    // Reaching the limit exactly is still fine; only a count above it is reported.
    const size_t wild = units.getAutoRemovableUnits().size();
    if (wild > CUnitManager::MAX_AUTO_REMOVABLE_UNITS)
        out.push_back(std::to_string(wild) + " wild units, more than " +
                      std::to_string(CUnitManager::MAX_AUTO_REMOVABLE_UNITS));
}

void checkPlayerData(HelloWorld& game, std::vector<std::string>& out)
{
    const CUserDataManager& userData = *game.getUserDataManager();
    if (userData.getGold() < 0)
        out.push_back("gold " + std::to_string(userData.getGold()) + " below 0");
    if (userData.getItemCount() > CItemInventory::MAX_POSSESION_ITEM)
        out.push_back(std::to_string(userData.getItemCount()) + " items, more than " +
                      std::to_string(CItemInventory::MAX_POSSESION_ITEM));
    const CItemInventory& items = userData.getItemInventory();
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot)
        if (items.isEquipedItemBySlot(ItemSlot(slot)) && !items.getSdItemDataBySlot(ItemSlot(slot)))
            out.push_back("equipment slot " + std::to_string(slot) + " wears an item the player does not own");
    // NoMob serves as the end of the range, so the kinds run from 0 to NoMob - 1.
    for (int mob = 0; mob < NoMob; ++mob) {
        const int lv = userData.getMonsterLv(MobID(mob));
        const bool owned = userData.isPossesionMonster(MobID(mob));
        // The conditional binds last: an owned totem needs a level from 1 to the maximum, one not
        // owned needs exactly 0. Owned at level 0 is therefore reported, and so is not owned at
        // level 1.
        if (owned ? lv < 1 || lv > CMonsterInventory::MAX_MONSTER_LV : lv != 0)
            out.push_back("totem " + std::to_string(mob) + (owned ? " (owned)" : " (not owned)") + ": level " +
                          std::to_string(lv));
    }
}

void checkChunks(HelloWorld& game, std::vector<std::string>& out)
{
    const CTmxManager& map = game.getMapManager();
    const eng::Size maxIndex = map.getTmxFileMaxIndex();
    for (const eng::TmxMapNode* chunk : map.getLoadedChunks()) {
        const eng::Vec2 at = chunk->getPosition();
        // The cast and division round towards zero: x = 2500 gives chunk 2, but x = -500 gives
        // chunk 0. That is why the test below looks at the sign of the position and not of the
        // index.
        const int i = int(at.x) / CHUNK_PIXELS;
        const int j = int(at.y) / CHUNK_PIXELS;
        if (at.x < 0 || at.y < 0 || i > int(maxIndex.width) || j > int(maxIndex.height))
            out.push_back("chunk (" + std::to_string(i) + ", " + std::to_string(j) + ") lies outside world " +
                          std::to_string(game.getNowWorldID()) + " (chunks 0 … " + std::to_string(int(maxIndex.width)) +
                          ", 0 … " + std::to_string(int(maxIndex.height)) + ")");
    }
}

} // namespace

std::vector<std::string> GameInvariants::findViolations(HelloWorld& game)
{
    std::vector<std::string> violations;
    checkUnits(game, violations);
    checkPlayerData(game, violations);
    checkChunks(game, violations);
    return violations;
}

bool GameInvariants::check(HelloWorld& game, uint64_t frame)
{
    const std::vector<std::string> violations = findViolations(game);
    if (violations.empty()) {
        ++m_checksPassed;
        return true;
    }
    // A check with several broken rules still counts as one failure.
    ++m_checksFailed;
    // The counter rises for every violation, logged or not, and is not reset between checks, so
    // the limit of 50 lines holds for the life of this object and not for a single frame.
    for (const std::string& violation : violations)
        if (m_violationsLogged++ < MAX_LOGGED_VIOLATIONS)
            eng::Log::error("invariant: frame " + std::to_string(frame) + " world " +
                            std::to_string(game.getNowWorldID()) + ": " + violation);
    return false;
}
