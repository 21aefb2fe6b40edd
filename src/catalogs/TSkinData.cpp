/*
 * Derives a skin's file paths from its name and picks the sheet and the frame rectangle to draw.
 * The constructor stores the sheets in the order of the commands Hold to Skill, and getPngFileName
 * relies on that order when it turns a command into an index.
 */
#include "catalogs/TSkinData.h"

#include "engine/base/Log.h"

namespace {
std::string sheetPath(const std::string& name, const char* suffix)
{
    return "Images/skins/tx_" + name + suffix;
}

// Sheet row (from the top) of each facing.
int rowOf(Direction direction)
{
    // The rows follow the sheet layout, not the enum, where West is 0 and North is 3. NoDirection
    // falls back to the North row.
    switch (direction) {
    case North: return 0;
    case South: return 1;
    case West: return 2;
    case East: return 3;
    default: return 0;
    }
}
} // namespace

TSkinData::TSkinData(SkinID skinID_, const std::string& name_, eng::Size characterSize_,
                     AttackType attackType_, int range_, float attackDelay_, float moveDelay_,
                     GroundType groundType_, const std::string& attackSound_,
                     const std::string& hitSound_, const std::string& deathSound_,
                     float characterHeight_, bool undead_, EffectID arrow_)
    : skinID(skinID_), name(name_), characterSize(characterSize_),
      pngFileNames{sheetPath(name_, "_hold.png"), sheetPath(name_, "_move.png"),
                   sheetPath(name_, "_attack.png"), sheetPath(name_, "_attack.png")},
      attackType(attackType_), range(range_), attackDelay(attackDelay_), moveDelay(moveDelay_),
      groundType(groundType_), attackSound(attackSound_), hitSound(hitSound_),
      deathSound(deathSound_), characterHeight(characterHeight_), undead(undead_), arrow(arrow_)
{
}

const std::string& TSkinData::getPngFileName(Command command) const
{
    // NoCommand (0) and Die (5) both end up here.
    if (command < Hold || command > Skill) {
        eng::Log::warning("skin \"" + name + "\": no sheet for command " +
                          std::to_string(static_cast<int>(command)) + ", using the hold sheet");
        return pngFileNames[0];
    }
    // Hold is 1, so Move (2) gives index 1 and Skill (4) gives index 3, the second copy of the
    // attack sheet.
    return pngFileNames[static_cast<size_t>(command - Hold)];
}

eng::Rect TSkinData::getRect(Direction direction, int frame) const
{
    // With a frame size of 32 × 48, West and frame 2 give a rectangle at (64, 96); frame 4 would
    // go back to column 0.
    const float column = frame >= 1 && frame <= 3 ? static_cast<float>(frame) : 0.f;
    return {column * characterSize.width, static_cast<float>(rowOf(direction)) * characterSize.height,
            characterSize.width, characterSize.height};
}

std::string TSkinData::getIconPngFileName() const
{
    return "Images/monsterIcon/icon_" + name + ".png";
}
