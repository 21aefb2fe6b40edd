#pragma once

class ICallToScene;
class UnitSprite;

/// Chooses the next command of monsters and pets after each of their ticks.
/// Until the monster AI lands it leaves every unit to the command it already has.
class CAiManager {
public:
    void init(ICallToScene* scene) { m_scene = scene; }
    /// Called by the scene after a unit's tick; may command the unit through the scene.
    void run(UnitSprite* unit);

private:
    ICallToScene* m_scene = nullptr;
};
