#pragma once
#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Label;
}

/// A one-line text on a coloured box that sizes itself to the text, plus a margin all round.
/// Its opacity cascades to the text, so fading the box fades both. Owns its label.
class LabelWithBackLayer : public eng::LayerColor {
public:
    static constexpr int margin = 2;

    static LabelWithBackLayer* create(const eng::Color4B& color);
    bool initOptions();

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const;
    /// Puts the box's top-left corner at height `position.y` on the left edge.
    void setTitlePosition(const eng::Vec2& position);
    void setFontSize(int size);
    void setFontColor(const eng::Color3B& color);
    [[nodiscard]] eng::Label* getLabel() const { return m_label; }

private:
    void setLabelPositionToCenter();

    eng::Label* m_label = nullptr;
};
