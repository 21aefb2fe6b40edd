#pragma once
#include "core/GameEnums.h"
#include "engine/scene/Sprite.h"

class ICallToScene;

/// The on-screen stick: a finger on it walks the hero in one of four directions, chosen by the
/// finger's angle from the stick's centre, and lifting it stops him. Does not own the scene.
class Joystick : public eng::Sprite {
public:
    /// Null without a scene or when the stick's picture cannot be loaded.
    static Joystick* create(ICallToScene* scene);

    /// The direction of a point in the stick's own space, which is sent to the scene as a move.
    void setDirection(const eng::Vec2& point);
    void setDirection(Direction direction) { m_direction = direction; }
    [[nodiscard]] Direction getDirection() const { return m_direction; }
    void setSelected(bool selected) { m_selected = selected; }
    [[nodiscard]] bool isSelected() const { return m_selected; }

    /// Claims a touch that begins on the stick while the front UI answers touches.
    bool onTouchBegan(const eng::Vec2& location);
    void onTouchMoved(const eng::Vec2& location);
    void onTouchEnded();

private:
    bool initOptions();

    ICallToScene* m_scene = nullptr;
    eng::Vec2 m_centre;
    Direction m_direction = NoDirection;
    bool m_selected = false;
};
