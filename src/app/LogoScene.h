#pragma once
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
};
