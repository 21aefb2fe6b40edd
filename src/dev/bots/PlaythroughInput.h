#pragma once
#include "core/GameEnums.h"
#include "engine/base/Types.h"

namespace eng {
class Node;
}

/// The bot's hands: arrow keys for walking, fingers on the HUD and the menus. Remembers what it
/// holds so that each change sends exactly the press and release a player's would.
class PlaythroughInput {
public:
    /// Where the attack button is; set once the HUD exists.
    void setAttackButton(const eng::Node& button);
    /// Walks in `direction` (NoDirection: stops walking). Releases the attack button first.
    void walk(Direction direction);
    /// Holds the attack button down (or lifts it); walking stops first.
    void holdAttack(bool hold);
    /// Turns the hero while the attack button is held: a short touch of the joystick's edge.
    void turnWhileAttacking(Direction direction, const eng::Node& joystick);
    /// A touch that begins and ends on the middle of `node` (a button, a thumbnail, a tab).
    void tap(const eng::Node& node);
    /// A touch at a screen point.
    void tapAt(const eng::Vec2& point);
    /// Holds a finger on `node` (the pickup button) or lifts it.
    void holdOn(const eng::Node* node);
    /// The device's Back key, pressed and released.
    void back();
    /// Lets go of every key and finger.
    void releaseAll();

    [[nodiscard]] bool isAttacking() const { return m_attacking; }
    [[nodiscard]] static eng::Vec2 middleOf(const eng::Node& node);

private:
    Direction m_walking = NoDirection;
    bool m_attacking = false;
    eng::Vec2 m_attackPoint;
    const eng::Node* m_heldNode = nullptr;
    eng::Vec2 m_heldPoint;
};
