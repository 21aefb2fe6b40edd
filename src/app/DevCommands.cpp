/*
 * Carries out one developer command on the running game scene. The first word picks the command
 * and the others are its arguments, converted here without checks of their own: std::stoi,
 * std::stof and map::at throw on words that do not fit, so their shape must be checked beforehand.
 * What only the game can tell, such as a missing world, monster or unit, comes back as a reason.
 */
#include "app/DevCommands.h"

#include <map>

#include "app/StateDump.h"
#include "catalogs/CMobDataManager.h"
#include "world/TWarpObject.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"

namespace {

const std::map<std::string, Direction> FACINGS = {
    {"west", West}, {"east", East}, {"south", South}, {"north", North}};

// May give null, so the result has to be tested before use.
UnitSprite* unitByTagWord(HelloWorld& game, const std::string& word)
{
    return game.getUnitManager().getUnitByTag(std::stoi(word));
}

/// A wild monster of its own family, holding where it was put (the AI takes it from there).
std::string spawnMonster(HelloWorld& game, const std::vector<std::string>& words)
{
    const TMobData* data = CMobDataManager::getMobData(CMobDataManager::parseIntegerToMobID(std::stoi(words[1])));
    if (!data)
        return "no monster " + words[1];
    // The words are the command, monster number, x, y, then optionally "boss" and a ratio. The
    // ratio is found by position, so it can only follow a fifth word; any word but "boss" there
    // gives an ordinary monster.
    const bool boss = words.size() > 4 && words[4] == "boss";
    const float ratio = words.size() > 5 ? std::stof(words[5]) : 1.f;
    CUnitManager& units = game.getUnitManager();
    // Done before the unit is added, so that it does not join the family of the one before.
    units.increaseFamiliTag();
    eng::Vec2 position(std::stof(words[2]), std::stof(words[3]));
    UnitSprite* unit = units.addUnit_autoRemovable(position, MonsterTeam, Ground1x1);
    if (!unit)
        return "the monster could not be created";
    unit->setIsMonster(true);
    unit->setMobData(data, nullptr, boss, ratio, false);
    game.commandToUnit(unit, TCommandData(Hold, 0), true);
    return "";
}

} // namespace

std::string runDevCommand(HelloWorld* game, const std::vector<std::string>& words)
{
    if (!game)
        return "the game scene is not running yet";
    const std::string& name = words[0];
    if (name == "dump")
        return writeGameState(*game, words[1]) ? "" : "cannot write " + words[1];
    if (name == "face") {
        // With no hero in the scene this does nothing and still counts as success.
        if (UnitSprite* hero = game->getUserUnit())
            hero->setDirection(FACINGS.at(words[1]));
        return "";
    }
    if (name == "teleport") {
        const int world = std::stoi(words[1]);
        // The number is cast to WorldID unchecked, so this lookup is what stops a warp to a world
        // that has no data.
        if (!CTmxManager::getWorldData(WorldID(world)))
            return "no world " + words[1];
        // A warp to that spot, without its class-level check: the hero lands on the nearest free tile.
        TWarpObject warp;
        warp.worldIdToGo = WorldID(world);
        warp.posToGo = eng::Vec2(std::stof(words[2]), std::stof(words[3]));
        warp.isEnterable = true;
        game->getMapManager().onGoWarp(warp);
        return "";
    }
    if (name == "classlv") {
        game->getUserDataManager()->setClassLv(std::stoi(words[1]));
        return "";
    }
    if (name == "spawn")
        return spawnMonster(*game, words);
    if (name == "hp") {
        UnitSprite* unit = unitByTagWord(*game, words[1]);
        if (!unit)
            return "no unit with tag " + words[1];
        unit->setHP(std::stoi(words[2]));
        return "";
    }
    return "not yet";
}
