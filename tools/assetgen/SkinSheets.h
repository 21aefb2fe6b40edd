#pragma once

#include "AssetWriter.h"
#include "CharacterLook.h"

/// Every skin's hold, move and attack sheets (4 × 4 frames of 128 × 128, rows North, South, West,
/// East) and its 48 × 48 icon for lists and buttons.
void writeSkinSheets(AssetWriter& out, const CharacterLook& look);

/// The icon of a look, as written to Images/monsterIcon/.
void paintSkinIcon(cairo_t* cr, const CharacterLook& look, double size);
