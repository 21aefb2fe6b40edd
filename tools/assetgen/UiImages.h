#pragma once

#include "AssetWriter.h"

#include <cairo.h>

/// The HUD pieces (joystick, quick buttons, bars, unit markers) and the menu pictures (tabs,
/// thumbnails, button face, stat pictures, arrows).
void writeHudImages(AssetWriter& out);
void writeMenuImages(AssetWriter& out);

/// The controls as the help picture shows them.
enum class HudGlyph { Joystick, Attack, Fever, Pickup, Save, Menu };
void paintHudGlyph(cairo_t* cr, HudGlyph glyph, double size);
