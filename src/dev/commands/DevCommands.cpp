#include "dev/commands/DevCommands.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "core/CheckedNumber.h"
#include "dev/dump/StateDump.h"
#include "dev/script/InputScript.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"
#include "world/TWarpObject.h"

namespace {

/// One word of a command after its name: a whole number or a number within [minimum, maximum],
/// or a word (one of `choices`, any word when there are none).
struct DevArgument {
    enum class Kind { Integer, Number, Word };
    Kind kind = Kind::Word;
    double minimum = 0;
    double maximum = 0;
    std::vector<std::string> choices;
};

/// A checked command: its words and, by argument position, the value of each number.
struct DevCall {
    const std::vector<std::string>& words;
    std::vector<double> values;

    [[nodiscard]] int integer(size_t argument) const { return static_cast<int>(values[argument]); }
    [[nodiscard]] float number(size_t argument) const { return static_cast<float>(values[argument]); }
    [[nodiscard]] const std::string& word(size_t argument) const { return words[argument + 1]; }
};

using DevHandler = std::string (*)(HelloWorld& game, const DevCall& call);

/// A command, the argument lists it accepts (told apart by their length) and what it does.
struct DevCommand {
    std::string name;
    std::string usage;
    std::vector<std::vector<DevArgument>> forms;
    DevHandler run;
};

// Keeps the conversion to float defined; what lies off the map is refused by the world check.
constexpr double MAX_COORDINATE = 1e6;

const DevArgument WORLD{DevArgument::Kind::Integer, 0, WorldCount - 1, {}};
const DevArgument COORDINATE{DevArgument::Kind::Number, -MAX_COORDINATE, MAX_COORDINATE, {}};
const DevArgument MOB{DevArgument::Kind::Integer, 0, NoMob - 1, {}};
const DevArgument ITEM{DevArgument::Kind::Integer, 0, NoItem - 1, {}};
const DevArgument TAG{DevArgument::Kind::Integer, 0, INT_MAX, {}};
const DevArgument ANY_WORD{};

const std::map<std::string, Direction> FACINGS = {
    {"west", West}, {"east", East}, {"south", South}, {"north", North}};

constexpr float TILE = 32.f;

/// "" when the point lies on the world's map, and then `point` is the centre of the tile that
/// holds it (a unit stands on a tile centre, never astride two tiles); else the reason.
std::string snapToTileInsideWorld(WorldID world, eng::Vec2& point)
{
    const TWorldData* data = CTmxManager::getWorldData(world);
    if (!data)
        return "no world " + std::to_string(int(world));
    const eng::Size& size = data->worldSize;
    if (point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height) {
        auto centre = [](float at) { return std::floor(at / TILE) * TILE + TILE / 2.f; };
        point = eng::Vec2(centre(point.x), centre(point.y));
        return "";
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "point (%g, %g) is outside world %d, which spans x 0 to %g and y 0 to %g", double(point.x),
                  double(point.y), int(world), double(size.width), double(size.height));
    return text;
}

std::string teleport(HelloWorld& game, const DevCall& call)
{
    const WorldID world = WorldID(call.integer(0));
    eng::Vec2 target(call.number(1), call.number(2));
    if (std::string outside = snapToTileInsideWorld(world, target); !outside.empty())
        return outside;
    // A warp to that spot, without its class-level check: the hero lands on the nearest free tile.
    TWarpObject warp;
    warp.worldIdToGo = world;
    warp.posToGo = target;
    warp.isEnterable = true;
    game.getMapManager().onGoWarp(warp);
    return "";
}

std::string face(HelloWorld& game, const DevCall& call)
{
    UnitSprite* hero = game.getUserUnit();
    if (!hero)
        return "there is no hero";
    hero->setDirection(FACINGS.at(call.word(0)));
    return "";
}

/// A wild monster of its own family, holding where it was put (the AI takes it from there).
std::string spawn(HelloWorld& game, const DevCall& call)
{
    const TMobData* data = CMobDataManager::getMobData(CMobDataManager::parseIntegerToMobID(call.integer(0)));
    if (!data)
        return "no monster " + std::to_string(call.integer(0));
    eng::Vec2 position(call.number(1), call.number(2));
    if (std::string outside = snapToTileInsideWorld(WorldID(game.getNowWorldID()), position);
        !outside.empty())
        return outside;
    // The form read tells the tails apart: "boss" is one word more, "middle RATIO" two.
    const bool boss = call.values.size() == 4;
    const float ratio = call.values.size() == 5 ? call.number(4) : 1.f;
    CUnitManager& units = game.getUnitManager();
    units.increaseFamiliTag();
    UnitSprite* unit = units.addUnit_autoRemovable(position, MonsterTeam, Ground1x1);
    if (!unit)
        return "the monster could not be created";
    unit->setIsMonster(true);
    unit->setMobData(data, nullptr, boss, ratio, false);
    game.commandToUnit(unit, TCommandData(Hold, 0), true);
    return "";
}

/// The live unit with the command's tag, or null with `reason` set.
UnitSprite* liveUnit(HelloWorld& game, const DevCall& call, std::string& reason)
{
    UnitSprite* unit = game.getUnitManager().getUnitByTag(call.integer(0));
    if (!unit)
        reason = "no unit with tag " + std::to_string(call.integer(0));
    else if (!unit->isAlive())
        reason = "unit " + std::to_string(call.integer(0)) + " is already dead";
    return reason.empty() ? unit : nullptr;
}

std::string setHp(HelloWorld& game, const DevCall& call)
{
    std::string reason;
    if (UnitSprite* unit = liveUnit(game, call, reason))
        unit->setHP(call.integer(1));
    return reason;
}

/// Its whole HP as damage, past defence and weakness, so the unit dies the way combat kills it.
std::string kill(HelloWorld& game, const DevCall& call)
{
    std::string reason;
    if (UnitSprite* unit = liveUnit(game, call, reason))
        unit->decreaseHp(unit->getHp(), NoAttribute, false);
    return reason;
}

std::string setClassLv(HelloWorld& game, const DevCall& call)
{
    game.getUserDataManager()->setClassLv(call.integer(0));
    game.updateExpBarAll();
    return "";
}

std::string give(HelloWorld& game, const DevCall& call)
{
    TsdItemData item = CItemManager::getNewSdItemData(CItemManager::parseIntegerToItemID(call.integer(0)));
    if (!item.isValid())
        return "no item " + std::to_string(call.integer(0));
    item.var = call.values.size() > 1 ? call.integer(1) : 1;
    return game.getUserDataManager()->addItem(item) ? "" : "the item inventory is full";
}

std::string gold(HelloWorld& game, const DevCall& call)
{
    game.getUserDataManager()->addGold(call.integer(0));
    return "";
}

/// Collects the kind (as a first kill would) at the given level.
std::string totem(HelloWorld& game, const DevCall& call)
{
    const MobID mob = CMobDataManager::parseIntegerToMobID(call.integer(0));
    CUserDataManager& userData = *game.getUserDataManager();
    userData.addMonster(mob);
    userData.setMonsterLv(mob, call.values.size() > 1 ? call.integer(1) : 1);
    game.onChangedMonsterEquiped();
    return "";
}

std::string equipTotem(HelloWorld& game, const DevCall& call)
{
    const TsdMonsterData* totem =
        game.getUserDataManager()->getSdMonsterDataByMobID(CMobDataManager::parseIntegerToMobID(call.integer(1)));
    if (!totem || !totem->isValid())
        return "totem " + std::to_string(call.integer(1)) + " is not collected";
    // As the totem page does: a worn totem comes off its slot before it goes on another.
    CUserDataManager& userData = *game.getUserDataManager();
    const TsdMonsterData chosen = *totem;
    if (userData.isEquipedMonster(chosen))
        userData.unequipMonster(chosen);
    game.onEquipMonster(static_cast<MonsterSlot>(call.integer(0)), chosen);
    return "";
}

/// As the act warp's dialog does once its choice is made: refused while totems are missing.
std::string changeAct(HelloWorld& game, const DevCall& call)
{
    const std::vector<MobID> missing = game.getRequireMonstersToChangeAct(call.integer(0));
    if (!missing.empty())
        return std::to_string(missing.size()) + " totems of the act before are not collected";
    game.changeAct(call.integer(0));
    return "";
}

std::string save(HelloWorld& game, const DevCall& /*call*/)
{
    return game.getUserDataManager()->save() ? "" : "the store refused the commit; the last complete save stays";
}

std::string dump(HelloWorld& game, const DevCall& call)
{
    return writeGameState(game, call.word(0)) ? "" : "cannot write " + quoteForMessage(call.word(0));
}

const std::vector<DevCommand>& devCommands()
{
    using Kind = DevArgument::Kind;
    static const std::vector<DevCommand> commands = {
        {"teleport", "teleport WORLD X Y", {{WORLD, COORDINATE, COORDINATE}}, teleport},
        {"face",
         "face west|east|south|north",
         {{{Kind::Word, 0, 0, {"west", "east", "south", "north"}}}},
         face},
        {"spawn",
         "spawn MOBID X Y [boss|middle RATIO]",
         {{MOB, COORDINATE, COORDINATE},
          {MOB, COORDINATE, COORDINATE, {Kind::Word, 0, 0, {"boss"}}},
          {MOB, COORDINATE, COORDINATE, {Kind::Word, 0, 0, {"middle"}}, {Kind::Number, 0.01, 100, {}}}},
         spawn},
        {"kill", "kill TAG", {{TAG}}, kill},
        {"hp", "hp TAG N", {{TAG, {Kind::Integer, 1, INT_MAX, {}}}}, setHp},
        {"classlv", "classlv N", {{{Kind::Integer, 1, INT_MAX, {}}}}, setClassLv},
        {"dump", "dump FILE", {{ANY_WORD}}, dump},
        {"give", "give ITEMID [VAR]", {{ITEM}, {ITEM, {Kind::Integer, 1, INT_MAX, {}}}}, give},
        {"gold", "gold N", {{{Kind::Integer, 0, INT_MAX, {}}}}, gold},
        {"totem", "totem MOBID [LV]", {{MOB}, {MOB, {Kind::Integer, 1, 30, {}}}}, totem},
        {"equiptotem",
         "equiptotem SLOT MOBID",
         {{{Kind::Integer, 0, NoMonsterSlot - 1, {}}, MOB}},
         equipTotem},
        {"act", "act 0|1", {{{Kind::Integer, 0, 1, {}}}}, changeAct},
        {"save", "save", {{}}, save},
    };
    return commands;
}

const DevCommand* findDevCommand(const std::string& name)
{
    for (const DevCommand& command : devCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}

/// "" when `word` fits `argument` (its number stored in `value`), else the reason.
std::string checkArgument(const DevArgument& argument, const std::string& word, double& value)
{
    using Kind = DevArgument::Kind;
    if (argument.kind == Kind::Word) {
        if (argument.choices.empty())
            return "";
        for (const std::string& choice : argument.choices)
            if (word == choice)
                return "";
        return quoteForMessage(word) + " is not a choice";
    }
    std::optional<double> parsed;
    if (argument.kind == Kind::Number)
        parsed = parseFloatInRange(word, argument.minimum, argument.maximum);
    else if (const auto whole = parseIntInRange(word, static_cast<long long>(argument.minimum),
                                                static_cast<long long>(argument.maximum)))
        parsed = double(*whole);
    if (!parsed) {
        const bool whole = argument.kind == Kind::Integer;
        auto bound = [whole](double number) {
            return whole ? std::to_string(static_cast<long long>(number)) : formatNumber(number);
        };
        return quoteForMessage(word) + " is not " + (whole ? "a whole number" : "a number") + " from " +
               bound(argument.minimum) + " to " + bound(argument.maximum);
    }
    value = *parsed;
    return "";
}

/// The checked call, or nothing with `reason` set.
std::optional<DevCall> checkCall(const std::vector<std::string>& words, std::string& reason)
{
    const DevCommand* command = words.empty() ? nullptr : findDevCommand(words[0]);
    if (!command) {
        reason = "unknown developer command " + quoteForMessage(words.empty() ? "" : words[0]) +
                 " (these work: " + listWorkingDevCommands() + ")";
        return std::nullopt;
    }
    for (const std::vector<DevArgument>& form : command->forms) {
        if (form.size() != words.size() - 1)
            continue;
        DevCall call{words, std::vector<double>(form.size(), 0.0)};
        for (size_t i = 0; i < form.size() && reason.empty(); ++i)
            reason = checkArgument(form[i], words[i + 1], call.values[i]);
        if (reason.empty())
            return call;
        break;
    }
    reason = (reason.empty() ? "" : reason + "; ") + "expected " + command->usage;
    return std::nullopt;
}

} // namespace

bool isDevCommand(const std::string& name)
{
    return findDevCommand(name) != nullptr;
}

std::string checkDevCommand(const std::vector<std::string>& words)
{
    std::string reason;
    (void)checkCall(words, reason);
    return reason;
}

std::string runDevCommand(HelloWorld* game, const std::vector<std::string>& words)
{
    if (!game)
        return "the game scene is not running yet";
    std::string reason;
    const std::optional<DevCall> call = checkCall(words, reason);
    return call ? findDevCommand(words[0])->run(*game, *call) : reason;
}

std::string listWorkingDevCommands()
{
    std::string names;
    for (const DevCommand& command : devCommands())
        names += (names.empty() ? "" : ", ") + command.name;
    return names;
}
