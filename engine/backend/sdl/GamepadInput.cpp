/*
 * Turns game controller events into key presses and touches on SdlInput. handleEvent() opens and
 * closes pads and routes buttons and axes through GamepadMapping, which picks the key, tap or
 * pointer action. The right sticks are only stored as they move; update() applies them to one
 * shared pointer each frame. Each pad works under its own range of source numbers, so everything
 * it holds can be released when it goes. start() has to bring up the SDL subsystem before pads can
 * be opened.
 */
#include "engine/backend/sdl/GamepadInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

// Each pad holds keys and touches under sources of its own, apart from the keyboard's (0).
constexpr int64_t SOURCES_PER_PAD = 16;
constexpr int64_t BUTTON_KEYS = 0;
constexpr int64_t STICK_KEYS = 1;
constexpr int64_t POINTER_TOUCH = 2;
// Taps use 4 plus the PadTarget value, which must stay below 12 to keep within the pad's 16
// sources.
constexpr int64_t FIRST_TAP_TOUCH = 4;
// releasePad() lifts taps by walking this list, so a target missing here would keep its finger
// down after an unplug.
constexpr PadTarget TARGETS[] = {PadTarget::Menu, PadTarget::Fever, PadTarget::Pickup};

int64_t tapSource(int64_t padSource, PadTarget target) { return padSource + FIRST_TAP_TOUCH + int64_t(target); }

} // namespace

GamepadInput::GamepadInput(SdlInput& input, Size designSize)
    : m_input(input), m_designSize(designSize), m_pointer(designSize.width / 2, designSize.height / 2)
{
}

// Controllers are closed before their subsystem shuts down. SDL counts subsystem starts, so the
// quit is made only to match a start() that succeeded.
GamepadInput::~GamepadInput()
{
    for (auto& [id, pad] : m_pads)
        SDL_GameControllerClose(pad.controller);
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadInput::start()
{
    // SDL reads SDL_GAMECONTROLLERCONFIG (and SDL_GAMECONTROLLERCONFIG_FILE) as it starts here.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("pads: game controllers cannot be used: ") + SDL_GetError());
        return false;
    }
    m_started = true;
    return true;
}

bool GamepadInput::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    // In an added event `which` is a device index, while in the other controller events it is an
    // instance id, the key of m_pads.
    case SDL_CONTROLLERDEVICEADDED: onAdded(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: onRemoved(event.cdevice.which); return true;
    case SDL_CONTROLLERAXISMOTION:
        if (auto it = m_pads.find(event.caxis.which); it != m_pads.end())
            onAxis(it->second, event.caxis.axis, event.caxis.value);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons numbered after the d-pad and pads not in m_pads are ignored, yet the event still
        // counts as handled.
        if (auto it = m_pads.find(event.cbutton.which); it != m_pads.end() && event.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
            onButton(it->second, GamepadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default:
        return false;
    }
}

void GamepadInput::onAdded(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning(std::string("pads: cannot open pad ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (m_pads.count(id)) {
        // SDL announces a pad that was plugged in before start-up twice; one handle is enough.
        SDL_GameControllerClose(controller);
        return;
    }
    Pad& pad = m_pads[id];
    pad.controller = controller;
    pad.id = id;
    // Instance id 0 gives base 16 and id 1 gives 32, so no pad's range reaches down to source 0.
    pad.source = (int64_t(id) + 1) * SOURCES_PER_PAD;
    const char* name = SDL_GameControllerName(controller);
    Log::info(std::string("pads: '") + (name ? name : "unnamed pad") + "' plugged in");
}

void GamepadInput::onRemoved(int32_t instanceId)
{
    const auto it = m_pads.find(instanceId);
    if (it == m_pads.end())
        return;
    // Must come before the erase, while the pad's source is still known; otherwise its keys and
    // fingers would stay down.
    releasePad(it->second);
    SDL_GameControllerClose(it->second.controller);
    m_pads.erase(it);
    Log::info("pads: a pad was unplugged");
}

// Lifts whatever the pad may hold and forgets it. A button still physically down then does nothing
// when let go, because onButton() finds no entry for it.
void GamepadInput::releasePad(Pad& pad)
{
    for (int64_t part : {BUTTON_KEYS, STICK_KEYS, POINTER_TOUCH})
        m_input.releaseSource(pad.source + part);
    for (PadTarget target : TARGETS)
        m_input.releaseSource(tapSource(pad.source, target));
    pad.downButtons.clear();
    pad.stickArrow.reset();
    if (m_pointerTouchPad == pad.id)
        m_pointerTouchPad.reset();
}

void GamepadInput::releaseAll()
{
    for (auto& [id, pad] : m_pads)
        releasePad(pad);
}

void GamepadInput::onAxis(Pad& pad, int axis, int16_t value)
{
    if (axis < 0 || axis > SDL_CONTROLLER_AXIS_RIGHTY)
        return; // the triggers do nothing
    pad.axes[axis] = GamepadMapping::axisValue(value);
    if (axis > SDL_CONTROLLER_AXIS_LEFTY)
        return; // the right stick is read each frame by update()
    const auto arrow = GamepadMapping::stickArrow(pad.axes[0], pad.axes[1], pad.stickArrow);
    // A stick sends many motion events for one direction; only a change of arrow touches the keys.
    if (arrow == pad.stickArrow)
        return;
    const auto previous = pad.stickArrow;
    pad.stickArrow = arrow;
    // The new direction first, so letting go of the old one never leaves the hero standing.
    if (arrow)
        m_input.pressKey(*arrow, pad.source + STICK_KEYS);
    if (previous)
        m_input.releaseKey(*previous, pad.source + STICK_KEYS);
}

void GamepadInput::onButton(Pad& pad, GamepadButton button, bool down)
{
    const int index = int(button);
    if (down) {
        // A repeated press would overwrite the stored action, and with it the record of what to
        // release.
        if (pad.downButtons.count(index))
            return;
        // The action is chosen at the press and kept. If pointer mode ends while the button is
        // down, the release still ends the touch it began instead of releasing a key that was
        // never pressed.
        const PadAction action = GamepadMapping::actionFor(button, isPointerMode());
        pad.downButtons[index] = action;
        perform(pad, action, true);
        return;
    }
    const auto it = pad.downButtons.find(index);
    if (it == pad.downButtons.end())
        return;
    // Copied, because the erase destroys the stored action before perform() uses it.
    const PadAction action = it->second;
    pad.downButtons.erase(it);
    perform(pad, action, false);
}

void GamepadInput::perform(Pad& pad, const PadAction& action, bool down)
{
    const SdlInput::Phase phase = down ? SdlInput::Phase::Began : SdlInput::Phase::Ended;
    switch (action.kind) {
    case PadAction::Kind::None: return;
    case PadAction::Kind::Key:
        if (down)
            m_input.pressKey(action.key, pad.source + BUTTON_KEYS);
        else
            m_input.releaseKey(action.key, pad.source + BUTTON_KEYS);
        return;
    case PadAction::Kind::Tap: {
        const auto point = hooks.targetPoint ? hooks.targetPoint(action.target) : std::nullopt;
        // A release ends the finger where it went down; a press needs the control to be there.
        if (point || !down)
            m_input.touchAt(tapSource(pad.source, action.target), phase, point.value_or(Vec2()));
        return;
    }
    case PadAction::Kind::Pointer:
        m_input.touchAt(pad.source + POINTER_TOUCH, phase, m_pointer);
        // Remembers whose touch update() has to drag along; a later press from another pad takes
        // over.
        m_pointerTouchPad = down ? std::optional<int32_t>(pad.id) : std::nullopt;
        return;
    }
}

// An unset hook counts as not being in pointer mode.
bool GamepadInput::isPointerMode() const { return hooks.isPointerMode && hooks.isPointerMode(); }

bool GamepadInput::isPointerShown() const { return !m_pads.empty() && isPointerMode(); }

bool GamepadInput::isPointerMoving() const
{
    if (!isPointerShown())
        return false;
    for (const auto& [id, pad] : m_pads)
        if (GamepadMapping::isPushed(pad.axes[2], pad.axes[3]))
            return true;
    return false;
}

void GamepadInput::update(double seconds)
{
    if (!isPointerShown())
        return;
    const Vec2 before = m_pointer;
    // The pads share one pointer, so each right stick moves it on from where the previous pad left
    // it.
    for (const auto& [id, pad] : m_pads)
        m_pointer = GamepadMapping::movePointer(m_pointer, pad.axes[2], pad.axes[3], float(seconds), m_designSize);
    // end() stands for no pad holding the pointer touch, in which case the pointer moves without
    // sending anything.
    const auto holder = m_pointerTouchPad ? m_pads.find(*m_pointerTouchPad) : m_pads.end();
    if (holder != m_pads.end() && !(m_pointer == before))
        m_input.touchAt(holder->second.source + POINTER_TOUCH, SdlInput::Phase::Moved, m_pointer);
}

void GamepadInput::drawPointer(SDL_Renderer* renderer, const Viewport& viewport) const
{
    if (!isPointerShown() || viewport.isEmpty())
        return;
    // An arrow whose tip is the point touched: a black outline under a white body.
    const Vec2 tip = viewport.designToOutput(m_pointer);
    // Kept at 1 or more, so the arrow stays at least 16 output pixels tall when the view is scaled
    // down.
    const float unit = std::max(1.f, viewport.scaleY);
    const auto arrow = [&](float size, float inset, SDL_Color colour) {
        const SDL_FPoint a{tip.x + inset, tip.y + inset * 2.f};
        const SDL_FPoint b{tip.x + inset, tip.y + size * unit - inset};
        const SDL_FPoint c{tip.x + size * unit * 0.7f - inset * 1.5f, tip.y + size * unit * 0.7f - inset * 0.5f};
        const SDL_Vertex vertices[3] = {{a, colour, {0, 0}}, {b, colour, {0, 0}}, {c, colour, {0, 0}}};
        SDL_RenderGeometry(renderer, nullptr, vertices, 3, nullptr, 0);
    };
    // The black triangle goes first, so the smaller white one leaves it showing as an edge. With
    // unit 1, the white corners lie at (1.5, 3), (1.5, 14.5) and (8.95, 10.45) from the tip.
    arrow(16.f, 0.f, SDL_Color{0, 0, 0, 255});
    arrow(16.f, 1.5f * unit, SDL_Color{255, 255, 255, 255});
}

} // namespace eng
