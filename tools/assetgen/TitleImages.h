#pragma once

#include "AssetWriter.h"

/// The logo, the two act titles (all 640 × 360, the whole screen) and the help picture.
void writeTitleImages(AssetWriter& out);
