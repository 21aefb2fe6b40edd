#pragma once
#include <SDL.h>

#include <string>

#include "engine/backend/sdl/GamepadInput.h"

/// A pad made with SDL's virtual joystick driver: plugged in on creation, unplugged on
/// destruction, its sticks and buttons set by hand and delivered through SDL's own event queue
/// to a GamepadInput, exactly as a real pad's would be. The joystick subsystem must be running
/// (GamepadInput::start does that).
class VirtualPad {
public:
    explicit VirtualPad(eng::GamepadInput& pads) : m_pads(pads) { plugIn(); }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void plugIn()
    {
        // Six axes and fifteen buttons in SDL's controller order, which SDL maps one to one.
        m_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
        m_joystick = m_index >= 0 ? SDL_JoystickOpen(m_index) : nullptr;
        deliver();
    }
    void unplug()
    {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        SDL_JoystickDetachVirtual(m_index);
        m_joystick = nullptr;
        deliver();
    }
    [[nodiscard]] bool isPlugged() const { return m_joystick != nullptr; }
    [[nodiscard]] std::string guid() const
    {
        char text[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(m_joystick), text, sizeof text);
        return text;
    }

    /// `x`, `y` in −1 … 1, y down.
    void stick(bool right, float x, float y)
    {
        const auto raw = [](float v) { return Sint16(v >= 0 ? v * 32767.f : v * 32768.f); };
        SDL_JoystickSetVirtualAxis(m_joystick, right ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_LEFTX, raw(x));
        SDL_JoystickSetVirtualAxis(m_joystick, right ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_LEFTY, raw(y));
        deliver();
    }
    void button(int index, bool down)
    {
        SDL_JoystickSetVirtualButton(m_joystick, index, down ? SDL_PRESSED : SDL_RELEASED);
        deliver();
    }
    void tap(int index)
    {
        button(index, true);
        button(index, false);
    }

    /// Hands what SDL queued to the pads; other events are dropped.
    void deliver()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            m_pads.handleEvent(event);
    }

private:
    eng::GamepadInput& m_pads;
    int m_index = -1;
    SDL_Joystick* m_joystick = nullptr;
};
