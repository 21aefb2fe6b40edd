/*
 * Plays the game through its own event dispatcher, sending the key and touch events a player's
 * hands would cause. Walking holds an arrow key and attacking holds a touch, and starting one
 * releases the other. The members remember what is currently held, so repeated requests send
 * nothing new and each press gets its matching release.
 */
#include "dev/bots/PlaythroughInput.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace {

// Finger ids: one for the attack button, one for every other touch, so a turn of the joystick
// can come while the attack button stays held.
constexpr int ATTACK_FINGER = 1;
constexpr int TAP_FINGER = 2;
// A separate finger lets a held node stay pressed while taps come and go.
constexpr int HOLD_FINGER = 3;
/// How far from the joystick's centre a turning touch lands, design pixels.
constexpr float STICK_REACH = 30.f;

eng::EventDispatcher& events() { return *eng::Director::getInstance()->getEventDispatcher(); }

// NoDirection would fall through to Up, so walk tests for it before calling.
eng::KeyCode arrowOf(Direction direction)
{
    switch (direction) {
    case West: return eng::KeyCode::Left;
    case East: return eng::KeyCode::Right;
    case South: return eng::KeyCode::Down;
    default: return eng::KeyCode::Up;
    }
}

// Y grows upwards here, so South is the negative offset.
eng::Vec2 stickOffsetOf(Direction direction)
{
    switch (direction) {
    case West: return {-STICK_REACH, 0.f};
    case East: return {STICK_REACH, 0.f};
    case South: return {0.f, -STICK_REACH};
    default: return {0.f, STICK_REACH};
    }
}

} // namespace

eng::Vec2 PlaythroughInput::middleOf(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    return node.convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

void PlaythroughInput::walk(Direction direction)
{
    if (direction == m_walking)
        return;
    // Must come before the new key press, as walking and attacking exclude each other.
    holdAttack(false);
    if (m_walking != NoDirection)
        events().dispatchKeyReleased(arrowOf(m_walking));
    m_walking = direction;
    if (direction != NoDirection)
        events().dispatchKeyPressed(arrowOf(direction));
}

void PlaythroughInput::holdAttack(bool hold)
{
    if (hold == m_attacking)
        return;
    if (hold) {
        // walk calls back into holdAttack(false), which returns at once because m_attacking is
        // still false here. Setting the flag earlier would send a release before the press.
        walk(NoDirection);
        events().dispatchTouchBegan(eng::Touch(ATTACK_FINGER, m_attackPoint));
    } else {
        events().dispatchTouchEnded(eng::Touch(ATTACK_FINGER, m_attackPoint));
    }
    m_attacking = hold;
}

void PlaythroughInput::setAttackButton(const eng::Node& button) { m_attackPoint = middleOf(button); }

// Goes through the joystick because walk would let go of the attack button.
void PlaythroughInput::turnWhileAttacking(Direction direction, const eng::Node& joystick)
{
    const eng::Vec2 at = middleOf(joystick) + stickOffsetOf(direction);
    events().dispatchTouchBegan(eng::Touch(TAP_FINGER, at));
    events().dispatchTouchEnded(eng::Touch(TAP_FINGER, at));
}

void PlaythroughInput::tap(const eng::Node& node) { tapAt(middleOf(node)); }

void PlaythroughInput::tapAt(const eng::Vec2& point)
{
    events().dispatchTouchBegan(eng::Touch(TAP_FINGER, point));
    events().dispatchTouchEnded(eng::Touch(TAP_FINGER, point));
}

void PlaythroughInput::holdOn(const eng::Node* node)
{
    if (node == m_heldNode)
        return;
    // The release uses the stored point, so it lands where the press did and the old node is not
    // read again.
    if (m_heldNode)
        events().dispatchTouchEnded(eng::Touch(HOLD_FINGER, m_heldPoint));
    m_heldNode = node;
    if (node) {
        m_heldPoint = middleOf(*node);
        events().dispatchTouchBegan(eng::Touch(HOLD_FINGER, m_heldPoint));
    }
}

void PlaythroughInput::back()
{
    events().dispatchKeyPressed(eng::KeyCode::Back);
    events().dispatchKeyReleased(eng::KeyCode::Back);
}

void PlaythroughInput::releaseAll()
{
    walk(NoDirection);
    // Still needed after walk, which returns early when the hero is not walking and then leaves
    // the attack held.
    holdAttack(false);
    holdOn(nullptr);
}
