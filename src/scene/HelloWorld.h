#pragma once
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

/// The game scene's layer (tag 10101 under its scene).
/// For now a plain white field with the title; the world, units, HUD and menu join it later.
class HelloWorld : public eng::LayerColor {
public:
    static constexpr int LAYER_TAG = 10101;

    static eng::Scene* createScene();
    static HelloWorld* create();
    bool init() override;

    void showAdmob();
    void hideAdmob();
    void onPauseAndroid();
    /// Coming back from the background opens the menu, so the game waits paused.
    void onResumeAndroid();

    [[nodiscard]] bool isShowMenu() const { return m_menuShown; }
    /// Opening the menu pauses the world and shows the banner; closing undoes both.
    void showMenu();
    void hideMenu();
    void pauseWorld();
    void resumeWorld();

private:
    bool m_menuShown = false;
};
