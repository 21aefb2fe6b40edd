#pragma once

#include "AssetWriter.h"

/// Every sound the game plays (attacks, hits, deaths, effects, pickup, button), synthesised and
/// written as MP3 under Sounds/.
void writeSounds(AssetWriter& out);
