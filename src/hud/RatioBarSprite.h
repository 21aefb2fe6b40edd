#pragma once
#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Sprite.h"

/// A bar over a background: the sprite's own image is the background and a child sprite, the
/// filling, grows to the right from one pixel inside its left edge as the ratio rises. Units
/// carry one as their HP bar; the HUD uses it for experience. Owns its filling (as a child).
class RatioBarSprite : public eng::Sprite {
public:
    /// `overlay` is an image laid centred over the bar; every caller passes "" for none.
    /// Null when the background cannot be loaded. A new bar shows ratio 0.
    static RatioBarSprite* create(const std::string& background, const std::string& bar,
                                  const std::string& overlay);
    bool init(const std::string& background, const std::string& bar, const std::string& overlay);

    /// Clamped to 0 … 1.
    void setRatio(float ratio);
    /// now ÷ max; 0 when max is not positive.
    void setRatio(int now, int max);
    [[nodiscard]] float getRatio() const { return m_ratio; }
    void setBarTexture(const std::string& bar);
    void setTextures(const std::string& background, const std::string& bar);
    [[nodiscard]] const eng::Sprite* getBar() const { return m_bar; }

    /// Where a unit's HP bar sits in the unit: (64, 112) whatever the ground type.
    void setPositionByGroundType(GroundType ground);
    /// Just above a skin's head: y := height + 15, x kept.
    void setPositionYbySkinCharacterHeight(float height);

private:
    void placeBar();

    eng::Sprite* m_bar = nullptr;
    float m_ratio = 0.f;
};
