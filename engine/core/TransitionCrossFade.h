#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {

/// Cross-fades from the scene running when it is created to `incoming`; run it with
/// `Director::replaceScene`. While it runs it is the running scene: both scenes are drawn
/// (the old one fading out under the new one fading in), neither is on stage, so neither
/// gets input, actions or schedules. When `duration` has passed it replaces itself with
/// `incoming`, which only then enters the stage. Holds both scenes.
class TransitionCrossFade : public Scene {
public:
    static TransitionCrossFade* create(float duration, Scene* incoming);
    bool init(double duration, Scene* incoming);
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

private:
    RefPtr<Scene> m_outgoing;
    RefPtr<Scene> m_incoming;
    double m_duration = 0.0;
    double m_elapsed = 0.0;
};

} // namespace eng
