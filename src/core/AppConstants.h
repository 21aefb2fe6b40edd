#pragma once

// Text constants every part of the game shares.
inline constexpr const char* FONT_REGULAR = "fonts/NanumGothic.ttf";
inline constexpr const char* FONT_BOLD = "fonts/NanumGothicExtraBold.ttf";
inline constexpr const char* SOUND_BUTTON = "Sounds/button_4.mp3";
inline constexpr const char* SOUND_PICKUP = "Sounds/pickupItem.mp3";
