#include "dev/bots/PlaythroughBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "app/HostEntryPoints.h"
#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "core/UnitTags.h"
#include "dev/bots/PlaythroughCombat.h"
#include "dev/bots/PlaythroughGear.h"
#include "dev/bots/PlaythroughRoute.h"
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
constexpr int FRAMES_BETWEEN_PICKUP_TAPS = 20;
constexpr int FRAMES_BETWEEN_TURNS = 12;
/// Twenty seconds of blows at one monster that take less than a twentieth of its HP are futile
/// (it heals faster, or they do not reach it); it is left alone for five minutes.
constexpr uint64_t FRAMES_OF_FUTILE_BLOWS = 20 * 60;
constexpr int FUTILE_SHARE_PERCENT = 5;
constexpr uint64_t FRAMES_TO_LEAVE_FUTILE = 5 * 60 * 60;
/// A return stone errand that went wrong is not tried again at once.
constexpr uint64_t FRAMES_BETWEEN_RETURNS = 600;
/// How far the bot looks for monsters and drops, in tiles (about the screen).
constexpr int SIGHT_TILES = 11;
constexpr int DROP_REACH_STEPS = 24;
/// Side of the squares the bot remembers having looked at, in tiles, and how far it sees them.
constexpr int CELL_TILES = 4;
constexpr int SEEN_RADIUS_CELLS = 2;
constexpr float REST_UNTIL_HP = 0.95f;
/// The share of HP the bot wants before it walks up to a boss.
constexpr float READY_FOR_BOSS_HP = 0.9f;
/// Below this share of HP, with this many monsters at its side, the bot spends its fever.
constexpr float FEVER_RESCUE_HP = 0.5f;
constexpr int CROWD_FOR_FEVER = 3;
/// A boss this close that has been struck is a fight the bot is in, tiles.
constexpr int ENGAGED_DISTANCE_TILES = 3;
/// Within this many tiles of a boss the bot stands and lets its pets strike first, for at most
/// this many frames.
constexpr int PETS_FIRST_DISTANCE_TILES = 4;
constexpr int PETS_FIRST_FRAMES = 600;
/// Monsters of a boss's family this close to it fight beside it, tiles.
constexpr int ESCORT_DISTANCE_TILES = 4;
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
constexpr Direction ALL_DIRECTIONS[] = {West, East, South, North};
/// Class levels the bot gains elsewhere before it goes back into a world that killed it: one,
/// since every try at a chieftain is a chance at its totem.
constexpr int LEVELS_AFTER_A_DEATH = 1;

/// In the order of PlaythroughBot::Activity.
constexpr std::array<const char*, 11> ACTIVITY_NAMES{"dialogs",    "menu",       "dead",     "resting",
                                                     "fleeing",    "picking up", "fighting", "saving",
                                                     "travelling", "exploring",  "idle"};

struct DialogAnswer {
    const char* titleEN;
    const char* titleKR;
    int tag;
};
/// Dialogs answered otherwise than by their first button.
constexpr DialogAnswer SPECIAL_ANSWERS[] = {
    {"Did you want to save the data and quit the game?", "데이터를 저장하고, 게임을 종료하시겠습니까?", 31},
};
constexpr int FIRST_BUTTON = CPopupManager::FIRST_BUTTON_TAG;
constexpr const char* ACT_DIALOG_TITLE_EN = "Move Act";
constexpr const char* ACT_DIALOG_TITLE_KR = "Act 이동";

int chebyshev(const RouteTile& a, const RouteTile& b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

std::vector<UnitSprite*> visibleEnemies(HelloWorld& game, const RouteTile& heroTile)
{
    std::vector<UnitSprite*> enemies;
    for (UnitSprite* unit : game.getUnitManager().getAutoRemovableUnits())
        if (unit->isAlive() && unit->isVisible() && unit->getTeam() == MonsterTeam &&
            chebyshev(RouteTile::of(unit->getCoordPosition()), heroTile) <= SIGHT_TILES)
            enemies.push_back(unit);
    return enemies;
}

QuickButton* frontButton(HelloWorld& game, QuickButton::QuickButtonID type)
{
    for (eng::Node* child : game.getFrontUiNode()->getChildren())
        if (auto* button = dynamic_cast<QuickButton*>(child); button && button->getType() == type)
            return button;
    return nullptr;
}

/// A monster worth the fever: a boss or a middle boss.
bool isChief(const UnitSprite& unit)
{
    return unit.isBoss() || unit.isMiddleBoss();
}

bool bossInSight(const std::vector<UnitSprite*>& enemies)
{
    return std::any_of(enemies.begin(), enemies.end(), [](const UnitSprite* e) { return e->isBoss(); });
}

/// The boss the hero is fighting: one close by that the hero or a pet has struck.
UnitSprite* engagedBoss(UnitSprite& hero, const std::vector<UnitSprite*>& enemies)
{
    const RouteTile heroTile = RouteTile::of(hero.getCoordPosition());
    for (UnitSprite* enemy : enemies)
        if (enemy->isBoss() &&
            (isUserTag(enemy->getAttackedTargetUnitTag()) || isPetTag(enemy->getAttackedTargetUnitTag())) &&
            chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile) <= ENGAGED_DISTANCE_TILES)
            return enemy;
    return nullptr;
}

/// The pets at the hero's side and the fever he would fight in: what is left of one that burns,
/// else, when `spendFever` and the gauge is full, a whole one. Against `target`, the pets take
/// its blows while it fights one of them or has not been struck yet (the bot lets them go first).
PlaythroughCombat::Support supportFor(HelloWorld& game, UnitSprite& hero, bool spendFever,
                                      const UnitSprite* target = nullptr)
{
    PlaythroughCombat::Support support;
    for (UnitSprite* pet : {game.getPet1Unit(), game.getPet2Unit()})
        if (pet && pet->isAlive() && pet->isVisible())
            support.pets.push_back(pet);
    if (target) {
        const int struckBy = target->getAttackedTargetUnitTag();
        support.petsTakeTheBlows = !support.pets.empty() && (struckBy == NO_UNIT_TAG || isPetTag(struckBy));
    }
    if (hero.isFever())
        support.feverSeconds = hero.getRemainTimeRatio() * CFeverManager::FEVER_SECONDS;
    else if (spendFever && hero.isReadyFever())
        support.feverSeconds = CFeverManager::FEVER_SECONDS;
    return support;
}

long cellKey(const RouteTile& tile)
{
    return long(tile.x / CELL_TILES) * 100000L + tile.y / CELL_TILES;
}

std::string mobName(int mob)
{
    const TMobData* data = CMobDataManager::getMobData(static_cast<MobID>(mob));
    return data ? data->nameEN : "?";
}

std::string minutes(double seconds)
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << seconds / 60.0 << " min";
    return out.str();
}

} // namespace

PlaythroughBot::PlaythroughBot(double maxSeconds, Goal goal) : m_maxSeconds(maxSeconds), m_goal(goal) {}

bool PlaythroughBot::playFrame(uint64_t frame)
{
    m_frame = frame;
    m_seconds = double(frame) / FRAMES_PER_SECOND;
    HelloWorld* game = getRunningLayer();
    if (!game)
        return true;
    noteProgress(*game, m_seconds);
    followBossFight(*game);
    if (succeeded() || m_seconds >= m_maxSeconds) {
        m_input.releaseAll();
        return false;
    }
    if (m_tapCooldown > 0)
        --m_tapCooldown;
    if (m_turnCooldown > 0)
        --m_turnCooldown;
    if (CPopupManager::isShowPopup()) {
        ++m_activityFrames[size_t(Activity::Dialog)];
        answerDialog();
        return true;
    }
    m_dialogWait = 0;
    if (m_errand) {
        ++m_activityFrames[size_t(Activity::Menu)];
        if (!m_errand->play(*game, m_input)) {
            if (m_errand->hasFailed()) {
                eng::Log::warning("bot: a menu errand failed: " + m_errand->describe());
                m_refusedItems.insert(m_errandItem);
            } else {
                ++m_equips;
            }
            m_errand.reset();
        }
        return true;
    }
    const Activity activity = playField(*game);
    ++m_activityFrames[size_t(activity)];
    return true;
}

void PlaythroughBot::noteProgress(HelloWorld& game, double seconds)
{
    const int world = game.getNowWorldID();
    if (world != m_world) {
        m_world = world;
        m_route.emplace_back(world, seconds);
        const TWorldData* data = CTmxManager::getWorldData(static_cast<WorldID>(world));
        if (data && data->act >= 1 && !m_reachedAct2) {
            m_reachedAct2 = true;
            m_act2At = seconds;
        }
        m_wantSave = true;
        m_bossesAlive.clear();
        m_refusedTotems.clear(); // another world may ask for other looks
    }
    for (UnitSprite* unit : game.getUnitManager().getAutoRemovableUnits()) {
        if (!unit->isBoss() || !unit->getMobData())
            continue;
        if (unit->isAlive())
            m_bossesAlive.insert(unit->getTag());
        else if (m_bossesAlive.erase(unit->getTag()))
            m_bossKills.emplace_back(unit->getMobData()->mobID, seconds);
    }
    const CUserDataManager& userData = *game.getUserDataManager();
    if (m_classLevels.empty() || m_classLevels.back().first != userData.getClassLv())
        m_classLevels.emplace_back(userData.getClassLv(), seconds);
    for (int kind = 0; kind < NoMob; ++kind)
        if (userData.getMonsterLv(static_cast<MobID>(kind)) > 0 && m_ownedTotems.insert(kind).second) {
            m_totems.emplace_back(kind, seconds);
            m_wantSave = true;
            if (hasAllTotems())
                m_allTotemsAt = seconds;
        }
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot) {
        const MobID worn = userData.getMobIdBySlot(static_cast<MonsterSlot>(slot));
        m_worn[size_t(slot)] = {worn, worn == NoMob ? 0 : userData.getMonsterLv(worn)};
    }
    if (UnitSprite* hero = game.getUserUnit())
        m_heroStrength = {hero->getMaxHp(), hero->getDamage()};
    const bool alive = game.getUserUnit() && game.getUserUnit()->isAlive();
    if (m_wasAlive && !alive) {
        ++m_deaths;
        m_levelToReturn[world] = userData.getClassLv() + LEVELS_AFTER_A_DEATH;
        noteDeath(game, world, userData.getClassLv());
    }
    m_wasAlive = alive;
}

void PlaythroughBot::noteDeath(HelloWorld& game, int world, int classLv)
{
    DeathNote note{world, m_seconds, classLv, 0, 0, NoMob};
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
    // The act dialog's buttons are the acts in order.
    if (title == ACT_DIALOG_TITLE_EN || title == ACT_DIALOG_TITLE_KR)
        tag = FIRST_BUTTON + m_wantedAct;
    const eng::Menu* buttons = CPopupManager::getButtonMenu();
    if (!buttons)
        return;
    // The slot dialog of a totem being worn: its buttons read Main, Sub 1 … in both languages.
    const eng::Node* mainButton = buttons->getChildByTag(FIRST_BUTTON);
    const auto* caption = dynamic_cast<const MenuItemImageFont*>(mainButton);
    if (caption && caption->isVisible() && caption->getLabel()->getString() == "Main" &&
        m_slotToWear != NoMonsterSlot) {
        tag = FIRST_BUTTON + int(m_slotToWear);
        m_slotToWear = NoMonsterSlot;
    }
    const eng::Node* button = buttons->getChildByTag(tag);
    if (button && button->isVisible()) {
        if (tag == FIRST_BUTTON && CPopupManager::getTitle().rfind("Do you want to save", 0) == 0)
            ++m_saves;
        m_input.tap(*button);
    }
}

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
    m_planner.refresh(game.getMapManager(), game.getNowWorldID());
    const RouteTile heroTile = RouteTile::of(hero->getCoordPosition());
    markSeen(heroTile, game.getNowWorldID());
    const std::vector<UnitSprite*> enemies = visibleEnemies(game, heroTile);
    int nearest = SIGHT_TILES + 1;
    for (const UnitSprite* enemy : enemies)
        nearest = std::min(nearest, chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile));
    const bool safe = nearest > SAFE_DISTANCE_TILES;

    // A boss walks as fast as the hero: a fight with one that has turned on the hero and is
    // being lost is left by the return stone, from the menu, which stops the world while the
    // bot reaches for it.
    UnitSprite* boss = engagedBoss(*hero, enemies);
    if (boss && isUserTag(boss->getAttackedTargetUnitTag()) &&
        !PlaythroughCombat::forecast(*hero, *boss, supportAgainst(game, *hero, true, *boss)).heroWins &&
        startReturnErrand(game))
        return Activity::Menu;

    // Low on HP the bot keeps away from monsters until it has rested back to nearly full; so it
    // does before it takes on a boss in sight.
    const float hpRatio = float(hero->getHp()) / float(std::max(1, hero->getMaxHp()));
    if (hpRatio < FLEE_BELOW_HP || (safe && hpRatio < READY_FOR_BOSS_HP && bossInSight(enemies)))
        m_recovering = true;
    else if (hpRatio >= REST_UNTIL_HP)
        m_recovering = false;
    if (m_recovering && !boss) {
        std::vector<RouteTile> near;
        for (const UnitSprite* enemy : enemies)
            if (chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile) <= SAFE_DISTANCE_TILES)
                near.push_back(RouteTile::of(enemy->getCoordPosition()));
        if (near.empty() || !flee(game, heroTile, near, SAFE_DISTANCE_TILES + 2))
            m_input.releaseAll();
        return near.empty() ? Activity::Rest : Activity::Flee;
    }
    if (safe && startGearErrand(game)) {
        m_input.releaseAll();
        return Activity::Menu;
    }
    if (safe && game.getMapManager().isSavableInNowWorld() &&
        (m_wantSave || m_seconds - m_lastSave >= SAVE_EVERY_SECONDS)) {
        m_input.releaseAll();
        if (QuickButton* save = frontButton(game, QuickButton::Save))
            m_input.tap(*save);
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

bool PlaythroughBot::startGearErrand(HelloWorld& game)
{
    using Action = PlaythroughMenuTask::ItemAction;
    const CUserDataManager& userData = *game.getUserDataManager();
    // What changes an item is tried once per item; an enchant may come again for the same item,
    // each time with another spare, until one of its errands goes wrong.
    const std::pair<std::optional<int>, Action> itemErrands[] = {
        {PlaythroughGear::findItemUpgrade(userData), Action::Equip},
        {PlaythroughGear::findEvolution(userData), Action::Evolve},
        {PlaythroughGear::findEnchant(userData), Action::Enchant},
        {PlaythroughGear::findJunk(userData,
                                   [this](int uid) { return m_refusedItems.count({uid, Action::Abandon}) > 0; }),
         Action::Abandon},
    };
    for (const auto& [uid, action] : itemErrands) {
        if (!uid || m_refusedItems.count({*uid, action}))
            continue;
        if (action != Action::Enchant)
            m_refusedItems.insert({*uid, action});
        m_errand = PlaythroughMenuTask::forItem(*uid, action);
        m_errandItem = {*uid, action};
        return true;
    }
    // The looks for the bosses of the world the bot is in.
    const PlaythroughLeg* leg = PlaythroughRoute::findLeg(game.getNowWorldID());
    const bool archerLooks = !leg || PlaythroughGear::outrunsEveryBoss(leg->kinds);
    const auto totem = PlaythroughGear::findTotemUpgrade(userData, archerLooks);
    const int key = totem ? int(totem->mob) * 10 + int(totem->slot) : 0;
    if (totem && !m_refusedTotems.count(key) &&
        userData.getGold() >= getPriceToEquipMonster(userData.getClassLv())) {
        m_refusedTotems.insert(key);
        m_slotToWear = totem->slot;
        m_errand = PlaythroughMenuTask::equipTotem(totem->mob, totem->takeOffFirst);
        return true;
    }
    return false;
}

PlaythroughCombat::Support PlaythroughBot::supportAgainst(HelloWorld& game, UnitSprite& hero, bool spendFever,
                                                          UnitSprite& target) const
{
    PlaythroughCombat::Support support = supportFor(game, hero, spendFever, &target);
    if (target.getMobData())
        m_fights.correct(target.getMobData()->mobID, support);
    const RouteTile at = RouteTile::of(target.getCoordPosition());
    for (UnitSprite* unit : game.getUnitManager().getAutoRemovableUnits())
        if (unit != &target && unit->isAlive() && unit->getFamilyTag() == target.getFamilyTag() &&
            chebyshev(RouteTile::of(unit->getCoordPosition()), at) <= ESCORT_DISTANCE_TILES)
            support.escort.push_back(unit);
    return support;
}

void PlaythroughBot::followBossFight(HelloWorld& game)
{
    UnitSprite* hero = game.getUserUnit();
    if (!hero)
        return;
    const std::vector<UnitSprite*> enemies = visibleEnemies(game, RouteTile::of(hero->getCoordPosition()));
    UnitSprite* boss = hero->isAlive() ? engagedBoss(*hero, enemies) : nullptr;
    const PlaythroughCombat::Forecast expected =
        boss ? PlaythroughCombat::forecast(*hero, *boss, supportAgainst(game, *hero, true, *boss))
             : PlaythroughCombat::Forecast{};
    m_fights.observe(*hero, boss, game.getUnitManager().getAutoRemovableUnits(), m_seconds, expected);
}

void PlaythroughBot::noteBlowsAt(const UnitSprite& target)
{
    if (target.getTag() != m_struck.tag) {
        m_struck = {target.getTag(), m_frame, target.getHp()};
        return;
    }
    m_struck.lowestHp = std::min(m_struck.lowestHp, target.getHp());
    // Blows that leave no mark for this long are given up on, as a player would.
    if (m_frame - m_struck.since >= FRAMES_OF_FUTILE_BLOWS &&
        m_struck.lowestHp * 100 >= target.getMaxHp() * (100 - FUTILE_SHARE_PERCENT)) {
        std::erase_if(m_futileUntil, [this](const auto& entry) { return entry.second <= m_frame; });
        m_futileUntil[target.getTag()] = m_frame + FRAMES_TO_LEAVE_FUTILE;
        m_struck = {};
    }
}

bool PlaythroughBot::isFutile(const UnitSprite& unit) const
{
    const auto it = m_futileUntil.find(unit.getTag());
    return it != m_futileUntil.end() && m_frame < it->second;
}

bool PlaythroughBot::startReturnErrand(HelloWorld& game)
{
    const CUserDataManager& userData = *game.getUserDataManager();
    const auto stone = PlaythroughGear::findReturnStone(userData);
    if (!stone || m_frame < m_nextReturnFrame ||
        userData.getGold() < CItemManager::getPriceOfUseReturnStoneByClassLv(userData.getClassLv()))
        return false;
    m_nextReturnFrame = m_frame + FRAMES_BETWEEN_RETURNS;
    m_input.releaseAll();
    m_errand = PlaythroughMenuTask::forItem(*stone, PlaythroughMenuTask::ItemAction::Use);
    m_errandItem = {*stone, PlaythroughMenuTask::ItemAction::Use};
    ++m_returns;
    return true;
}

bool PlaythroughBot::fight(HelloWorld& game, UnitSprite& hero, const std::vector<UnitSprite*>& enemies)
{
    if (enemies.empty())
        return false;
    const RouteTile heroTile = RouteTile::of(hero.getCoordPosition());
    const float hpRatio = float(hero.getHp()) / float(std::max(1, hero.getMaxHp()));
    UnitSprite* const boss = engagedBoss(hero, enemies);
    // Bosses and middle bosses are sized up with the fever the bot would start for them; the
    // others without. Worn down by one too strong, the bot walks away (the hero outpaces most
    // monsters); a strong one is otherwise fought only when it comes close. A blow at any of a
    // boss's family wakes the boss: its family is fought whole or not at all.
    std::map<int, bool> bossFamilies; ///< family tag → whether the hero beats it
    for (UnitSprite* enemy : enemies)
        if (enemy->isBoss())
            bossFamilies[enemy->getFamilyTag()] =
                (enemy == boss || hpRatio >= READY_FOR_BOSS_HP) &&
                PlaythroughCombat::isBeatable(hero, *enemy, supportAgainst(game, hero, true, *enemy));
    std::vector<RouteTile> threats;
    std::vector<UnitSprite*> prey;
    std::vector<UnitSprite*> strong;
    for (UnitSprite* enemy : enemies) {
        if (isFutile(*enemy))
            continue;
        const RouteTile at = RouteTile::of(enemy->getCoordPosition());
        const bool close = chebyshev(at, heroTile) <= THREAT_DISTANCE_TILES;
        const auto family = bossFamilies.find(enemy->getFamilyTag());
        const bool beatable = family != bossFamilies.end()
                                  ? family->second
                                  : PlaythroughCombat::isBeatable(
                                        hero, *enemy, supportAgainst(game, hero, isChief(*enemy), *enemy));
        (beatable ? prey : strong).push_back(enemy);
        if (close && !beatable && hpRatio < FLEE_STRONG_BELOW_HP)
            threats.push_back(at);
    }
    if (!threats.empty() && flee(game, heroTile, threats, SAFE_DISTANCE_TILES + 2))
        return true;
    // A boss ahead that the bot means to fight: fill the gauge first, with blows into the air;
    // then let a pet strike it first, so that it turns on the pet, and come in behind.
    const auto bossAhead = std::find_if(prey.begin(), prey.end(), [](UnitSprite* e) { return e->isBoss(); });
    if (bossAhead != prey.end() && !boss) {
        if (!hero.isFever() && !hero.isReadyFever()) {
            m_input.holdAttack(true);
            return true;
        }
        const bool petsAtHand = !supportFor(game, hero, false).pets.empty() &&
                                (*bossAhead)->getAttackedTargetUnitTag() == NO_UNIT_TAG;
        const int distance = chebyshev(RouteTile::of((*bossAhead)->getCoordPosition()), heroTile);
        if (petsAtHand && distance <= PETS_FIRST_DISTANCE_TILES && m_petsFirstFrames < PETS_FIRST_FRAMES) {
            ++m_petsFirstFrames;
            m_input.releaseAll();
            return true;
        }
    } else {
        m_petsFirstFrames = 0;
    }
    // An archer keeps the melee monsters a step away: most walk slower than it, so they seldom
    // land a blow while it shoots and backs off in turn.
    if (hero.isAttackTypeLong()) {
        std::vector<RouteTile> tooClose;
        for (UnitSprite* enemy : enemies)
            if (!enemy->isAttackTypeLong() &&
                chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile) <= 1)
                tooClose.push_back(RouteTile::of(enemy->getCoordPosition()));
        if (!tooClose.empty() && flee(game, heroTile, tooClose, KITE_DISTANCE_TILES))
            return true;
    }
    // The fever starts at contact with a boss, or to get out of a crowd.
    int atHand = 0;
    bool bossAtHand = false;
    for (UnitSprite* enemy : enemies)
        if (chebyshev(RouteTile::of(enemy->getCoordPosition()), heroTile) <=
            1 + hero.getShortAttackRange() / 2) {
            ++atHand;
            bossAtHand = bossAtHand || enemy->isBoss();
        }
    // With no boss in sight the fever quickens the farming: it is full again five blows after.
    const bool rescue = hpRatio < FEVER_RESCUE_HP && atHand >= CROWD_FOR_FEVER;
    const bool farming = !bossInSight(enemies) && atHand > 0;
    if (hero.isReadyFever() && (bossAtHand || rescue || farming) && m_tapCooldown == 0)
        if (QuickButton* fever = game.getFeverButton()) {
            m_input.tap(*fever);
            m_tapCooldown = FRAMES_BETWEEN_PICKUP_TAPS;
            ++m_fevers;
        }
    // The strong last, hit only when in reach; a boss too strong, and its family, are never woken.
    std::copy_if(strong.begin(), strong.end(), std::back_inserter(prey),
                 [&](UnitSprite* e) { return !bossFamilies.count(e->getFamilyTag()); });
    const Direction facing = hero.getDirection();
    std::optional<Direction> turnTo;
    for (const UnitSprite* enemy : prey) {
        const RouteTile at = RouteTile::of(enemy->getCoordPosition());
        const RouteTile offset{at.x - heroTile.x, at.y - heroTile.y};
        if (PlaythroughCombat::canHit(hero, facing, offset)) {
            m_input.holdAttack(true);
            noteBlowsAt(*enemy);
            return true;
        }
        for (Direction d : ALL_DIRECTIONS)
            if (!turnTo && PlaythroughCombat::canHit(hero, d, offset))
                turnTo = d;
    }
    if (turnTo) {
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
    for (const UnitSprite* enemy : prey)
        if (std::find(strong.begin(), strong.end(), enemy) == strong.end())
            targets.push_back(RouteTile::of(enemy->getCoordPosition()));
    if (targets.empty())
        return false;
    // Melee looks walk up beside a target; an archer to a tile in line with one, not beside it.
    const bool archer = hero.isAttackTypeLong();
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
    if (steps < 0 || steps > 2 * SIGHT_TILES)
        return false;
    walkTowards(step);
    return true;
}

bool PlaythroughBot::flee(HelloWorld& game, const RouteTile& heroTile, const std::vector<RouteTile>& threats,
                          int clearTiles)
{
    blockObstacles(game, -1);
    int steps = -1;
    const Direction step = m_planner.firstStepTowards(
        heroTile,
        [&](const RouteTile& tile) {
            return m_planner.isWalkable(tile) &&
                   std::all_of(threats.begin(), threats.end(),
                               [&](const RouteTile& t) { return chebyshev(t, tile) >= clearTiles; });
        },
        steps);
    if (steps <= 0)
        return false;
    walkTowards(step);
    return true;
}

bool PlaythroughBot::pickUp(HelloWorld& game, const RouteTile& heroTile)
{
    const CUserDataManager& userData = *game.getUserDataManager();
    const bool full = userData.getItemCount() >= CItemInventory::MAX_POSSESION_ITEM;
    // The button takes the first drop of a tile: a tile that holds an item the bot does not want
    // (any item, with a full bag) is left alone, else it would pick up what it has just thrown
    // out, or meet the refusal again and again.
    std::vector<RouteTile> drops;
    std::vector<RouteTile> refused;
    for (const DropedItemSprite* sprite : CItemManager::getDropedItemSprites()) {
        const TsdItemData& drop = sprite->getSdItemData();
        const RouteTile at = RouteTile::of(sprite->getPosition());
        if ((full && drop.itemID != ItemGold) || !PlaythroughGear::isWorthPicking(userData, drop))
            refused.push_back(at);
        else
            drops.push_back(at);
    }
    std::erase_if(drops, [&](const RouteTile& at) {
        return std::find(refused.begin(), refused.end(), at) != refused.end();
    });
    if (drops.empty())
        return false;
    if (std::find(drops.begin(), drops.end(), heroTile) != drops.end()) {
        m_input.walk(NoDirection);
        m_input.holdAttack(false);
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
        heroTile,
        [&](const RouteTile& tile) { return std::find(drops.begin(), drops.end(), tile) != drops.end(); },
        steps);
    if (steps < 0 || steps > DROP_REACH_STEPS)
        return false;
    walkTowards(step);
    return true;
}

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
        const int world = legs[size_t(std::min(leg, int(legs.size()) - 1))].world;
        const TWorldData* data = CTmxManager::getWorldData(static_cast<WorldID>(world));
        const auto learned = m_levelToReturn.find(world);
        return (!data || userData.getClassLv() >= data->classLvToEnter) &&
               (learned == m_levelToReturn.end() || userData.getClassLv() >= learned->second);
    };
    while (target > 0 && !isReady(target))
        --target;
    return target;
}

bool PlaythroughBot::travel(HelloWorld& game, const RouteTile& heroTile)
{
    const int here = PlaythroughRoute::indexOf(game.getNowWorldID());
    if (here < 0)
        return false;
    const PlaythroughLeg& leg = PlaythroughRoute::getLegs()[size_t(here)];
    const int target = targetLegIndex(game);
    // Past the last world's kinds the last world's forward warp is the act warp.
    const int warpID = target > here ? leg.forwardWarpID : target < here ? leg.backWarpID : -1;
    if (warpID < 0)
        return false;
    // The class level a forward warp asks for; below it the bot stays and fights.
    for (eng::Sprite* sprite : game.getMapManager().getWarps().getWarpSprites()) {
        const auto* warp = static_cast<const TWarpObject*>(sprite->getUserData());
        if (!warp || warp->warpID != warpID)
            continue;
        const TWorldData* destination = CTmxManager::getWorldData(warp->worldIdToGo);
        if (warp->type != TWarpObject::ACT_WARP &&
            (!warp->isEnterable ||
             (destination && game.getUserDataManager()->getClassLv() < destination->classLvToEnter)))
            return false;
        if (warp->type == TWarpObject::ACT_WARP) {
            const int targetWorld =
                PlaythroughRoute::getLegs()[size_t(std::min<size_t>(target,
                                                                    PlaythroughRoute::getLegs().size() - 1))]
                    .world;
            const TWorldData* targetData = CTmxManager::getWorldData(static_cast<WorldID>(targetWorld));
            m_wantedAct = targetData ? targetData->act : 1;
        }
        const RouteTile goal = RouteTile::of(sprite->getPosition());
        blockObstacles(game, warpID);
        int steps = -1;
        const Direction step = m_planner.firstStepTowards(
            heroTile, [&](const RouteTile& tile) { return tile == goal; }, steps);
        if (steps < 0)
            return false;
        walkTowards(step);
        return true;
    }
    return false; // not seen yet: exploring finds it
}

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
        markSeen(heroTile, world);
        step = m_planner.firstStepTowards(heroTile, unseen, steps);
    }
    if (steps <= 0)
        return false;
    walkTowards(step);
    return true;
}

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

void PlaythroughBot::markSeen(const RouteTile& heroTile, int world)
{
    for (int dx = -SEEN_RADIUS_CELLS; dx <= SEEN_RADIUS_CELLS; ++dx)
        for (int dy = -SEEN_RADIUS_CELLS / 2; dy <= SEEN_RADIUS_CELLS / 2; ++dy)
            m_seen.insert({world, cellKey({heroTile.x + dx * CELL_TILES, heroTile.y + dy * CELL_TILES})});
}

void PlaythroughBot::walkTowards(Direction direction)
{
    m_input.walk(direction);
}

std::string PlaythroughBot::summary() const
{
    std::ostringstream out;
    out << "playthrough: "
        << (hasAllTotems()  ? "collected every totem"
            : m_reachedAct2 ? "reached act 2"
                            : "did not reach act 2")
        << " after " << minutes(m_seconds) << " of game time\n";
    out << "acts: act 1 at 0.0 min, act 2 "
        << (m_act2At ? "at " + minutes(*m_act2At) : std::string("not reached")) << ", all totems "
        << (m_allTotemsAt ? "at " + minutes(*m_allTotemsAt) : std::string("not collected")) << "\n";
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
    out << "\nboss kills (" << m_bossKills.size() << "):";
    for (const auto& [kind, at] : m_bossKills)
        out << " " << mobName(kind) << "@" << minutes(at);
    out << "\nworn (main, sub 1, sub 2, pet 1, pet 2):";
    for (const auto& [mob, level] : m_worn)
        out << " " << (mob == NoMob ? std::string("-") : mobName(mob) + " lv " + std::to_string(level));
    out << "\nhero: max HP " << m_heroStrength.first << ", blow " << m_heroStrength.second;
    out << "\ntime spent:";
    for (size_t i = 0; i < ACTIVITY_NAMES.size(); ++i)
        if (m_activityFrames[i])
            out << " " << ACTIVITY_NAMES[i] << " "
                << minutes(double(m_activityFrames[i]) / FRAMES_PER_SECOND);
    out << "\nfirst death: "
        << (m_deathNotes.empty() ? std::string("none")
                                 : "at " + minutes(m_deathNotes.front().seconds) + ", class level " +
                                       std::to_string(m_deathNotes.front().classLv));
    out << "\ndeaths (world, time, class level, monsters in sight, middle bosses among them, strongest):";
    for (const DeathNote& note : m_deathNotes) {
        const TWorldData* data = CTmxManager::getWorldData(static_cast<WorldID>(note.world));
        out << " [" << (data ? data->nameEN : "?") << ", " << minutes(note.seconds) << ", " << note.classLv
            << ", " << note.monsters << ", " << note.middleBosses << ", " << mobName(note.strongest) << "]";
    }
    out << "\nboss fights:\n" << m_fights.describe();
    out << "deaths " << m_deaths << ", saves " << m_saves << ", menu errands done " << m_equips << ", fevers "
        << m_fevers << ", return stones " << m_returns << "\n";
    return out.str();
}
