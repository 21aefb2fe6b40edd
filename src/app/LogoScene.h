#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

class HelloWorld;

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
    /// Builds the game scene's next stage, or once it is built gets one more of its textures
    /// ready to draw; stops once all are.
    void readyGameFrame();

    /// The game scene, from when it is started until the cross-fade takes it.
    eng::RefPtr<eng::Scene> m_game;
    /// Its layer, which the scene keeps; null if it could not be made.
    HelloWorld* m_gameLayer = nullptr;
};
