#pragma once

#include "AssetWriter.h"

/// contact-sheet.png: every skin's first frames and every icon, labelled, for review.
void writeContactSheet(AssetWriter& out);
