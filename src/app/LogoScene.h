#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

/// The logo shown for one second at start-up, then cross-faded into the game scene.
class LogoScene : public eng::Layer {
  public:
    static eng::Scene* createScene();
    static LogoScene* create();
    bool init() override;

  private:
    /// Gets a few more of the game scene's textures ready to draw; stops once all are.
    void prepareGameFrame();

    /// The game scene, from when it is built until the cross-fade takes it.
    eng::RefPtr<eng::Scene> m_game;
};
