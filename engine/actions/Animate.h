#pragma once
#include <optional>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"

namespace eng {

/// Plays an Animation on the target through `Node::setTextureRectForAnimation`: frame i shows
/// from i × delay on. Holds the animation (retained).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    [[nodiscard]] Animate* clone() const override;

private:
    RefPtr<Animation> m_animation;
    std::optional<Rect> m_originalFrame;
    size_t m_shownFrame = 0;
    bool m_anyShown = false;
};

} // namespace eng
