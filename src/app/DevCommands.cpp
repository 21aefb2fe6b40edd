#include "app/DevCommands.h"

#include <map>

#include "app/StateDump.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"

namespace {

const std::map<std::string, Direction> FACINGS = {
    {"west", West}, {"east", East}, {"south", South}, {"north", North}};

UnitSprite* unitByTagWord(HelloWorld& game, const std::string& word)
{
    return game.getUnitManager().getUnitByTag(std::stoi(word));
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
        if (UnitSprite* hero = game->getUserUnit())
            hero->setDirection(FACINGS.at(words[1]));
        return "";
    }
    if (name == "hp") {
        UnitSprite* unit = unitByTagWord(*game, words[1]);
        if (!unit)
            return "no unit with tag " + words[1];
        unit->setHP(std::stoi(words[2]));
        return "";
    }
    return "not yet";
}
