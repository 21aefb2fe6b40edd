#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace eng {

/// Draws the keyboard focus: a bright frame with a dark outer edge around the node `target`
/// names each frame, so it follows the control wherever it moves. Draws nothing while `target`
/// gives null. Place it above everything it may frame; it does not own the target.
class FocusMark : public Node {
  public:
    static constexpr float FRAME_WIDTH = 2.f;
    static constexpr float EDGE_WIDTH = 1.f;
    static inline const Color4B FRAME_COLOR{255, 214, 0, 255};
    static inline const Color4B EDGE_COLOR{20, 20, 20, 255};

    static FocusMark* create(std::function<const Node*()> target);
    bool init(std::function<const Node*()> target);
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override;

  private:
    /// A frame of `width` around `box`, drawn as four bands.
    static void drawFrame(Renderer& renderer, const AffineTransform& transform, const Rect& box, float width,
                          const Color4B& color);

    std::function<const Node*()> m_target;
};

} // namespace eng
