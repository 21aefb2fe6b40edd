/*
 * Turns SDL mouse, finger and keyboard events into touches in design coordinates and game key
 * events for the event dispatcher. Pointer input is scaled to output pixels, mapped through the
 * viewport and tracked per source from press to release; other sources enter through touchAt,
 * pressKey and releaseKey. Key changes pass through m_heldKeys, and the events it yields go to
 * dispatch, which may hold a release back while the game is still waiting to take the press.
 * update must therefore run regularly, as SdlHost does after a Director step, to send releases
 * that have become due. cancelAll ends everything at once, held releases included.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL_touch.h>

#include <algorithm>

#include "engine/input/EventDispatcher.h"

namespace eng {

// True means the event's type belongs to input, even when the event itself was ignored, such as a
// right click.
bool SdlInput::handleEvent(const SDL_Event& event, const Geometry& geometry)
{
    // Mouse positions come in window units, which differ from output pixels on a high-density
    // display: a 1280-wide window with a 2560-wide output doubles x. A zero-sized window falls
    // back to a factor of 1 instead of dividing by zero.
    const float mouseScaleX = geometry.windowSize.width > 0 ? geometry.outputSize.width / geometry.windowSize.width : 1.f;
    const float mouseScaleY = geometry.windowSize.height > 0 ? geometry.outputSize.height / geometry.windowSize.height : 1.f;
    const auto mousePoint = [&](int x, int y) { return Vec2(float(x) * mouseScaleX, float(y) * mouseScaleY); };
    // SDL gives finger positions as fractions of the window, so 0.5 on a 1920-wide output is 960.
    const auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
        return Vec2(f.x * geometry.outputSize.width, f.y * geometry.outputSize.height);
    };

    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports fingers as a mouse; those arrive below as fingers.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        onPointer({TouchKind::Mouse, 0}, event.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended,
                  mousePoint(event.button.x, event.button.y), geometry.viewport);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
            onPointer({TouchKind::Mouse, 0}, Phase::Moved, mousePoint(event.motion.x, event.motion.y), geometry.viewport);
        return true;
    case SDL_FINGERDOWN:
        onPointer({TouchKind::Finger, event.tfinger.fingerId}, Phase::Began, fingerPoint(event.tfinger), geometry.viewport);
        return true;
    case SDL_FINGERMOTION:
        onPointer({TouchKind::Finger, event.tfinger.fingerId}, Phase::Moved, fingerPoint(event.tfinger), geometry.viewport);
        return true;
    case SDL_FINGERUP:
        onPointer({TouchKind::Finger, event.tfinger.fingerId}, Phase::Ended, fingerPoint(event.tfinger), geometry.viewport);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        onKey(event.key);
        return true;
    default:
        return false;
    }
}

// The smallest positive id not in use; 0 is kept for the mouse. With 1 and 3 down, the next touch
// gets 2.
int SdlInput::freeFingerId() const
{
    for (int id = 1;; ++id) {
        bool taken = false;
        for (const auto& [source, touch] : m_touches)
            taken = taken || touch.id == id;
        if (!taken)
            return id;
    }
}

void SdlInput::onPointer(TouchSource source, Phase phase, const Vec2& outputPoint, const Viewport& viewport)
{
    onDesignPoint(source, phase, windowToDesign(outputPoint, viewport), &viewport);
}

// The point is already in design coordinates, so no viewport is passed and the bounds check is
// skipped.
void SdlInput::touchAt(HeldKeys::Source source, Phase phase, const Vec2& designPoint)
{
    onDesignPoint({TouchKind::Other, source}, phase, designPoint, nullptr);
}

// A touch must begin inside the viewport, but once begun it is followed outside it. A second Began
// from a source already down is dropped, as are moves and ends with no beginning.
void SdlInput::onDesignPoint(TouchSource source, Phase phase, const Vec2& location, const Viewport* viewport)
{
    auto it = m_touches.find(source);
    if (phase == Phase::Began) {
        if (it != m_touches.end() || (viewport && (viewport->isEmpty() || !viewport->showsDesignPoint(location))))
            return;
        const int id = source.first == TouchKind::Mouse ? 0 : freeFingerId();
        m_touches[source] = ActiveTouch{id, location, location};
        m_dispatcher.dispatchTouchBegan(Touch(id, location));
        return;
    }
    if (it == m_touches.end())
        return;
    ActiveTouch& active = it->second;
    // Built before `last` is overwritten, so that the touch carries the previous point as well as
    // the new one.
    const Touch touch(active.id, location, active.last, active.start);
    active.last = location;
    if (phase == Phase::Moved) {
        m_dispatcher.dispatchTouchMoved(touch);
    } else {
        // Erasing invalidates `active`, but `touch` holds its own values; the handler already sees
        // the source as up.
        m_touches.erase(it);
        m_dispatcher.dispatchTouchEnded(touch);
    }
}

void SdlInput::onKey(const SDL_KeyboardEvent& key)
{
    if (key.repeat)
        return;
    if (key.type == SDL_KEYDOWN) {
        const auto code = m_keyBindings.getKey(key.keysym.sym, key.keysym.mod);
        if (!code)
            return;
        // Remembered by SDL key, so the release gives back this same game key even if modifiers or
        // bindings change in between.
        m_keyboardKeysDown[key.keysym.sym] = *code;
        pressKey(*code, KEYBOARD);
        return;
    }
    // The game key the press gave: Shift may have been let go first (Shift+Tab).
    const auto down = m_keyboardKeysDown.find(key.keysym.sym);
    if (down == m_keyboardKeysDown.end())
        return;
    const KeyCode code = down->second;
    m_keyboardKeysDown.erase(down);
    releaseKey(code, KEYBOARD);
}

void SdlInput::dispatch(const std::vector<KeyEvent>& events)
{
    for (const KeyEvent& event : events) {
        if (!event.pressed) {
            if (mayRelease(event.key)) {
                m_takenBeforePress.erase(event.key);
                m_dispatcher.dispatchKeyReleased(event.key);
            } else {
                // The game has not taken the press yet; update tries this release again later.
                m_heldReleases.push_back(event.key);
            }
            continue;
        }
        const auto held = std::find(m_heldReleases.begin(), m_heldReleases.end(), event.key);
        if (held != m_heldReleases.end()) {
            // Down again before its release went: to the game the key simply stayed down.
            m_heldReleases.erase(held);
            continue;
        }
        // Read before the press goes in, which may start acting on it at once.
        if (const auto uptake = m_dispatcher.getKeyUptake(event.key))
            m_takenBeforePress[event.key] = uptake->taken;
        else
            m_takenBeforePress.erase(event.key);
        m_dispatcher.dispatchKeyPressed(event.key);
    }
}

// A release waits only while the dispatcher reports the key as waiting and `taken` is unchanged
// since just before the press. Without a recorded value or a current uptake it goes at once.
bool SdlInput::mayRelease(KeyCode key) const
{
    const auto before = m_takenBeforePress.find(key);
    if (before == m_takenBeforePress.end())
        return true;
    const auto uptake = m_dispatcher.getKeyUptake(key);
    return !uptake || !uptake->waiting || uptake->taken != before->second;
}

void SdlInput::sendHeldReleases(bool all)
{
    // A release may open a dialog or end the scene; work from a copy.
    const std::vector<KeyCode> held = m_heldReleases;
    for (KeyCode key : held) {
        if (!all && !mayRelease(key))
            continue;
        // Looked up again because a handler run earlier in this loop may have changed the list.
        const auto it = std::find(m_heldReleases.begin(), m_heldReleases.end(), key);
        if (it == m_heldReleases.end())
            continue;
        m_heldReleases.erase(it);
        m_takenBeforePress.erase(key);
        m_dispatcher.dispatchKeyReleased(key);
    }
}

void SdlInput::update() { sendHeldReleases(false); }

void SdlInput::setKeyBindings(KeyBindings bindings)
{
    m_keyBindings = std::move(bindings);
    m_dispatcher.setKeyLegend(m_keyBindings.getLegend());
}

void SdlInput::pressKey(KeyCode key, HeldKeys::Source source) { dispatch(m_heldKeys.press(key, source)); }

void SdlInput::releaseKey(KeyCode key, HeldKeys::Source source) { dispatch(m_heldKeys.release(key, source)); }

// Lets go of the source's keys, then cancels the touch it made through touchAt, if there is one.
void SdlInput::releaseSource(HeldKeys::Source source)
{
    dispatch(m_heldKeys.releaseSource(source));
    const auto it = m_touches.find({TouchKind::Other, source});
    if (it == m_touches.end())
        return;
    const ActiveTouch active = it->second;
    m_touches.erase(it);
    m_dispatcher.dispatchTouchCancelled(Touch(active.id, active.last, active.last, active.start));
}

void SdlInput::cancelAll()
{
    // Handlers run over a local map, so they may change m_touches meanwhile; the clear makes the
    // moved-from map surely empty.
    const auto touches = std::move(m_touches);
    m_touches.clear();
    for (const auto& [source, active] : touches)
        m_dispatcher.dispatchTouchCancelled(Touch(active.id, active.last, active.last, active.start));
    m_keyboardKeysDown.clear();
    dispatch(m_heldKeys.releaseAll());
    // Must come last: releaseAll's events may just have been held back by dispatch, and this sends
    // them without waiting.
    sendHeldReleases(true);
}

} // namespace eng
