/*
 * Plays the game at random through simulated keys and touches. Each frame, playFrame deals with
 * what takes priority (a new game layer, an open dialog, a dead hero, an open menu) and otherwise
 * runs the current row of the activity table, drawing a new one when its time is up. startActivity
 * resets the state the activities share, such as m_opened, m_tries and the timers, before the
 * row's start method runs. afterStep then checks the invariants and feeds the tally that summary
 * reports.
 */
#include "dev/bots/RestlessBot.h"

#include <cmath>
#include <limits>

#include "app/HostEntryPoints.h"
#include "catalogs/CItemManager.h"
#include "core/UnitTags.h"
#include "dev/bots/BotTargets.h"
#include "dev/commands/DevCommands.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "hud/DropedItemSprite.h"
#include "menus/CPopupManager.h"
#include "menus/MenuCategorySprite.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"
#include "world/TWarpObject.h"

namespace {

// Turns the table's seconds into frames, and counted frames back into seconds for the summary.
constexpr double FRAMES_PER_SECOND = 60.0;
constexpr eng::KeyCode ARROWS[] = {eng::KeyCode::Left, eng::KeyCode::Right, eng::KeyCode::Down, eng::KeyCode::Up};
/// Frames without moving before the hero counts as stuck and tries another way.
constexpr uint64_t STUCK_FRAMES = 40;
/// How far from a warp or the merchant a developer teleport puts the hero, to walk the rest.
constexpr float WALK_THE_REST = 64.f;
/// Developer teleports tried to find a warp or the merchant before giving up.
constexpr int MAX_SEEK_TELEPORTS = 15;
/// Class level that opens every warp.
constexpr int HIGH_CLASS_LV = 60;

// The longer axis wins and a tie goes to x: (-30, 20) gives Left, (10, 10) gives Right. Negative y
// is down.
eng::KeyCode arrowTowards(const eng::Vec2& delta)
{
    if (std::abs(delta.x) >= std::abs(delta.y))
        return delta.x < 0 ? eng::KeyCode::Left : eng::KeyCode::Right;
    return delta.y < 0 ? eng::KeyCode::Down : eng::KeyCode::Up;
}

// Must choose exactly as arrowTowards does, ties included. playHunt and playMerchant compare the
// hero's facing with this one but press the key of the other, so a difference would leave them
// turning without ever striking.
Direction directionTowards(const eng::Vec2& delta)
{
    if (std::abs(delta.x) >= std::abs(delta.y))
        return delta.x < 0 ? West : East;
    return delta.y < 0 ? South : North;
}

/// The quit question and its "Really?": the bot never confirms the second, so the run goes on.
bool isReallyQuitDialog()
{
    // Both title and content have to match exactly, in English or Korean. If the game's wording
    // changes, these strings must follow, or answerDialog will treat the question like any other.
    const std::string& title = CPopupManager::getTitle();
    const std::string& content = CPopupManager::getContent();
    const bool quit = title == "Did you want to save the data and quit the game?" ||
                      title == "데이터를 저장하고, 게임을 종료하시겠습니까?";
    return quit && (content == "Really?" || content == "정말로요?");
}

// The second button, counting from FIRST_BUTTON_TAG.
constexpr int NO_BUTTON_TAG = CPopupManager::FIRST_BUTTON_TAG + 1;

} // namespace

// The table is static because m_activity keeps a pointer to a row. Some rows share a play method:
// Travel and Die go on as a hunt, while Warp and ChangeAct both use playWarp, which tells them
// apart by m_activity->activity.
const std::vector<RestlessBot::ActivityRow>& RestlessBot::activities()
{
    using B = RestlessBot;
    static const std::vector<ActivityRow> rows = {
        {Activity::Wander, "wander", 3, false, 3, 10, &B::startNothing, &B::playWander},
        {Activity::StickWalk, "stick walk", 2, false, 3, 8, &B::startNothing, &B::playStickWalk},
        {Activity::Hunt, "hunt", 6, false, 8, 25, &B::startNothing, &B::playHunt},
        {Activity::Pickup, "pick up", 2, false, 3, 8, &B::startNothing, &B::playPickup},
        {Activity::Menu, "menu", 4, false, 6, 20, &B::startMenu, &B::playMenu},
        {Activity::Save, "save", 1, false, 2, 4, &B::startNothing, &B::playSave},
        {Activity::Back, "back", 1, false, 1, 3, &B::startNothing, &B::playBack},
        {Activity::RandomTaps, "random taps", 1, false, 2, 5, &B::startNothing, &B::playRandomTaps},
        {Activity::Boost, "boost", 2, true, 1, 3, &B::startNothing, &B::playBoost},
        {Activity::Travel, "travel", 2, true, 5, 15, &B::startSeek, &B::playHunt},
        {Activity::Warp, "warp", 2, true, 6, 15, &B::startSeek, &B::playWarp},
        {Activity::ChangeAct, "change act", 1, true, 6, 15, &B::startSeek, &B::playWarp},
        {Activity::Merchant, "merchant", 2, true, 8, 20, &B::startSeek, &B::playMerchant},
        {Activity::Die, "die", 1, true, 3, 8, &B::startDie, &B::playHunt},
    };
    return rows;
}

RestlessBot::RestlessBot(uint64_t seed, bool devCommands) : m_random(seed), m_devCommands(devCommands), m_seed(seed) {}

bool RestlessBot::playFrame(uint64_t frame)
{
    m_frame = frame;
    HelloWorld* game = getRunningLayer();
    // A different layer makes the old activity and held input meaningless, so both are dropped; a
    // new activity is drawn once a living hero is there.
    if (game != m_game) {
        m_game = game;
        m_activity = nullptr;
        m_input = BotInput();
    }
    if (!m_game)
        return true;
    // Dialogs come before everything else. The activity is only suspended, but its end frame
    // stands, so a long dialog uses up its time.
    if (CPopupManager::isShowPopup()) {
        answerDialog();
        return true;
    }
    // No dialog is open, so the next one gets a reading pause of its own.
    m_dialogAnswerFrame = 0;
    const UnitSprite* hero = m_game->getUserUnit();
    if (!hero || !hero->isAlive()) {
        m_input.releaseAll(); // the game-over notice comes after a moment
        return true;
    }
    // Merchant counts as a menu activity because the shop is a menu too; without it, opening the
    // shop would replace the activity with Menu.
    const bool menuActivity =
        m_activity && (m_activity->activity == Activity::Menu || m_activity->activity == Activity::Merchant);
    // A menu opened by some other activity, by a random tap for instance, is taken over by Menu,
    // which also knows how to close it.
    if (m_game->isShowMenu() && !menuActivity) {
        for (const ActivityRow& row : activities())
            if (row.activity == Activity::Menu)
                startActivity(row);
    } else if (!m_activity || frame >= m_activityEnds) {
        startNextActivity();
    }
    (this->*m_activity->play)();
    return true;
}

void RestlessBot::afterStep(uint64_t frame)
{
    // Without a layer nothing is checked, and m_teleported stays set for the next step that has
    // one.
    HelloWorld* game = getRunningLayer();
    if (!game)
        return;
    m_invariants.check(*game, frame);
    // The tally is told whether the bot teleported since the last observation; the flag is then
    // cleared so it covers one observation only.
    m_tally.observe(*game, m_teleported);
    m_teleported = false;
}

std::string RestlessBot::summary() const
{
    // Passed and failed checks together stand for the frames played: 3600 of them are reported as
    // 60 s.
    const uint64_t checks = m_invariants.getChecksPassed() + m_invariants.getChecksFailed();
    std::string text = "restless bot, seed " + std::to_string(m_seed) + ": " + std::to_string(checks) +
                       " frames of play (" + std::to_string(static_cast<uint64_t>(double(checks) / FRAMES_PER_SECOND)) +
                       " s simulated), " + m_tally.describe() + "; invariant checks passed " +
                       std::to_string(m_invariants.getChecksPassed()) + " of " + std::to_string(checks);
    if (m_invariants.getChecksFailed() > 0)
        text += ", FAILED " + std::to_string(m_invariants.getChecksFailed());
    return text + ".\n";
}

void RestlessBot::startNextActivity()
{
    // Rows that need developer commands get weight 0 rather than being left out, so that the
    // picked index still fits the table. The weights add up to 20 without those commands and 30
    // with them, of which Hunt has 6.
    std::vector<int> weights;
    for (const ActivityRow& row : activities())
        weights.push_back(row.needsDev && !m_devCommands ? 0 : row.weight);
    startActivity(activities()[m_random.pickWeighted(weights)]);
}

void RestlessBot::startActivity(const ActivityRow& row)
{
    m_input.releaseAll();
    // Set before the start method is called, since startSeek reads m_activity to know which
    // activity it serves.
    m_activity = &row;
    // Hunt, with 8 to 25 seconds, lasts 480 to 1500 frames.
    m_activityEnds = m_frame + static_cast<uint64_t>(m_random.between(row.minSeconds, row.maxSeconds) * FRAMES_PER_SECOND);
    // Lets the first isTimeToAct of the activity succeed at once.
    m_nextActionFrame = m_frame;
    m_opened = false;
    m_tries = 0;
    m_detourEnds = 0;
    m_lastMoveFrame = m_frame;
    eng::Log::debug("bot: frame " + std::to_string(m_frame) + ": " + row.name);
    (this->*row.start)();
}

void RestlessBot::answerDialog()
{
    // Zero means that no answer is planned yet. The first call only lets go of everything and
    // picks a moment 8 to 45 frames ahead.
    if (m_dialogAnswerFrame == 0) {
        m_input.releaseAll(); // a player lifts the fingers to read it
        m_dialogAnswerFrame = m_frame + static_cast<uint64_t>(m_random.between(8, 45));
        return;
    }
    if (m_frame < m_dialogAnswerFrame)
        return;
    // Cleared before answering, so a dialog that stays open or is followed by another gets a new
    // pause.
    m_dialogAnswerFrame = 0;
    const std::vector<TapTarget> buttons = findTapTargetsOnScreen(*m_game);
    // Comes before the random choices below, which could otherwise hit Yes. If the No button isn't
    // found, nothing is pressed and the next round tries again.
    if (isReallyQuitDialog()) {
        for (const TapTarget& button : buttons)
            if (button.tag == NO_BUTTON_TAG)
                m_input.tap(button.at);
        return;
    }
    // Back is also the way out of a dialog that offers no button to tap.
    if (buttons.empty() || m_random.chance(0.1)) {
        m_input.pressKey(eng::KeyCode::Back);
        return;
    }
    // Mostly the first button (OK, Yes), so saves and trades go through.
    const bool first = m_random.chance(0.5);
    // The random pick can land on the first button as well, so with two buttons the first gets 75%
    // of the taps.
    m_input.tap(first ? buttons.front().at : buttons[size_t(m_random.between(0, int(buttons.size()) - 1))].at);
}

// Answering true also plans the next action, so callers test it last, after every other condition;
// otherwise a turn would be used up without an action.
bool RestlessBot::isTimeToAct(int minFrames, int maxFrames)
{
    if (m_frame < m_nextActionFrame)
        return false;
    m_nextActionFrame = m_frame + static_cast<uint64_t>(m_random.between(minFrames, maxFrames));
    return true;
}

bool RestlessBot::steerTowards(const eng::Vec2& goal, float reach)
{
    const eng::Vec2 at = m_game->getUserUnit()->getCoordPosition();
    const eng::Vec2 delta = goal - at;
    // Reach is a box, not a circle: each axis is tested alone. This comes before the detour check,
    // so arriving during a detour counts.
    if (std::abs(delta.x) <= reach && std::abs(delta.y) <= reach) {
        m_input.releaseKey();
        return true;
    }
    // m_lastPosition moves only after more than 0.5 units, so slow movement adds up over several
    // frames instead of looking like standing still.
    if (at.distance(m_lastPosition) > 0.5f) {
        m_lastPosition = at;
        m_lastMoveFrame = m_frame;
    }
    // During a detour the key already held is left alone; steering again would push the hero back
    // against the obstacle.
    if (m_frame < m_detourEnds)
        return false;
    if (m_frame - m_lastMoveFrame > STUCK_FRAMES) {
        m_input.holdKey(ARROWS[m_random.between(0, 3)]);
        m_detourEnds = m_frame + static_cast<uint64_t>(m_random.between(15, 60));
        // Restarts the stuck count. A detour of 60 frames that doesn't move him exceeds
        // STUCK_FRAMES, so another one follows directly, while a shorter one of 30 returns to
        // steering first.
        m_lastMoveFrame = m_frame;
        return false;
    }
    // Along the longer axis first, unless that one is already close enough.
    eng::Vec2 axis = delta;
    if (std::abs(delta.x) <= reach)
        axis.x = 0;
    else if (std::abs(delta.y) <= reach)
        axis.y = 0;
    // With reach 12, a delta of (30, -50) holds Down until y is no longer the longer axis.
    m_input.holdKey(arrowTowards(axis));
    return false;
}

bool RestlessBot::tapQuickButton(QuickButton::QuickButtonID id)
{
    // Kept in a local because button points into it and is read after the search.
    const std::vector<TapTarget> targets = findTapTargetsOnScreen(*m_game);
    const TapTarget* button = findQuickButton(targets, id);
    if (!button)
        return false;
    m_input.tap(button->at);
    return true;
}

void RestlessBot::runDev(const std::vector<std::string>& words)
{
    if (!m_devCommands)
        return;
    // Counted before it runs, so refused commands are in the tally too.
    m_tally.countDevCommand();
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + word;
    // An empty string means the command was accepted; otherwise it holds the reason for the
    // refusal.
    const std::string refused = runDevCommand(m_game, words);
    eng::Log::debug("bot: frame " + std::to_string(m_frame) + ": " + line + (refused.empty() ? "" : " (refused: " + refused + ")"));
}

eng::Vec2 RestlessBot::randomPointIn(int world)
{
    // Keeps 16 units clear of the world's edges. A world without data is taken as 1024 by 1024.
    const TWorldData* data = CTmxManager::getWorldData(WorldID(world));
    const eng::Size size = data ? data->worldSize : eng::Size(1024.f, 1024.f);
    return {m_random.between(16.f, size.width - 16.f), m_random.between(16.f, size.height - 16.f)};
}

void RestlessBot::teleport(int world, const eng::Vec2& point)
{
    runDev({"teleport", std::to_string(world), std::to_string(int(point.x)), std::to_string(int(point.y))});
    m_teleported = true;
    // Moves the reference world along with the hero, so playWarp doesn't mistake the bot's own
    // teleport for a passage through a warp.
    m_startWorld = world;
    m_tally.countTeleport();
}

void RestlessBot::teleportSomewhere(bool anyWorld)
{
    // WorldCount - 1 because between includes both ends.
    const int world = anyWorld ? m_random.between(0, WorldCount - 1) : m_game->getNowWorldID();
    teleport(world, randomPointIn(world));
}

// --- starts ------------------------------------------------------------------------------------

void RestlessBot::startMenu() { m_opened = m_game->isShowMenu(); }

void RestlessBot::startSeek()
{
    // playWarp compares the current world with this one to see whether the hero went through.
    m_startWorld = m_game->getNowWorldID();
    if (m_activity->activity == Activity::Travel) {
        teleportSomewhere(true);
        return;
    }
    // Left to chance so that warps are also tried without the preparation. For ChangeAct, level
    // and totems are both granted in about 42% of starts (0.7 times 0.6).
    if (m_random.chance(0.7))
        runDev({"classlv", std::to_string(HIGH_CLASS_LV)});
    // Changing act asks for every totem of the act before.
    if (m_activity->activity == Activity::ChangeAct && m_random.chance(0.6))
        for (int mob = 0; mob < NoMob; ++mob)
            runDev({"totem", std::to_string(mob)});
}

void RestlessBot::startDie()
{
    const std::string hero = std::to_string(USER_TAG);
    // Half the time he is killed outright. Otherwise he is left with 1 hp and a boss appears 32
    // units to his right, and playHunt walks him into the fight.
    if (m_random.chance(0.5)) {
        runDev({"kill", hero});
        return;
    }
    runDev({"hp", hero, "1"});
    const eng::Vec2 at = m_game->getUserUnit()->getCoordPosition();
    runDev({"spawn", std::to_string(m_random.between(0, NoMob - 1)), std::to_string(int(at.x) + 32),
            std::to_string(int(at.y)), "boss"});
}

// --- activities --------------------------------------------------------------------------------

void RestlessBot::playWander()
{
    // Keeps one choice for a third of a second up to two seconds.
    if (!isTimeToAct(20, 120))
        return;
    if (m_random.chance(0.2))
        m_input.releaseKey();
    else
        m_input.holdKey(ARROWS[m_random.between(0, 3)]);
}

void RestlessBot::playStickWalk()
{
    const std::vector<TapTarget> targets = findTapTargetsOnScreen(*m_game);
    const TapTarget* stick = nullptr;
    for (const TapTarget& target : targets)
        if (target.kind == TapTarget::Kind::Joystick)
            stick = &target;
    if (!stick)
        return;
    // The touch begins on the stick's middle and is dragged out only from the next frame on. After
    // a dialog has lifted the finger, it starts here again.
    if (!m_input.isTouching()) {
        m_input.touchAt(stick->at);
        return;
    }
    if (isTimeToAct(30, 120)) {
        const float angle = m_random.between(0.f, 6.2831853f);
        // A point 30 units from the middle at any angle: angle 0 gives (30, 0).
        m_stickDirection = eng::Vec2(std::cos(angle), std::sin(angle)) * 30.f;
    }
    m_input.touchAt(stick->at + m_stickDirection);
}

void RestlessBot::playHunt()
{
    UnitSprite* hero = m_game->getUserUnit();
    // Rolled every frame, so a ready fever waits about 50 frames on average. It is counted only
    // when the button was there to tap.
    if (hero->isReadyFever() && m_random.chance(0.02) && tapQuickButton(QuickButton::Fever))
        m_tally.countFever();
    const UnitSprite* prey = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const UnitSprite* unit : m_game->getUnitManager().getAutoRemovableUnits()) {
        const float distance = unit->getCoordPosition().distance(hero->getCoordPosition());
        // Dead or hidden units are passed over, even when they are nearest.
        if (unit->isAlive() && unit->isVisible() && distance < nearest) {
            nearest = distance;
            prey = unit;
        }
    }
    if (!prey) {
        playWander();
        return;
    }
    const eng::Vec2 delta = prey->getCoordPosition() - hero->getCoordPosition();
    if (!steerTowards(prey->getCoordPosition(), 40.f))
        return;
    // Close enough, but he must face the prey before attacking; the turn takes this frame and the
    // attack waits for a later one.
    if (hero->getDirection() != directionTowards(delta)) {
        m_input.pressKey(arrowTowards(delta));
        return;
    }
    if (m_random.chance(0.01))
        m_input.pressKey(m_random.chance(0.5) ? eng::KeyCode::Z : eng::KeyCode::X);
    else
        m_input.holdKey(eng::KeyCode::A);
}

void RestlessBot::playPickup()
{
    const eng::Vec2 at = m_game->getUserUnit()->getCoordPosition();
    const DropedItemSprite* nearest = nullptr;
    for (const DropedItemSprite* drop : CItemManager::getDropedItemSprites())
        if (!nearest || drop->getPosition().distance(at) < nearest->getPosition().distance(at))
            nearest = drop;
    if (!nearest) {
        playHunt(); // what falls comes from fights
        return;
    }
    // Steering runs every frame, and the tap is timed only once he is within 12 units on both
    // axes.
    if (steerTowards(nearest->getPosition(), 12.f) && isTimeToAct(10, 30))
        tapQuickButton(QuickButton::Pickup);
}

void RestlessBot::playMenu()
{
    // Setting the end to the current frame makes playFrame draw a new activity on the next one.
    if (!m_game->isShowMenu()) {
        if (m_opened)
            m_activityEnds = m_frame; // closed: on to something else
        else if (isTimeToAct(10, 30))
            m_opened = tapQuickButton(QuickButton::MenuButton);
        return;
    }
    m_opened = true;
    // The last half second goes to closing, with a try every 5 to 15 frames. Adding to m_frame
    // avoids subtracting from an unsigned end frame.
    if (m_frame + 30 >= m_activityEnds) {
        if (!isTimeToAct(5, 15))
            return;
        const MenuCategorySprite* close = m_game->getMenuManager()->getTab(CategoryClose);
        if (close && m_random.chance(0.5))
            m_input.tap(middleOnScreen(*close));
        else
            m_input.pressKey(eng::KeyCode::Back);
        return;
    }
    if (!isTimeToAct(8, 40))
        return;
    const std::vector<TapTarget> targets = findTapTargetsOnScreen(*m_game);
    // One weight per target, in the same order, so the picked index fits targets. A tab is half as
    // likely as any other button, which keeps the bot on a page for longer.
    std::vector<int> weights;
    for (const TapTarget& target : targets)
        weights.push_back(target.kind == TapTarget::Kind::Tab ? 2 : 4);
    if (!targets.empty())
        m_input.tap(targets[m_random.pickWeighted(weights)].at);
}

void RestlessBot::playSave()
{
    // m_opened here means that the button has been tapped. After that the activity idles, and
    // answerDialog handles any dialog that follows.
    if (!m_opened && isTimeToAct(10, 30))
        m_opened = tapQuickButton(QuickButton::Save);
}

void RestlessBot::playBack()
{
    if (isTimeToAct(20, 60))
        m_input.pressKey(eng::KeyCode::Back);
}

void RestlessBot::playRandomTaps()
{
    if (!isTimeToAct(5, 30))
        return;
    // Taps anywhere on the screen, whether or not something is drawn there.
    const eng::Size screen = m_game->getWinSize();
    m_input.tap({m_random.between(0.f, screen.width), m_random.between(0.f, screen.height)});
}

void RestlessBot::playBoost()
{
    if (!isTimeToAct(20, 60))
        return;
    const eng::Vec2 at = m_game->getUserUnit()->getCoordPosition();
    auto number = [this](int low, int high) { return std::to_string(m_random.between(low, high)); };
    // Six equally likely boosts; the value 5 falls to default, which spawns a unit up to 128 units
    // (4 times 32) away on each axis.
    switch (m_random.between(0, 5)) {
    case 0: runDev({"classlv", number(1, 70)}); break;
    case 1: runDev({"gold", number(0, 200000)}); break;
    case 2: runDev({"give", number(0, NoItem - 1), number(1, 10)}); break;
    case 3: runDev({"totem", number(0, NoMob - 1), number(1, 30)}); break;
    case 4: runDev({"equiptotem", number(0, NoMonsterSlot - 1), number(0, NoMob - 1)}); break;
    default:
        runDev({"spawn", number(0, NoMob - 1), std::to_string(int(at.x) + 32 * m_random.between(-4, 4)),
                std::to_string(int(at.y) + 32 * m_random.between(-4, 4))});
        break;
    }
}

void RestlessBot::playWarp()
{
    if (m_game->getNowWorldID() != m_startWorld) {
        m_activityEnds = m_frame; // through: on to something else
        return;
    }
    const int wantedType = m_activity->activity == Activity::ChangeAct ? TWarpObject::ACT_WARP : 0;
    const eng::Vec2 at = m_game->getUserUnit()->getCoordPosition();
    const eng::Sprite* found = nullptr;
    // Picks the nearest warp of the wanted type; sprites without user data are skipped.
    for (const eng::Sprite* sprite : m_game->getMapManager().getWarps().getWarpSprites()) {
        const auto* warp = static_cast<const TWarpObject*>(sprite->getUserData());
        if (warp && warp->type == wantedType &&
            (!found || sprite->getPosition().distance(at) < found->getPosition().distance(at)))
            found = sprite;
    }
    if (!found) {
        // The first three tries for an ordinary warp stay in this world, tries 4 to 15 may go to
        // any. A search for the act warp uses any world from the start. After that he stays where
        // he is until the time is up.
        if (isTimeToAct(20, 40) && ++m_tries <= MAX_SEEK_TELEPORTS)
            teleportSomewhere(wantedType == TWarpObject::ACT_WARP || m_tries > 3);
        return;
    }
    const eng::Rect box = found->getBoundingBox();
    const eng::Vec2 goal(box.getMidX(), box.getMidY());
    // Beyond 256 units he is put 64 units to one side of the warp, so that he still enters it on
    // foot. m_tries is shared with the search above, and once it is spent he walks the whole way.
    if (goal.distance(at) > 4 * WALK_THE_REST && m_tries++ <= MAX_SEEK_TELEPORTS) {
        const bool sideways = m_random.chance(0.5);
        const float side = m_random.chance(0.5) ? WALK_THE_REST : -WALK_THE_REST;
        teleport(m_game->getNowWorldID(), goal + (sideways ? eng::Vec2(side, 0) : eng::Vec2(0, side)));
        return;
    }
    if (steerTowards(goal, 8.f)) {
        // On it and nothing happened (a closed warp, a refusal): step off to come back.
        m_input.holdKey(ARROWS[m_random.between(0, 3)]);
        // Once he is outside the reach of 8, steerTowards leaves this key held until the 20 frames
        // are over.
        m_detourEnds = m_frame + 20;
    }
}

void RestlessBot::playMerchant()
{
    // playMenu sets m_opened while the shop is up, which is how the next check knows that it has
    // been closed again.
    if (m_game->isShowMenu()) {
        playMenu();
        return;
    }
    if (m_opened) {
        m_activityEnds = m_frame; // the shop was closed
        return;
    }
    const eng::Vec2 at = m_game->getUserUnit()->getCoordPosition();
    const UnitSprite* merchant = nullptr;
    for (const UnitSprite* unit : m_game->getUnitManager().getAllUnits())
        if (unit->getTag() == NPC_TAG)
            merchant = unit;
    // Each try goes to a random world, since this one has no merchant among its units.
    if (!merchant) {
        if (isTimeToAct(20, 40) && ++m_tries <= MAX_SEEK_TELEPORTS)
            teleportSomewhere(true);
        return;
    }
    const eng::Vec2 goal = merchant->getCoordPosition();
    // Beyond 192 units he is set down 64 to the left or right, which leaves some 28 to walk before
    // the reach of 36.
    if (goal.distance(at) > 3 * WALK_THE_REST && m_tries++ <= MAX_SEEK_TELEPORTS) {
        teleport(m_game->getNowWorldID(), goal + eng::Vec2(m_random.chance(0.5) ? WALK_THE_REST : -WALK_THE_REST, 0));
        return;
    }
    if (!steerTowards(goal, 36.f) || !isTimeToAct(10, 30))
        return;
    const eng::Vec2 delta = goal - at;
    // Turning and talking take separate turns, 10 to 30 frames apart.
    if (m_game->getUserUnit()->getDirection() != directionTowards(delta))
        m_input.pressKey(arrowTowards(delta));
    else
        m_input.pressKey(eng::KeyCode::A); // talking is the attack button facing him
}
