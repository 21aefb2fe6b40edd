#pragma once

#include "AssetWriter.h"

/// The desktop icon, a carved totem head on a dusk-sky badge, at every hicolor size the
/// package installs (icons/hicolor/NxN/apps/totembound.png).
void writeAppIcons(AssetWriter& out);
