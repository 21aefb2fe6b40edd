#pragma once

#include <ostream>
#include <string>
#include <vector>

/// One file the game loads, with the picture size its code relies on (0: any size).
struct ExpectedAsset {
    std::string path;     ///< relative to the assets folder
    int width = 0;
    int height = 0;
};

inline std::ostream& operator<<(std::ostream& os, const ExpectedAsset& a) {
    return os << a.path << " (" << a.width << " x " << a.height << ")";
}

/// Every image the game asks for, with its size where layouts, frame rectangles or sheet
/// geometry depend on it: skins, icons, effect sheets, HUD, menus, titles.
std::vector<ExpectedAsset> expectedImages();
/// Every sound the game plays.
std::vector<std::string> expectedSounds();
/// A looping theme the game plays, with the length of one loop.
struct ExpectedMusic {
    std::string path;
    double seconds = 0;
};

inline std::ostream& operator<<(std::ostream& os, const ExpectedMusic& m) {
    return os << m.path << " (" << m.seconds << " s)";
}

/// Every theme: four sections of eight bars each, so bars × beats at the tempo.
std::vector<ExpectedMusic> expectedMusic();
/// Pairs (bar background, fill) whose fill must be one pixel smaller on every side.
std::vector<std::pair<std::string, std::string>> expectedBars();
