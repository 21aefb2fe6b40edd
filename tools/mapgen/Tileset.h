#pragma once

#include "WorldMap.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <vector>

/// The one tileset every world shares: grounds, edge-aware overlays and walls, scenery, tree
/// crowns and the wall marker of the hidden "Walls" layer. Tile ids are the tileset's local ids;
/// map gids are id + 1.
class Tileset {
public:
    static constexpr int kTile = 32;
    static constexpr int kColumns = 16;

    Tileset();

    [[nodiscard]] int count() const { return static_cast<int>(painters_.size()); }
    [[nodiscard]] int rows() const { return (count() + kColumns - 1) / kColumns; }
    [[nodiscard]] int wallMarker() const { return wallMarker_; }

    /// The tile ids of one cell on each visible layer; -1 where the layer is empty.
    struct CellTiles {
        int ground = -1, overlay = -1, scenery = -1, crown = -1;
    };
    [[nodiscard]] CellTiles tilesAt(const WorldMap& map, int x, int y) const;

    /// Paints the whole tileset image, tile i at column i mod 16, row i div 16.
    void paint(cairo_t* cr) const;

private:
    using Painter = std::function<void(cairo_t*)>;
    int add(Painter p);
    void addGrounds();
    void addOverlays();
    void addWalls();
    void addScenery();

    std::vector<Painter> painters_;
    int ground_[static_cast<int>(Ground::Count)][4] = {};
    int overlay_[static_cast<int>(Overlay::Count)][16] = {};
    std::map<Thing, std::vector<int>> thing_;     ///< single tiles, with variants
    std::map<Thing, int> crown_;
    std::map<Thing, int> wallTop_;                ///< first of 16, by neighbour mask
    std::map<Thing, int> wallFace_;               ///< first of 2 variants
    std::map<Thing, int> wallInside_;             ///< first of 3 variants, walled in on every side
    int fence_ = 0;                               ///< first of 16, by neighbour mask
    int eave_ = 0;
    int bridgeAcross_ = 0, bridgeAlong_ = 0;
    int wallMarker_ = 0;
};
