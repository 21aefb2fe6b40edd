/*
 * Builds the lists of asset files that the asset tests walk through, from name tables and path
 * patterns rather than from the disk, so a missing file shows up as a failure. Images carry a
 * pixel size where one is fixed, music a length worked out from its tempo, and sounds just a path.
 * The bar pairs feed two checks: they are returned on their own for the comparison of fill and
 * background, and they are also added to the image list.
 */
#include "AssetManifest.h"

#include <set>

namespace {

// Skin names in skin order: every sheet is 4 × 4 frames of 128 × 128.
const char* const kSkins[] = {
    "user", "goblin", "goblinArrow", "goblinChieftain", "orc", "orcArrow", "orcChieftain", "skeleton",
    "skeletonArrow", "skeletonWarrior", "skeletonChieftain", "slimeYellow", "slimeBlue", "templeKnight",
    "templeArrow", "slimeRed", "mushroom", "poisonousMushroom", "mushroomChieftain", "fallenWizard", "werewolf",
    "lycan", "golem", "iceGolem", "golemChieftain", "darkWizard", "stoneSlime", "zombieShooter", "zombie",
    "hostZombie", "vampireWerewolf", "merchant"};

// File names without folder or extension; the spelling must match the files exactly, odd forms
// such as "Armer" included.
const char* const kItemIcons[] = {
    "gold", "returnStone", "basicSword", "goblinsClub", "goblinsHat", "goblinsArmer", "goblinsShield", "orcsAxe",
    "orcsHelmet", "orcsArmer", "orcsShield", "skeletonsSword", "skeletonsHelmet", "skeletonsArmer",
    "skeletonsShield", "steelSword", "steelHelmet", "steelArmer", "steelShield", "templeKnightSword",
    "templeKnightHelmet", "templeKnightArmer", "templeKnightShield", "thinMagmaSword", "ring", "goldRing",
    "sapphireRing", "rubyRing", "emeraldRing", "strengthRing", "bornRing", "necklace", "goldNecklace",
    "recoverNecklace", "recoverNecklace2", "charm", "cloverCharm", "lycansClaw", "lycansHelmet", "lycansArmer",
    "lycansShield", "golemsHammer", "golemsHelmet", "golemsArmer", "golemsShield", "orcZombieAxe",
    "orcZombieHelmet", "orcZombieArmer", "orcZombieShield", "platinumSword", "platinumHelmet", "platinumArmer",
    "platinumShield", "wizardHat", "wizardRobe", "archmageHat", "archmageRobe", "thickMagmaSword", "coolIceSword",
    "coldIceSword", "breezeStaff", "tornadoStaff", "vampireClaw", "vampireRing", "vampireNecklace",
    "luxurySapphireRing", "luxuryRubyRing", "luxuryEmeraldRing", "forceRing", "recoverNecklace3",
    "recoverNecklace4"};

/// An effect row's sheet: frames of `frame` pixels, `columns` to a row.
struct EffectSheet {
    // Without folder or extension; expectedImages() adds both.
    const char* file;
    // Frames are square, so one edge length is enough. The initialisers in the table follow this
    // order: frame, frames, columns.
    int frame, frames, columns;
};

// The effect table's images (rows that share a file share its geometry). The summon row's image
// is never shown (that row summons instead), so the wind arrow keeps the arrow rows' geometry.
const EffectSheet kEffects[] = {
    {"ArrowEffect", 32, 1, 1},        {"ArrowEffect_none", 32, 1, 1},   {"ArrowEffect_fire", 32, 4, 2},
    {"ArrowEffect_water", 32, 4, 2},  {"ArrowEffect_wind", 32, 4, 2},   {"FeverEffect", 64, 4, 2},
    {"FeverFire1", 96, 4, 2},         {"FeverFire1_fire", 96, 4, 2},    {"FeverFire1_water", 96, 4, 2},
    {"FeverFire1_wind", 96, 4, 2},    {"FeverFire1_2", 160, 4, 2},      {"FeverFire1_2_fire", 160, 4, 2},
    {"FeverFire1_2_water", 160, 4, 2}, {"FeverFire1_2_wind", 160, 4, 2}, {"FeverFire2", 96, 4, 2},
    {"FeverFire2_fire", 96, 4, 2},    {"FeverFire2_water", 96, 4, 2},   {"FeverFire2_wind", 96, 4, 2},
    {"FeverFire2_2", 96, 4, 2},       {"FeverFire2_2_fire", 96, 4, 2},  {"FeverFire2_2_water", 96, 4, 2},
    {"FeverFire2_2_wind", 96, 4, 2},  {"AttackEffect1", 64, 4, 2},      {"AttackEffect1_fire", 64, 4, 2},
    {"AttackEffect1_water", 64, 4, 2}, {"AttackEffect1_wind", 64, 4, 2}, {"TeleportEffect", 64, 4, 2},
    {"AttackEffect2_fire", 64, 4, 2}, {"InvincibilityEffect", 64, 4, 2}, {"addionalEffect_fire", 32, 4, 2},
    {"addionalEffect_water", 32, 4, 2}, {"attack11Range", 64, 4, 2},    {"attack33Range", 96, 4, 2},
    {"BossEffect", 64, 4, 2},         {"HealCastEffect", 64, 4, 2},     {"HealEffect", 64, 4, 2},
    {"empty128", 64, 4, 2},           {"flooringNode", 64, 8, 2},       {"flooringNode_fire", 64, 4, 2},
    {"flooringNode_water", 64, 4, 2}, {"flooringNode_wind", 64, 4, 2},  {"flooringFireNode", 64, 4, 2},
    {"flooringFireNode_fire", 64, 4, 2}, {"flooringFireNode_water", 64, 4, 2}, {"flooringFireNode_wind", 64, 4, 2},
    {"absorbHP", 64, 4, 2},
};

} // namespace

// The folder in each path matters beyond loading: the image tests pick skin sheets by the prefix
// "Images/skins/" and effect sheets by "Images/effects/", so an entry under another folder would
// miss those checks.
std::vector<ExpectedAsset> expectedImages() {
    std::vector<ExpectedAsset> v;
    // Each skin gives three sheets and one icon; "goblin" gives tx_goblin_hold.png,
    // tx_goblin_move.png, tx_goblin_attack.png and icon_goblin.png.
    for (const char* skin : kSkins) {
        // The sheets measure 4 × 128 = 512 pixels each way. The suffix "_attack" is also what
        // exempts a sheet from the test of where the feet stand.
        for (const char* suffix : {"_hold.png", "_move.png", "_attack.png"})
            v.push_back({std::string("Images/skins/tx_") + skin + suffix, 512, 512});
        v.push_back({std::string("Images/monsterIcon/icon_") + skin + ".png", 0, 0});
    }
    // Icons are listed with size 0, so the test only asks that they exist and decode.
    for (const char* icon : kItemIcons) v.push_back({std::string("Images/itemIcon/") + icon + ".png", 0, 0});
    for (const char* empty : {"emptyWeapon", "emptyHelmet", "emptyNecklace", "emptyCharm", "emptyShield",
                              "emptyArmer", "emptyRing"})
        v.push_back({std::string("Images/itemIcon/") + empty + ".png", 0, 0});
    // A new row in the table is enough to have its sheet checked for size and for not being blank;
    // only a path containing "empty128" is excused from the latter.
    for (const EffectSheet& e : kEffects) {
        // Rounds up, so a partly filled last row still counts. One frame in one column gives (1 +
        // 1 - 1) / 1 = 1 row, a 32 × 32 sheet; the 8 frames of flooringNode in 2 columns give (8 +
        // 2 - 1) / 2 = 4 rows, a sheet of 128 × 256.
        const int rows = (e.frames + e.columns - 1) / e.columns;
        v.push_back({std::string("Images/effects/") + e.file + ".png", e.frame * e.columns, e.frame * rows});
    }
    // Warp sheets: four 64-pixel frames at (0, 64), (64, 64), (0, 0), (64, 0).
    for (const char* warp : {"WarpAnimation", "WarpCanNotEnterAnimation", "ActWarpAnimation"})
        v.push_back({std::string("Images/effects/") + warp + ".png", 128, 128});
    // The whole screen; the logo is anchored at its corner.
    for (const char* title : {"logo", "act1_title", "act2_title"}) v.push_back({std::string("Images/") + title + ".png", 640, 360});
    // Menu widgets: 64-point tabs, 50-point thumbnails, 24-point stat pictures.
    for (const char* tab : {"menuCategoryBackground", "menuCategoryBackground_selected"})
        v.push_back({std::string("Images/") + tab + ".png", 64, 64});
    // Only the width is fixed here; a height of 0 is not compared.
    v.push_back({"Images/closeMenuBackground.png", 64, 0});
    for (const char* thumb : {"thumbnailBackground", "indicationOfSelectedThumbnail", "emptyOfThumbnail"})
        v.push_back({std::string("Images/") + thumb + ".png", 50, 50});
    // The suffix is added to the bare word, so "deffence" becomes Images/deffenceOfStat.png.
    for (const char* stat : {"strength", "constitution", "wisdom", "deffence", "fire", "water", "wood"})
        v.push_back({std::string("Images/") + stat + "OfStat.png", 24, 24});
    // The unit's frame is 128 × 128 and its markers sit at (64, 48) with anchor (0.5, 0.75):
    // 32-pixel-high pictures put their middle on the tile centre.
    v.push_back({"Images/Shadow.png", 0, 32});
    v.push_back({"Images/CellIndication.png", 32, 32});
    // Some names carry a subfolder of their own, as in itemIcon/itemOfCategory, because the common
    // prefix stops at "Images/".
    for (const char* other : {
             "statOfCategory", "itemIcon/itemOfCategory", "monsterIcon/totemOfCategory", "settingsOfCategory",
             "shopOfCategory", "emptyOfCategory", "menuBackground", "goPage", "3232None", "help", "Joystick",
             "Joystick_North", "Joystick_South", "Joystick_West", "Joystick_East", "directionOfJoystick",
             "boundaryOfJoystick", "BtnAttack", "BtnAttack_selected", "BtnPotionBg", "PotionSelected", "feverIcon",
             "pickupItemIcon", "iconMenu", "saveIcon", "questionMark", "UiUserDataBg"})
        v.push_back({std::string("Images/") + other + ".png", 0, 0});
    // A background shared by several fills is added once for each pair, so lifeBarBg.png appears
    // three times. The repeats only make the test load the picture again.
    for (const auto& [bg, fill] : expectedBars()) {
        v.push_back({bg, 0, 0});
        v.push_back({fill, 0, 0});
    }
    return v;
}

// The music test allows a difference of one millisecond from these lengths, so a change of tempo
// or bar count here needs a theme rendered to match.
std::vector<ExpectedMusic> expectedMusic() {
    // The beats in the loop times the seconds per beat.
    const auto loop = [](int bars, int beatsPerBar, double beatsPerMinute) {
        // The 60.0 keeps the division in floating point. For fields, 32 × 4 = 128 beats at 112 a
        // minute last 128 × 60 / 112 ≈ 68.571 seconds; wilds has three beats to the bar, so 96 ×
        // 60 / 92 ≈ 62.609.
        return bars * beatsPerBar * 60.0 / beatsPerMinute;
    };
    return {
        {"Sounds/music/fields.mp3", loop(32, 4, 112)},
        {"Sounds/music/wilds.mp3", loop(32, 3, 92)},
        {"Sounds/music/depths.mp3", loop(32, 4, 126)},
    };
}

std::vector<std::pair<std::string, std::string>> expectedBars() {
    // Background first, then fill: the size test subtracts two pixels from the first picture and
    // expects the second to have that size.
    return {
        {"Images/lifeBarBg.png", "Images/lifeBarBarRed.png"},
        {"Images/lifeBarBg.png", "Images/lifeBarBarGreen.png"},
        {"Images/lifeBarBg.png", "Images/lifeBarBarOrange.png"},
        {"Images/BarBg_Big.png", "Images/BarAmountGreen_Big.png"},
        {"Images/BarBg_Big.png", "Images/BarAmountBlue_Big.png"},
        {"Images/BarBg_Big.png", "Images/BarAmountFever_Big.png"},
        {"Images/BarBg_Big.png", "Images/BarAmountFeverFever_Big.png"},
        {"Images/BarBg.png", "Images/BarAmountYellow.png"},
        {"Images/BarBg.png", "Images/BarAmountGreen.png"},
        {"Images/ClassExpBarBg.png", "Images/ClassExpBarAmount.png"},
    };
}

std::vector<std::string> expectedSounds() {
    // The set drops repeated names and hands them back in text order, so attack_10 comes before
    // attack_2.
    std::set<std::string> names = {"button_4", "pickupItem", "effect_2", "effect_3", "effect_6", "dead_1", "dead_2"};
    // The numbers have gaps, such as 8 here, so they are spelled out; a plain counting loop would
    // demand files that are not on the list.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}) names.insert("attack_" + std::to_string(n));
    for (int n : {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 19, 21, 22, 23, 24, 26, 28})
        names.insert("hitted_" + std::to_string(n));
    std::vector<std::string> v;
    for (const std::string& n : names) v.push_back("Sounds/" + n + ".mp3");
    return v;
}
