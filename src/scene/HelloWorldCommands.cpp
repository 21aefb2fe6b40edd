/*
 * Runs units as chains of timed ticks and turns buttons and keys into commands for the hero. Input
 * ends in commandToUnit, which enters dispatchCommand; that takes the command, plays one tick and
 * schedules an action whose callback, tickCallback, enters dispatchCommand again with NoCommand,
 * so the chain keeps itself going until the last death tick. An accepted command from outside cuts
 * a living unit's pending tick short and starts its own. The tick number held by the unit decides
 * when a blow lands, a spell is cast or the AI may choose again.
 */
#include "scene/HelloWorld.h"

#include "effects/CEffectDataManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "hud/Joystick.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "units/UnitSprite.h"

// The one place where a unit's command is taken, its tick executed and the next tick timed,
// and the player's controls that feed it.

namespace {
constexpr float HOLD_TICK_SECONDS = 0.5f;
constexpr float DIE_TICK_SECONDS = 0.4f;
// dispatchCommand stops the tags 1 to 4 before it starts a tick, so the tag of a tick that a new
// command may cut into has to lie in that range.
constexpr int TICK_ACTION_HOLD = 1;
constexpr int TICK_ACTION_MOVE = UnitSprite::MOVE_TICK_ACTION_TAG;
constexpr int TICK_ACTION_ATTACK = 3;
// Lies outside the range that dispatchCommand stops, so a pending death tick is not cancelled
// there.
constexpr int TICK_ACTION_DIE = 5;
} // namespace

void HelloWorld::tickCallback(UnitSprite* unit, int actionTag)
{
    // The finishing tick's overshoot starts the next one: ticks keep their length on average
    // instead of each being rounded up to whole frames.
    const auto* finished = dynamic_cast<const eng::ActionInterval*>(unit->getActionByTag(actionTag));
    dispatchCommand(unit, TCommandData(NoCommand, 0), true, finished ? finished->getOvershoot() : 0.0);
}

// --- command dispatch ---------------------------------------------------------------------

void HelloWorld::commandToUnit(UnitSprite* unit, TCommandData data, bool runAi)
{
    // From outside the chain (input, the AI's leash, a warp): the tick it cuts into never
    // completed, so the new one starts fresh.
    dispatchCommand(unit, data, runAi, 0.0);
}

// One pass per tick: take the command, stop the old tick action, start the new one, then let the
// AI choose. The order matters, because a command given by the AI through commandToUnit comes back
// in here and must find this tick's action already running to replace it.
void HelloWorld::dispatchCommand(UnitSprite* unit, TCommandData data, bool runAi, double headStart)
{
    if (!unit)
        return;
    // A dead unit gets through only while its current command is Die, which lets the remaining
    // death ticks run and drops anything else.
    if (!unit->isAlive() && unit->getNowCommandData() != Die)
        return;
    // NoCommand means "carry on" and goes ahead whatever setNextCommandData answers; a real
    // command that is turned down leaves the running tick untouched.
    const bool continuation = data == NoCommand;
    const bool accepted = unit->setNextCommandData(data);
    if (!continuation && !accepted)
        return;

    unit->updateCommand();
    unit->updateImage();
    // Leaves the unit with a single chain: without this, the replaced tick's callback would still
    // fire and drive a second one beside it.
    for (int tag = 1; tag <= 4; ++tag)
        unit->stopActionByTag(tag);

    bool aiRuns = runAi;
    switch (unit->getNowCommandData().command) {
    case Hold:
        runTickAction(unit, HOLD_TICK_SECONDS, TICK_ACTION_HOLD, nullptr, headStart);
        break;
    case Move:
        executeMoveTick(unit, headStart);
        break;
    case Attack:
        // Counted on the first of the four ticks, so one swing adds one; getKeyUptake hands this
        // number out.
        if (unit == m_userUnit && unit->getTick() == 1)
            ++m_heroSwingsBegun;
        executeAttackTick(unit, headStart);
        // The AI waits for the fourth tick, so it cannot break off a swing before the blow has
        // landed. Hold and Move let it choose on each tick.
        aiRuns = runAi && unit->getTick() == 4;
        break;
    case Skill:
        executeSkillTick(unit, headStart);
        aiRuns = runAi && unit->getTick() == 4;
        break;
    case Die:
        executeDieTick(unit, headStart);
        aiRuns = false;
        break;
    case NoCommand:
        break;
    }
    if (aiRuns)
        m_aiManager.run(unit);
}

// Waits for the given time, either in place or gliding to glideTo, then calls tickCallback with
// the same tag. That tag is how tickCallback finds this sequence again to read its overshoot.
// Example: a 0.5 s tick that ends 0.01 s late gives the next one a head start of 0.01, so that one
// has about 0.49 s left to run.
void HelloWorld::runTickAction(UnitSprite* unit, float seconds, int actionTag, const eng::Vec2* glideTo,
                               double headStart)
{
    eng::FiniteTimeAction* wait = glideTo ? static_cast<eng::FiniteTimeAction*>(eng::MoveTo::create(seconds, *glideTo))
                                          : eng::DelayTime::create(seconds);
    eng::Sequence* tick = eng::Sequence::create(
        wait, eng::CallFunc::create([this, unit, actionTag] { tickCallback(unit, actionTag); }));
    tick->setTag(actionTag);
    tick->setHeadStart(headStart);
    unit->runAction(tick);
}

// The coordinate position jumps to the target at once, while the sprite takes the whole tick to
// glide there. Collision is therefore tested before the jump, and the hero's warp test uses the
// ground he has just stepped onto.
void HelloWorld::executeMoveTick(UnitSprite* unit, double headStart)
{
    const eng::Vec2 step = getNextDeltaPositionByDirection(unit->getDirection());
    const eng::Vec2 target = unit->getCoordPosition() + step;
    bool stepped = isMovableToPoint(unit, target, unit->getGroundType());
    if (stepped) {
        unit->setCoordPositionAndAutoSetZOrder(target);
        if (unit == m_userUnit) {
            m_mapManager.loadTmxIfNeed();
            const int warp = m_mapManager.tryToGoWarpIfContainFromRect(unit->getGroundRect());
            if (warp == CTmxManager::WARP_REFUSED) {
                // target - step is the tile he came from, so a refused warp undoes the step.
                unit->setCoordPositionAndAutoSetZOrder(target - step);
                stepped = false;
            } else if (warp == CTmxManager::WARPED) {
                // After a warp the target belongs to the map he left; gliding to it would drag the
                // hero away from his arrival point.
                stepped = false;
            }
        }
    }
    // A blocked unit still gets its tick, just without a glide; otherwise its chain would end at
    // the first wall.
    runTickAction(unit, unit->getMoveDelay(), TICK_ACTION_MOVE, stepped ? &target : nullptr, headStart);
}

// The next tick is scheduled first, then the blow falls as the fourth tick begins. With an attack
// delay of 0.1 s that is about 0.3 s after the swing started. Long-range units send an arrow
// effect and return, so onAttack is called here for short-range blows alone.
void HelloWorld::executeAttackTick(UnitSprite* unit, double headStart)
{
    runTickAction(unit, unit->getAttackDelay(), TICK_ACTION_ATTACK, nullptr, headStart);
    if (unit->getTick() != 4)
        return;
    unit->playSoundOfAttack();
    if (unit == m_userUnit) {
        if (unit->increaseFeverAtkCount())
            castFeverFire();
        updateFeverBar();
    }
    if (unit->isAttackTypeLong()) {
        bool absorbs = true;
        CEffectDataManager::addEffect(unit, unit->getArrowEffectID(), &absorbs);
        return;
    }
    // The hero's blow covers 3 x 3 tiles; the marker shows where it lands.
    if (unit->getShortAttackRange() > 2)
        CEffectDataManager::addEffect(unit, Range3x3, nullptr);
    onAttack(unit, Hit, true);
}

void HelloWorld::castFeverFire()
{
    const EffectID fire = m_userUnit->getFeverFireSkillsAppliedProb();
    const int mp = CEffectDataManager::getRequireMp(fire);
    if (fire == NoEffect || !m_userUnit->isEnoughMp(mp))
        return;
    m_userUnit->decreaseMp(mp);
    CEffectDataManager::addEffect(m_userUnit, fire, nullptr);
}

// Ticks last twice the attack delay: at 0.1 s the effect appears on the fourth tick, about 0.6 s
// after the start. MP is taken on the first tick. The command's value carries the effect to cast.
void HelloWorld::executeSkillTick(UnitSprite* unit, double headStart)
{
    runTickAction(unit, unit->getAttackDelay() * 2.f, TICK_ACTION_ATTACK, nullptr, headStart);
    const auto effect = static_cast<EffectID>(unit->getNowCommandData().value);
    if (unit->getTick() == 1) {
        const TEffectData* data = CEffectDataManager::getEffectData(effect);
        if (data && unit->getMp() >= data->requireMp) {
            unit->decreaseMp(data->requireMp);
            updateMpBarUser();
        }
    }
    // Cast whether or not the MP was there on the first tick.
    if (unit->getTick() == 4)
        CEffectDataManager::addEffect(unit, effect, nullptr);
}

void HelloWorld::executeDieTick(UnitSprite* unit, double headStart)
{
    // Three ticks of 0.4 s are timed, so the fourth begins after about 1.2 s. It schedules
    // nothing, which ends the chain, and moves the body to the depth for dead units.
    if (unit->getTick() < 4) {
        runTickAction(unit, DIE_TICK_SECONDS, TICK_ACTION_DIE, nullptr, headStart);
        return;
    }
    unit->setLocalZOrder(getDieUnitZorder());
}

void HelloWorld::commandToUser(TCommandData data, int direction)
{
    if (!m_userUnit)
        return;
    // The direction counts for Move alone; other commands keep the way he faces, and their callers
    // pass 0.
    if (data == Move)
        m_userUnit->setDirection(static_cast<Direction>(direction));
    commandToUnit(m_userUnit, data, true);
}

// param depends on the command: a direction for Move, an effect for Skill, unused for Attack.
void HelloWorld::onButtonClicked(Command command, int param)
{
    if (!m_userUnit)
        return;
    switch (command) {
    case Move:
        // With the attack button held the joystick just turns him, so the swing in progress is not
        // replaced by a walk.
        if (isAttackButtonHeld())
            m_userUnit->setDirection(static_cast<Direction>(param));
        else
            commandToUser(TCommandData(Move, 0), param);
        break;
    case Attack: {
        // A 30 x 30 box around the next tile. For a hero at (100, 100) and a step of (32, 0) it
        // runs from (116, 84) to (146, 114). If an NPC there answers, no attack is made.
        const eng::Vec2 front = m_userUnit->getPosition() +
                                getNextDeltaPositionByDirection(m_userUnit->getDirection()) - eng::Vec2(16.f, 16.f);
        if (m_mapManager.tryToNpcCommunication(eng::Rect(front.x, front.y, 30.f, 30.f)))
            break;
        commandToUser(TCommandData(Attack, 0), 0);
        break;
    }
    case Skill:
        commandToUser(TCommandData(Skill, param), 0);
        break;
    default:
        break;
    }
}

void HelloWorld::onButtonRelease(Command command)
{
    switch (command) {
    case Attack:
    case Skill:
        // Letting go of attack while the joystick is still held resumes the walk instead of
        // stopping him.
        if (isJoystickHeld())
            commandToUser(TCommandData(Move, 0), NoDirection);
        else
            commandToUser(TCommandData(Hold, 0), 0);
        break;
    case Move:
        if (!isAttackButtonHeld())
            commandToUser(TCommandData(Hold, 0), 0);
        break;
    default:
        break;
    }
}

bool HelloWorld::isAttackButtonHeld() const { return m_attackButton && m_attackButton->isSelected(); }
bool HelloWorld::isJoystickHeld() const { return m_joystick && m_joystick->isSelected(); }

// The help panel is asked first, then the menu focus, and the game gets what neither of them took.
void HelloWorld::onKeyPressed(eng::KeyCode key)
{
    if (m_helpPanel.onKeyPressed(key))
        return;
    // A shown menu or dialog takes the arrows and Tab for its focus; the hero stays where he is.
    if (m_menuFocus.onKeyPressed(key))
        return;
    auto walk = [this](Direction direction) {
        if (!m_userUnit)
            return;
        m_userUnit->setDirection(direction);
        commandToUnit(m_userUnit, TCommandData(Move, 0), true);
    };
    switch (key) {
    case eng::KeyCode::Left: walk(West); break;
    case eng::KeyCode::Right: walk(East); break;
    case eng::KeyCode::Up: walk(North); break;
    case eng::KeyCode::Down: walk(South); break;
    case eng::KeyCode::A: onButtonClicked(Attack, 0); break;
    case eng::KeyCode::Z:
        if (m_sub1SkillButton)
            m_sub1SkillButton->useSkill();
        break;
    case eng::KeyCode::X:
        if (m_sub2SkillButton)
            m_sub2SkillButton->useSkill();
        break;
    default:
        // A dialog's dark sheet keeps fingers off the controls under it; their keys likewise.
        if (QuickButton* button = getQuickButtonForKey(key); button && !CPopupManager::isShowPopup())
            button->press();
        break;
    }
}

void HelloWorld::onKeyReleased(eng::KeyCode key)
{
    if (m_helpPanel.onKeyReleased(key))
        return;
    switch (key) {
    case eng::KeyCode::Left:
    case eng::KeyCode::Right:
    case eng::KeyCode::Up:
    case eng::KeyCode::Down:
    case eng::KeyCode::A:
    case eng::KeyCode::Z:
    case eng::KeyCode::X:
    case eng::KeyCode::S:
        // m_userUnit may be null here; dispatchCommand returns on a null unit.
        commandToUnit(m_userUnit, TCommandData(Hold, 0), true);
        break;
    case eng::KeyCode::Enter:
    case eng::KeyCode::Space:
        // A focused control is pressed first; without one, the key goes to the popup's first
        // button.
        if (!m_menuFocus.pressFocused())
            CPopupManager::pressButton(CPopupManager::FIRST_BUTTON_TAG);
        break;
    case eng::KeyCode::Back:
        // Back closes one layer at a time, popup before menu, and asks about quitting when neither
        // is open.
        if (CPopupManager::isShowPopup())
            CPopupManager::hideFromExternal();
        else if (isShowMenu())
            hideMenu();
        else
            CPopupManager::showIsQuitGame();
        break;
    default:
        // Unlike the press, the release is not held back by a popup, so a button pressed before
        // one opened does not stay down.
        if (QuickButton* button = getQuickButtonForKey(key))
            button->release();
        break;
    }
}

// Gives null for a key without a button and for a button that was not created, so callers test the
// result.
QuickButton* HelloWorld::getQuickButtonForKey(eng::KeyCode key) const
{
    switch (key) {
    case eng::KeyCode::C: return m_pickupButton;
    case eng::KeyCode::F: return m_feverButton;
    case eng::KeyCode::M: return m_menuButton;
    case eng::KeyCode::F5: return m_saveButton;
    default: return nullptr;
    }
}

std::optional<eng::KeyUptake> HelloWorld::getKeyUptake(eng::KeyCode key) const
{
    if (key != eng::KeyCode::A || !m_userUnit)
        return std::nullopt;
    // A queued attack stays the next command once taken; the swing count tells the two apart.
    return eng::KeyUptake{m_heroSwingsBegun, m_userUnit->isAlive() && m_userUnit->getNextCommandData() == Attack};
}

