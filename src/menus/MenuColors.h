#pragma once
#include "engine/base/Types.h"

// The palette every menu page shares.
inline constexpr eng::Color4B MENU_BACKGROUND_COLOR{222, 222, 222, 255};
inline constexpr eng::Color4B CONTENTS_BACKGROUND_COLOR{255, 255, 255, 255};
inline constexpr eng::Color4B TITLE_BACKGROUND_COLOR{128, 128, 128, 255};
inline constexpr eng::Color3B KEY_FONT_COLOR{255, 0, 0};
inline constexpr eng::Color3B VALUE_FONT_COLOR{0, 0, 255};

/// A label's text colour from one of the RGB colours above.
[[nodiscard]] inline constexpr eng::Color4B opaqueColor(const eng::Color3B& color)
{
    return eng::Color4B{color.r, color.g, color.b, 255};
}
