/*
 * Plays the game frame by frame through the same buttons and stick a player has. playFrame notes
 * progress, then gives the frame to an open dialog, a running menu errand or the field, in that
 * order. In the field, playField tries its choices by priority, and the first helper that returns
 * true owns the frame. The helpers share the planner, whose blocked tiles each of them rebuilds
 * before it searches a path, and m_input, which holds walking and attacking between frames.
 * summary reports the notes gathered on the way.
 */
#include "app/PlaythroughBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/HostEntryPoints.h"
#include "app/PlaythroughCombat.h"
#include "app/PlaythroughGear.h"
#include "app/PlaythroughRoute.h"
#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "hud/DropedItemSprite.h"
#include "hud/Joystick.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "menus/MenuItemImageFont.h"
#include "playerdata/CItemInventory.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"
#include "world/TWarpObject.h"

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;
/// A person reads a dialog before answering it.
constexpr int FRAMES_TO_READ_A_DIALOG = 20;
// A third of a second. Pickup and fever taps share the one counter, m_tapCooldown, so either
// delays the other.
constexpr int FRAMES_BETWEEN_PICKUP_TAPS = 20;
constexpr int FRAMES_BETWEEN_TURNS = 12;
/// How far the bot looks for monsters and drops, in tiles (about the screen).
constexpr int SIGHT_TILES = 11;
// Counted in steps of the path, not in a straight line: a drop just behind a wall may lie too far.
constexpr int DROP_REACH_STEPS = 24;
/// Side of the squares the bot remembers having looked at, in tiles, and how far it sees them.
constexpr int CELL_TILES = 4;
// Used in full sideways and halved up and down, see markSeen.
constexpr int SEEN_RADIUS_CELLS = 2;
constexpr float REST_BELOW_HP = 0.4f;
constexpr float REST_UNTIL_HP = 0.9f;
// Ten minutes of game time; a new world or a new totem asks for a save sooner.
constexpr double SAVE_EVERY_SECONDS = 600;
/// Enemies this close keep the bot from menus, saving and resting.
constexpr int SAFE_DISTANCE_TILES = 6;
/// Monsters the bot would not take on make it walk away once this close, tiles.
constexpr int THREAT_DISTANCE_TILES = 5;
/// Below this share of HP any monster that close is one to walk away from.
constexpr float FLEE_BELOW_HP = 0.35f;
/// Below this share of HP a monster too strong for the hero is one to walk away from.
constexpr float FLEE_STRONG_BELOW_HP = 0.7f;

/// How far an archer hero keeps melee monsters, tiles.
constexpr int KITE_DISTANCE_TILES = 2;
// The order breaks ties: fight turns to the first of these from which the hero can hit.
constexpr Direction ALL_DIRECTIONS[] = {West, East, South, North};
/// Class levels the bot gains elsewhere before it goes back into a world that killed it: one,
/// since every try at a chieftain is a chance at its totem.
constexpr int LEVELS_AFTER_A_DEATH = 1;

/// In the order of PlaythroughBot::Activity.
constexpr std::array<const char*, 11> ACTIVITY_NAMES{"dialogs", "menu", "dead", "resting", "fleeing", "picking up",
                                                     "fighting", "saving", "travelling", "exploring", "idle"};

// The title is compared whole, in either language, and `tag` names the button to tap instead of
// the first one.
struct DialogAnswer {
    const char* titleEN;
    const char* titleKR;
    int tag;
};
/// Dialogs answered otherwise than by their first button.
constexpr DialogAnswer SPECIAL_ANSWERS[] = {
    {"Move Act", "Act 이동", 31},
    {"Did you want to save the data and quit the game?", "데이터를 저장하고, 게임을 종료하시겠습니까?", 31},
};
constexpr int FIRST_BUTTON = CPopupManager::FIRST_BUTTON_TAG;

// Distance with diagonals counted as one step: from (0, 0) to (3, 2) it is 3. A distance of 1
// therefore covers all eight neighbours of a tile.
int chebyshev(const RouteTile& a, const RouteTile& b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// Living, visible monsters in the square of 11 tiles to each side of the hero. The pointers belong
// to the unit manager; callers use them within the frame and keep none.
std::vector<UnitSprite*> visibleEnemies(HelloWorld& game, const RouteTile& heroTile)
{
    std::vector<UnitSprite*> enemies;
    for (UnitSprite* unit : game.getUnitManager().getAutoRemovableUnits())
        if (unit->isAlive() && unit->isVisible() && unit->getTeam() == MonsterTeam &&
            chebyshev(RouteTile::of(unit->getCoordPosition()), heroTile) <= SIGHT_TILES)
            enemies.push_back(unit);
    return enemies;
}

// Looks at direct children of the front UI only and does not ask whether the button is visible;
// null when there is none of this type.
QuickButton* frontButton(HelloWorld& game, QuickButton::QuickButtonID type)
{
    for (eng::Node* child : game.getFrontUiNode()->getChildren())
        if (auto* button = dynamic_cast<QuickButton*>(child); button && button->getType() == type)
            return button;
    return nullptr;
}

// Packs the column and row of a cell into one number: tile (9, 6) lies in cell (2, 1) and gives
// 200001. Rows must stay below 100000, or two cells would share a key.
long cellKey(const RouteTile& tile) { return long(tile.x / CELL_TILES) * 100000L + tile.y / CELL_TILES; }

std::string mobName(int mob)
{
    const TMobData* data = CMobDataManager::getMobData(static_cast<MobID>(mob));
    return data ? data->nameEN : "?";
}

// One decimal, so 90 seconds reads "1.5 min".
std::string minutes(double seconds)
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << seconds / 60.0 << " min";
    return out.str();
}

} // namespace

PlaythroughBot::PlaythroughBot(double maxSeconds) : m_maxSeconds(maxSeconds) {}

// Returns false when the run is over, with all input released, and true as long as it wants more
// frames. Without a game layer, as while the logo shows, the clock moves on but nothing is played.
bool PlaythroughBot::playFrame(uint64_t frame)
{
    m_frame = frame;
    m_seconds = double(frame) / FRAMES_PER_SECOND;
    HelloWorld* game = getRunningLayer();
    if (!game)
        return true;
    // Comes before the end test, so that stepping into the second act ends the run on that very
    // frame.
    noteProgress(*game, m_seconds);
    if (m_reachedAct2 || m_seconds >= m_maxSeconds) {
        m_input.releaseAll();
        return false;
    }
    // The cooldowns run down during dialogs and errands too, as they stand before both early
    // returns.
    if (m_tapCooldown > 0)
        --m_tapCooldown;
    if (m_turnCooldown > 0)
        --m_turnCooldown;
    if (CPopupManager::isShowPopup()) {
        ++m_activityFrames[size_t(Activity::Dialog)];
        answerDialog();
        return true;
    }
    // A frame without a dialog starts the reading time afresh for the next one.
    m_dialogWait = 0;
    if (m_errand) {
        ++m_activityFrames[size_t(Activity::Menu)];
        // An errand keeps every frame without a dialog until play returns false, which means done
        // or failed; only then is hasFailed asked. Dialogs that it opens are answered above, so
        // the two take turns.
        if (!m_errand->play(*game, m_input)) {
            if (m_errand->hasFailed())
                eng::Log::warning("bot: a menu errand failed");
            else
                ++m_equips;
            m_errand.reset();
        }
        return true;
    }
    const Activity activity = playField(*game);
    ++m_activityFrames[size_t(activity)];
    return true;
}

// Compares the game's state with the last noted one and writes down changes with their time. It
// runs on every frame with a game layer, ahead of dialogs and errands, so a totem gained or a
// death is noted even while a dialog is open.
void PlaythroughBot::noteProgress(HelloWorld& game, double seconds)
{
    const int world = game.getNowWorldID();
    if (world != m_world) {
        m_world = world;
        m_route.emplace_back(world, seconds);
        const TWorldData* data = CTmxManager::getWorldData(static_cast<WorldID>(world));
        // Acts count from 0 in the world data, so act 1 there is the one the summary calls act 2.
        if (data && data->act >= 1)
            m_reachedAct2 = true;
        m_wantSave = true;
    }
    const CUserDataManager& userData = *game.getUserDataManager();
    // An entry is added only when the level differs from the last, so the list holds one time per
    // level reached.
    if (m_classLevels.empty() || m_classLevels.back().first != userData.getClassLv())
        m_classLevels.emplace_back(userData.getClassLv(), seconds);
    // The level is tested first, so only owned kinds enter the set; insert reports true just once
    // per kind, which dates each totem at its first sight and asks for one save.
    for (int kind = 0; kind < NoMob; ++kind)
        if (userData.getMonsterLv(static_cast<MobID>(kind)) > 0 && m_ownedTotems.insert(kind).second) {
            m_totems.emplace_back(kind, seconds);
            m_wantSave = true;
        }
    // Overwritten on every call, so the summary shows what was worn last. An empty slot gets level
    // 0 without asking for the level of NoMob.
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot) {
        const MobID worn = userData.getMobIdBySlot(static_cast<MonsterSlot>(slot));
        m_worn[size_t(slot)] = {worn, worn == NoMob ? 0 : userData.getMonsterLv(worn)};
    }
    // With no hero unit the last known strength stays for the summary.
    if (UnitSprite* hero = game.getUserUnit())
        m_heroStrength = {hero->getMaxHp(), hero->getDamage()};
    const bool alive = game.getUserUnit() && game.getUserUnit()->isAlive();
    // Only the change from alive to dead counts, so a hero that lies dead for many frames is one
    // death. Dying at class level 7 sets 8 as the level to return with, which targetLegIndex
    // reads.
    if (m_wasAlive && !alive) {
        ++m_deaths;
        m_levelToReturn[world] = userData.getClassLv() + LEVELS_AFTER_A_DEATH;
        noteDeath(game, world, userData.getClassLv());
    }
    m_wasAlive = alive;
}

// Records what stood around the hero at its death. Strength is judged by maximum HP alone; a unit
// without mob data counts among the monsters but cannot be named the strongest, and NoMob remains
// when none qualifies.
void PlaythroughBot::noteDeath(HelloWorld& game, int world, int classLv)
{
    DeathNote note{world, classLv, 0, 0, NoMob};
    int strongest = -1;
    const RouteTile heroTile = RouteTile::of(game.getUserUnit()->getCoordPosition());
    for (UnitSprite* unit : visibleEnemies(game, heroTile)) {
        ++note.monsters;
        note.middleBosses += unit->isMiddleBoss() ? 1 : 0;
        if (unit->getMobData() && unit->getMaxHp() > strongest) {
            strongest = unit->getMaxHp();
            note.strongest = unit->getMobData()->mobID;
        }
    }
    m_deathNotes.push_back(note);
}

// Lets go of everything, waits 19 frames and answers on the 20th. The counter is reset before the
// tap, so if the button is missing, hidden or does not close the dialog, the next try comes 20
// frames later.
void PlaythroughBot::answerDialog()
{
    m_input.releaseAll();
    if (++m_dialogWait < FRAMES_TO_READ_A_DIALOG)
        return;
    m_dialogWait = 0;
    int tag = FIRST_BUTTON;
    const std::string& title = CPopupManager::getTitle();
    for (const DialogAnswer& answer : SPECIAL_ANSWERS)
        if (title == answer.titleEN || title == answer.titleKR)
            tag = answer.tag;
    const eng::Menu* buttons = CPopupManager::getButtonMenu();
    if (!buttons)
        return;
    // The slot dialog of a totem being worn: its buttons read Main, Sub 1 … in both languages.
    const eng::Node* mainButton = buttons->getChildByTag(FIRST_BUTTON);
    const auto* caption = dynamic_cast<const MenuItemImageFont*>(mainButton);
    // The slot was left by startGearErrand. Button tags follow the slot order from the first
    // button on, so the slot number is added to its tag; clearing the slot makes this a single
    // use.
    if (caption && caption->isVisible() && caption->getLabel()->getString() == "Main" && m_slotToWear != NoMonsterSlot) {
        tag = FIRST_BUTTON + int(m_slotToWear);
        m_slotToWear = NoMonsterSlot;
    }
    const eng::Node* button = buttons->getChildByTag(tag);
    if (button && button->isVisible()) {
        // Counts the answers given to the save question, not finished writes. The title is matched
        // by its English beginning only.
        if (tag == FIRST_BUTTON && CPopupManager::getTitle().rfind("Do you want to save", 0) == 0)
            ++m_saves;
        m_input.tap(*button);
    }
}

// Chooses what to do with a frame that no dialog or errand claims. The order is the priority:
// recovering comes before gear and saving, these before travel, and travel before fighting, drops
// and exploring. The returned activity only feeds the time statistics.
PlaythroughBot::Activity PlaythroughBot::playField(HelloWorld& game)
{
    UnitSprite* hero = game.getUserUnit();
    if (game.isShowMenu()) {
        m_input.back(); // a menu the bot did not open (the host's pause opens one)
        return Activity::Menu;
    }
    if (!hero || !hero->isAlive()) {
        m_input.releaseAll();
        return Activity::Dead;
    }
    if (const QuickButton* attack = game.getAttackButton())
        m_input.setAttackButton(*attack);
    // The planner must know the current map before any helper below searches a path.
    m_planner.refresh(game.getMapManager(), game.getNowWorldID());
    const RouteTile heroTile = RouteTile::of(hero->getCoordPosition());
    markSeen(heroTile, game.getNowWorldID());
    const std::vector<UnitSprite*> enemies = visibleEnemies(game, heroTile);
    // One past the sight range stands for no enemy at all: 12 is above 6, so an empty field
    // permits menus and saving.
    int nearest = SIGHT_TILES + 1;
    for (const UnitSprite* enemy : enemies)
        nearest = std::min(nearest, chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile));
    const bool safe = nearest > SAFE_DISTANCE_TILES;

    // Low on HP the bot keeps away from monsters until it has rested back to nearly full.
    const float hpRatio = float(hero->getHp()) / float(std::max(1, hero->getMaxHp()));
    // Two thresholds keep the bot from wavering. With 100 HP at most it starts recovering at 34,
    // still does so at 60 and stops at 90; in between, the flag keeps its value.
    if (hpRatio < FLEE_BELOW_HP)
        m_recovering = true;
    else if (hpRatio >= REST_UNTIL_HP)
        m_recovering = false;
    if (m_recovering) {
        // Only monsters within 6 tiles drive the hero off; those farther away let it rest where it
        // stands.
        std::vector<RouteTile> near;
        for (const UnitSprite* enemy : enemies)
            if (chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile) <= SAFE_DISTANCE_TILES)
                near.push_back(RouteTile::of(enemy->getCoordPosition()));
        // The goal is 8 tiles of room, two more than the distance that starts the flight, so the
        // hero does not stop right at the edge and set off again. With no way out it stands still,
        // and the time still counts as fleeing.
        if (near.empty() || !flee(game, heroTile, near, SAFE_DISTANCE_TILES + 2))
            m_input.releaseAll();
        return near.empty() ? Activity::Rest : Activity::Flee;
    }
    if (safe && startGearErrand(game)) {
        // The errand begins on the next frame and must not inherit a held direction or attack.
        m_input.releaseAll();
        return Activity::Menu;
    }
    // A wanted save waits: m_wantSave stays set until the hero is in a world that allows saving,
    // with no enemy within 6 tiles.
    if (safe && game.getMapManager().isSavableInNowWorld() &&
        (m_wantSave || m_seconds - m_lastSave >= SAVE_EVERY_SECONDS)) {
        m_input.releaseAll();
        if (QuickButton* save = frontButton(game, QuickButton::Save))
            m_input.tap(*save);
        // Cleared at the tap and not at the answer, since the dialog it opens is handled by
        // answerDialog on later frames.
        m_wantSave = false;
        m_lastSave = m_seconds;
        return Activity::Save;
    }
    // A way on that is open and seen comes first: the monsters around it are no reason to stay.
    if (travel(game, heroTile))
        return Activity::Travel;
    if (fight(game, *hero, enemies))
        return Activity::Fight;
    if (pickUp(game, heroTile))
        return Activity::Pickup;
    if (explore(game, heroTile))
        return Activity::Explore;
    m_input.releaseAll();
    return Activity::Idle;
}

// Starts at most one errand, items before totems, and returns whether it did. Each candidate is
// marked when its errand starts, not when it fails, so an errand that does not bring the upgrade
// cannot be started over and over.
bool PlaythroughBot::startGearErrand(HelloWorld& game)
{
    const CUserDataManager& userData = *game.getUserDataManager();
    if (const auto uid = PlaythroughGear::findItemUpgrade(userData); uid && !m_refusedItems.count(*uid)) {
        m_refusedItems.insert(*uid); // one try per item: a failed errand is not repeated
        m_errand = PlaythroughMenuTask::equipItem(*uid);
        return true;
    }
    const auto totem = PlaythroughGear::findTotemUpgrade(userData);
    // Mob and slot in one number: mob 12 for slot 3 gives 123. The same totem may thus be tried
    // once for each slot, which holds as long as slot numbers stay below 10.
    const int key = totem ? int(totem->mob) * 10 + int(totem->slot) : 0;
    // A totem the hero cannot pay for is not marked, so it is tried again once there is gold
    // enough.
    if (totem && !m_refusedTotems.count(key) && userData.getGold() >= getPriceToEquipMonster(userData.getClassLv())) {
        m_refusedTotems.insert(key);
        // The errand only opens the slot dialog; answerDialog needs this to pick the button.
        m_slotToWear = totem->slot;
        m_errand = PlaythroughMenuTask::equipTotem(totem->mob, totem->takeOffFirst);
        return true;
    }
    return false;
}

// Tries in turn to get away, to strike, to turn and to walk up, and returns true once one of them
// has taken the frame. False, with no beatable monster in reach, leaves the frame to drops and
// exploring.
bool PlaythroughBot::fight(HelloWorld& game, UnitSprite& hero, const std::vector<UnitSprite*>& enemies)
{
    if (enemies.empty())
        return false;
    const RouteTile heroTile = RouteTile::of(hero.getCoordPosition());
    const float hpRatio = float(hero.getHp()) / float(std::max(1, hero.getMaxHp()));
    // Worn down by one too strong: walk away (the hero outpaces most monsters). A strong one is
    // otherwise fought only when it comes close.
    std::vector<RouteTile> threats;
    std::vector<UnitSprite*> prey;
    std::vector<UnitSprite*> strong;
    for (UnitSprite* enemy : enemies) {
        const RouteTile at = RouteTile::of(enemy->getCoordPosition());
        const bool close = chebyshev(at, heroTile) <= THREAT_DISTANCE_TILES;
        const bool beatable = PlaythroughCombat::isBeatable(hero, *enemy);
        (beatable ? prey : strong).push_back(enemy);
        // All three must hold: within 5 tiles, not beatable and the hero below 70% of its HP. When
        // flee finds no way out, the code below fights on.
        if (close && !beatable && hpRatio < FLEE_STRONG_BELOW_HP)
            threats.push_back(at);
    }
    if (!threats.empty() && flee(game, heroTile, threats, SAFE_DISTANCE_TILES + 2))
        return true;
    // An archer keeps the melee monsters a step away: most walk slower than it, so they seldom
    // land a blow while it shoots and backs off in turn.
    if (hero.isAttackTypeLong()) {
        std::vector<RouteTile> tooClose;
        for (UnitSprite* enemy : enemies)
            if (!enemy->isAttackTypeLong() && chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile) <= 1)
                tooClose.push_back(RouteTile::of(enemy->getCoordPosition()));
        // Starts at distance 1 and asks for 2, a short step back, after which the bow can be used
        // again.
        if (!tooClose.empty() && flee(game, heroTile, tooClose, KITE_DISTANCE_TILES))
            return true;
    }
    // The gauge fills in five blows and a fever quickens every blow for a minute: use it at once.
    if (hero.isReadyFever() && m_tapCooldown == 0)
        if (QuickButton* fever = game.getFeverButton()) {
            // The frame is not used up by this tap: the attack below still follows.
            m_input.tap(*fever);
            m_tapCooldown = FRAMES_BETWEEN_PICKUP_TAPS;
        }
    prey.insert(prey.end(), strong.begin(), strong.end()); // the strong last: hit only when in reach
    const Direction facing = hero.getDirection();
    std::optional<Direction> turnTo;
    // An enemy that can be hit without turning ends the search at once, even when an earlier one
    // in the list would need a turn. turnTo keeps the first direction found, so beatable monsters
    // decide it before strong ones.
    for (const UnitSprite* enemy : prey) {
        const RouteTile at = RouteTile::of(enemy->getCoordPosition());
        // Seen from the hero: at (10, 5) with the enemy at (12, 5) it is (2, 0).
        const RouteTile offset{at.x - heroTile.x, at.y - heroTile.y};
        if (PlaythroughCombat::canHit(hero, facing, offset)) {
            m_input.holdAttack(true);
            return true;
        }
        for (Direction d : ALL_DIRECTIONS)
            if (!turnTo && PlaythroughCombat::canHit(hero, d, offset))
                turnTo = d;
    }
    if (turnTo) {
        // The attack has to be held before the hero can turn in it, so the first frame only
        // presses it. Later frames turn, at most once in 12 frames, to give the turn time to show
        // in the hero's direction.
        if (!m_input.isAttacking())
            m_input.holdAttack(true);
        else if (m_turnCooldown == 0 && game.getJoystick()) {
            m_input.turnWhileAttacking(*turnTo, *game.getJoystick());
            m_turnCooldown = FRAMES_BETWEEN_TURNS;
        }
        return true;
    }
    // Walk up to the nearest beatable one the walls let the bot reach.
    blockObstacles(game, -1);
    std::vector<RouteTile> targets;
    // The strong ones were appended to prey for hitting, so they are sifted out again here: the
    // bot does not walk up to them.
    for (const UnitSprite* enemy : prey)
        if (std::find(strong.begin(), strong.end(), enemy) == strong.end())
            targets.push_back(RouteTile::of(enemy->getCoordPosition()));
    if (targets.empty())
        return false;
    // Melee looks walk up beside a target; an archer to a tile in line with one, not beside it.
    const bool archer = hero.isAttackTypeLong();
    // An archer's tile must be at least 2 tiles from the target and have it in the line of fire in
    // one of the four directions. With the target at (5, 5), tile (5, 6) is too close.
    auto firesFrom = [&](const RouteTile& tile, const RouteTile& target) {
        const RouteTile offset{target.x - tile.x, target.y - tile.y};
        return chebyshev(tile, target) >= KITE_DISTANCE_TILES &&
               std::any_of(std::begin(ALL_DIRECTIONS), std::end(ALL_DIRECTIONS),
                           [&](Direction d) { return PlaythroughCombat::canHit(hero, d, offset); });
    };
    int steps = -1;
    const Direction step = m_planner.firstStepTowards(
        heroTile,
        [&](const RouteTile& tile) {
            return std::any_of(targets.begin(), targets.end(), [&](const RouteTile& t) {
                return archer ? m_planner.isWalkable(tile) && firesFrom(tile, t) : chebyshev(t, tile) == 1;
            });
        },
        steps);
    // A negative count means no path. The limit of 22 steps drops a monster that is in sight but a
    // long way round the walls.
    if (steps < 0 || steps > 2 * SIGHT_TILES)
        return false;
    walkTowards(step);
    return true;
}

// Walks the first step of a path to a walkable tile that is at least `clearTiles` from every
// threat. Returns false both when no such tile can be reached and when the hero already stands on
// one, so the caller must choose what to do instead.
bool PlaythroughBot::flee(HelloWorld& game, const RouteTile& heroTile, const std::vector<RouteTile>& threats,
                          int clearTiles)
{
    blockObstacles(game, -1);
    int steps = -1;
    const Direction step = m_planner.firstStepTowards(
        heroTile,
        [&](const RouteTile& tile) {
            return m_planner.isWalkable(tile) && std::all_of(threats.begin(), threats.end(), [&](const RouteTile& t) {
                       return chebyshev(t, tile) >= clearTiles;
                   });
        },
        steps);
    if (steps <= 0)
        return false;
    walkTowards(step);
    return true;
}

// Goes for drops worth having and taps the pickup button when standing on one. Gold is never
// refused by a full bag, but gold that shares a tile with an item then is, because the whole tile
// is left out.
bool PlaythroughBot::pickUp(HelloWorld& game, const RouteTile& heroTile)
{
    const CUserDataManager& userData = *game.getUserDataManager();
    const bool full = userData.getItemCount() >= CItemInventory::MAX_POSSESION_ITEM;
    // The button takes the first drop of a tile: with a full bag a tile that holds any item is
    // left alone, else the refusal would come again and again.
    std::vector<RouteTile> drops;
    std::vector<RouteTile> refused;
    for (const DropedItemSprite* sprite : CItemManager::getDropedItemSprites()) {
        const TsdItemData& drop = sprite->getSdItemData();
        const RouteTile at = RouteTile::of(sprite->getPosition());
        if (full && drop.itemID != ItemGold)
            refused.push_back(at);
        else if (PlaythroughGear::isWorthPicking(userData, drop))
            drops.push_back(at);
    }
    std::erase_if(drops, [&](const RouteTile& at) { return std::find(refused.begin(), refused.end(), at) != refused.end(); });
    if (drops.empty())
        return false;
    if (std::find(drops.begin(), drops.end(), heroTile) != drops.end()) {
        m_input.walk(NoDirection);
        m_input.holdAttack(false);
        // While the cooldown runs, the frame is still claimed, so the hero waits on the tile for
        // its next tap and does not wander off.
        if (m_tapCooldown == 0)
            if (QuickButton* pickup = game.getPickupButton()) {
                m_input.tap(*pickup);
                m_tapCooldown = FRAMES_BETWEEN_PICKUP_TAPS;
            }
        return true;
    }
    blockObstacles(game, -1);
    int steps = -1;
    const Direction step = m_planner.firstStepTowards(
        heroTile, [&](const RouteTile& tile) { return std::find(drops.begin(), drops.end(), tile) != drops.end(); },
        steps);
    if (steps < 0 || steps > DROP_REACH_STEPS)
        return false;
    walkTowards(step);
    return true;
}

// Picks the leg the bot should be in: the first with a kind whose totem is not owned, or one past
// the last leg when all are owned. It then steps back to a leg the hero is ready for. If leg 2
// lacks a totem but its world asks for a higher level, the answer is 1.
int PlaythroughBot::targetLegIndex(HelloWorld& game) const
{
    const CUserDataManager& userData = *game.getUserDataManager();
    const auto legs = PlaythroughRoute::getLegs();
    int target = int(legs.size());
    for (size_t i = 0; i < legs.size() && target == int(legs.size()); ++i)
        for (MobID kind : legs[i].kinds)
            if (userData.getMonsterLv(kind) <= 0)
                target = int(i);
    // A world the hero may not enter yet, or one that killed it at about this level, waits: the
    // bot gains its levels in the deepest world before it.
    auto isReady = [&](int leg) {
        // The index one past the end is judged by the last world, as the way on leads through it.
        const int world = legs[size_t(std::min(leg, int(legs.size()) - 1))].world;
        const TWorldData* data = CTmxManager::getWorldData(static_cast<WorldID>(world));
        const auto learned = m_levelToReturn.find(world);
        return (!data || userData.getClassLv() >= data->classLvToEnter) &&
               (learned == m_levelToReturn.end() || userData.getClassLv() >= learned->second);
    };
    // Leg 0 is taken without a test, so the search always ends.
    while (target > 0 && !isReady(target))
        --target;
    return target;
}

// Heads for the warp towards the target leg, one world at a time. False means there is nothing to
// travel to, the warp is closed or not yet seen, or no path leads there; playField then goes on
// with fighting and exploring.
bool PlaythroughBot::travel(HelloWorld& game, const RouteTile& heroTile)
{
    const int here = PlaythroughRoute::indexOf(game.getNowWorldID());
    if (here < 0)
        return false;
    const PlaythroughLeg& leg = PlaythroughRoute::getLegs()[size_t(here)];
    const int target = targetLegIndex(game);
    // Past the last world's kinds the last world's forward warp is the act warp.
    const int warpID = target > here ? leg.forwardWarpID : target < here ? leg.backWarpID : -1;
    // Being in the target world leaves -1 too, so the bot stays there to hunt.
    if (warpID < 0)
        return false;
    // The class level a forward warp asks for; below it the bot stays and fights.
    for (eng::Sprite* sprite : game.getMapManager().getWarps().getWarpSprites()) {
        const auto* warp = static_cast<const TWarpObject*>(sprite->getUserData());
        if (!warp || warp->warpID != warpID)
            continue;
        const TWorldData* destination = CTmxManager::getWorldData(warp->worldIdToGo);
        // Type 1 warps skip this test. For others, a closed warp or a class level below that of
        // the destination ends the trip before a step is taken.
        if (warp->type != 1 && (!warp->isEnterable ||
                                (destination && game.getUserDataManager()->getClassLv() < destination->classLvToEnter)))
            return false;
        const RouteTile goal = RouteTile::of(sprite->getPosition());
        // The wanted warp stays open while all others are blocked, so the path cannot lead over
        // one into the wrong world.
        blockObstacles(game, warpID);
        int steps = -1;
        const Direction step =
            m_planner.firstStepTowards(heroTile, [&](const RouteTile& tile) { return tile == goal; }, steps);
        if (steps < 0)
            return false;
        walkTowards(step);
        return true;
    }
    return false; // not seen yet: exploring finds it
}

// Walks towards the nearest walkable tile whose cell has not been looked at. As markSeen runs on
// every field frame, cells drop out while the hero approaches and the goal moves on, so no goal
// needs to be stored.
bool PlaythroughBot::explore(HelloWorld& game, const RouteTile& heroTile)
{
    const int world = game.getNowWorldID();
    blockObstacles(game, -1);
    auto unseen = [&](const RouteTile& tile) {
        return m_planner.isWalkable(tile) && !m_seen.count({world, cellKey(tile)});
    };
    int steps = -1;
    Direction step = m_planner.firstStepTowards(heroTile, unseen, steps);
    if (steps < 0) {
        // Everything in reach was looked at: monsters come back, so look again.
        std::erase_if(m_seen, [world](const std::pair<int, long>& seen) { return seen.first == world; });
        // The surroundings are marked again before the second search, else the hero's own tile
        // would count as unseen and the path would have no steps.
        markSeen(heroTile, world);
        step = m_planner.firstStepTowards(heroTile, unseen, steps);
    }
    if (steps <= 0)
        return false;
    walkTowards(step);
    return true;
}

// Rebuilds the planner's blocked tiles from the units and warps of this moment; an old set would
// leave walls where monsters have moved away. Callers that want no warp pass -1, which keeps a
// walk from changing the world by accident.
void PlaythroughBot::blockObstacles(HelloWorld& game, int goalWarpID)
{
    m_planner.clearBlocked();
    for (UnitSprite* unit : game.getUnitManager().getAllUnits())
        if (unit != game.getUserUnit() && unit->isAlive() && unit->isVisible())
            m_planner.block(RouteTile::of(unit->getCoordPosition()));
    for (eng::Sprite* sprite : game.getMapManager().getWarps().getWarpSprites()) {
        const auto* warp = static_cast<const TWarpObject*>(sprite->getUserData());
        if (warp && warp->warpID != goalWarpID)
            m_planner.block(RouteTile::of(sprite->getPosition()));
    }
}

// Marks 5 cells across and 3 down, 15 in all, with the hero's in the middle: about 20 by 12 tiles.
// The world is part of the entry, so equal coordinates in two worlds stay apart.
void PlaythroughBot::markSeen(const RouteTile& heroTile, int world)
{
    for (int dx = -SEEN_RADIUS_CELLS; dx <= SEEN_RADIUS_CELLS; ++dx)
        for (int dy = -SEEN_RADIUS_CELLS / 2; dy <= SEEN_RADIUS_CELLS / 2; ++dy)
            m_seen.insert({world, cellKey({heroTile.x + dx * CELL_TILES, heroTile.y + dy * CELL_TILES})});
}

void PlaythroughBot::walkTowards(Direction direction) { m_input.walk(direction); }

// Builds the report from the notes alone, without touching the running game, so it can be asked
// for once the play is over. Worlds without data appear as "?".
std::string PlaythroughBot::summary() const
{
    std::ostringstream out;
    out << "playthrough: " << (m_reachedAct2 ? "reached act 2" : "did not reach act 2") << " after "
        << minutes(m_seconds) << " of game time\n";
    out << "route:";
    for (const auto& [world, at] : m_route) {
        const TWorldData* data = CTmxManager::getWorldData(static_cast<WorldID>(world));
        out << " " << (data ? data->nameEN : "?") << " (" << minutes(at) << ")";
    }
    out << "\nclass levels:";
    for (const auto& [level, at] : m_classLevels)
        out << " " << level << "@" << minutes(at);
    out << "\ntotems (" << m_totems.size() << "):";
    for (const auto& [kind, at] : m_totems)
        out << " " << mobName(kind) << "@" << minutes(at);
    out << "\nworn (main, sub 1, sub 2, pet 1, pet 2):";
    // Entries stand in slot order, which the heading's list of names has to match; "-" is an empty
    // slot.
    for (const auto& [mob, level] : m_worn)
        out << " " << (mob == NoMob ? std::string("-") : mobName(mob) + " lv " + std::to_string(level));
    out << "\nhero: max HP " << m_heroStrength.first << ", blow " << m_heroStrength.second;
    out << "\ntime spent:";
    // The index ties a frame count to its name, so both must keep the order of Activity.
    // Activities that took no frame are left out, and 3600 frames read as 1.0 min.
    for (size_t i = 0; i < ACTIVITY_NAMES.size(); ++i)
        if (m_activityFrames[i])
            out << " " << ACTIVITY_NAMES[i] << " " << minutes(double(m_activityFrames[i]) / FRAMES_PER_SECOND);
    out << "\ndeaths (world, class level, monsters in sight, middle bosses among them, strongest):";
    for (const DeathNote& note : m_deathNotes) {
        const TWorldData* data = CTmxManager::getWorldData(static_cast<WorldID>(note.world));
        out << " [" << (data ? data->nameEN : "?") << ", " << note.classLv << ", " << note.monsters << ", "
            << note.middleBosses << ", " << mobName(note.strongest) << "]";
    }
    out << "\ndeaths " << m_deaths << ", saves " << m_saves << ", menu errands done " << m_equips << "\n";
    return out.str();
}
