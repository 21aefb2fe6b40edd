#pragma once
#include <cstddef>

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
    /// Builds the game scene's next stage; stops once it is built.
    void buildGameFrame();
    /// Gets one more of the built game scene's map chunks or textures ready to draw; stops once
    /// all are.
    void prepareGameFrame();

    /// The game scene, from when it is started until the cross-fade takes it.
    eng::RefPtr<eng::Scene> m_game;
    /// Its layer, which the scene keeps; null if it could not be made.
    HelloWorld* m_gameLayer = nullptr;
    /// How many of its map chunks have been made ready to draw on their own.
    size_t m_preparedChunks = 0;
};
