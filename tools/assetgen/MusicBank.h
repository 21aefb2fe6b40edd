#pragma once

#include "AssetWriter.h"
#include "Score.h"

/// The file a theme is written to, relative to the assets folder.
[[nodiscard]] std::string musicPathOf(const Score& score);
/// Renders `score` and writes it as a looping stereo MP3, at the highest bit rate that keeps the
/// file under the music's size budget. A score that does not read is reported and not written.
void writeMusic(AssetWriter& out, const Score& score);
