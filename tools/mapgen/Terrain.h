#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What one map cell is made of, layer by layer: the ground everywhere, an optional overlay
/// (roads, water, carpets, paths) and an optional thing standing on it.
enum class Ground : std::uint8_t { Grass, Forest, Floor, Stone, Ruin, Soil, DarkSoil, Count };
enum class Overlay : std::uint8_t { None, Road, Water, Carpet, Path, Count };
enum class Thing : std::uint8_t {
    None,
    // blocking scenery
    Tree, Pine, DeadTree, Rock, Bush, Stump, Crate, Barrel, Well, Sign, Fence,
    Roof, HouseWall, Window, Door, Wall, TempleWall, RuinWall,
    Grave, Tomb, Cross, Pillar, Statue, Brazier,
    // walkable decoration
    Flowers, TallGrass, Shroom, Bones, Bridge, Stairs,
    Count
};

/// Whether a thing stops the hero; water stops him too unless a bridge spans it.
bool isBlocking(Thing t);
/// Trees stand two tiles high: their crowns reach into the cell above.
bool hasCrown(Thing t);
bool isWall(Thing t);

std::optional<Ground> parseGround(const std::string& name);
std::optional<Overlay> parseOverlay(const std::string& name);
std::optional<Thing> parseThing(const std::string& name);
