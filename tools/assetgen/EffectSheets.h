#pragma once

#include "AssetWriter.h"

/// Every effect sheet (square frames of the effect table's size, laid out in its columns) and
/// the three warp sheets.
void writeEffectSheets(AssetWriter& out);
