/*
 * Sends key and touch events to the Director's dispatcher and tracks what is held, so that each
 * press is paired with one release. A touch keeps its id from beginning to end, and the id
 * advances only when it ends.
 */
#include "dev/bots/BotInput.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace {
eng::EventDispatcher& events() { return *eng::Director::getInstance()->getEventDispatcher(); }
} // namespace

void BotInput::holdKey(eng::KeyCode key)
{
    if (m_heldKey == key)
        return;
    releaseKey();
    events().dispatchKeyPressed(key);
    m_heldKey = key;
}

void BotInput::releaseKey()
{
    if (!m_heldKey)
        return;
    // Copied and cleared before dispatching, so a handler that calls back in finds no key held.
    const eng::KeyCode key = *m_heldKey;
    m_heldKey.reset();
    events().dispatchKeyReleased(key);
}

void BotInput::pressKey(eng::KeyCode key)
{
    // The release below also ends a hold of this key; a different held key stays down.
    if (m_heldKey == key)
        m_heldKey.reset();
    events().dispatchKeyPressed(key);
    events().dispatchKeyReleased(key);
}

void BotInput::tap(const eng::Vec2& at)
{
    // A held finger is using the next id, so it must end before the tap takes one.
    liftTouch();
    const eng::Touch touch(m_nextTouchId++, at);
    events().dispatchTouchBegan(touch);
    events().dispatchTouchEnded(touch);
}

void BotInput::touchAt(const eng::Vec2& at)
{
    if (m_touchAt) {
        const eng::Vec2 from = *m_touchAt;
        m_touchAt = at;
        events().dispatchTouchMoved(eng::Touch(m_nextTouchId, at, from, m_touchStart));
        return;
    }
    m_touchAt = at;
    m_touchStart = at;
    events().dispatchTouchBegan(eng::Touch(m_nextTouchId, at));
}

void BotInput::liftTouch()
{
    if (!m_touchAt)
        return;
    const eng::Vec2 at = *m_touchAt;
    m_touchAt.reset();
    events().dispatchTouchEnded(eng::Touch(m_nextTouchId++, at, at, m_touchStart));
}

void BotInput::releaseAll()
{
    releaseKey();
    liftTouch();
}
