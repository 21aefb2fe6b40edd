/*
 * Sorts map things into classes and turns words into enum values through fixed tables and one
 * linear search; an unknown word gives an empty optional, and the caller decides what that means.
 */
#include "Terrain.h"

#include <array>
#include <utility>

// Relies on the enum's order: blocking things stand between None and Flowers, so Brazier (24)
// blocks and Flowers (25) does not. A new blocking thing must go before Flowers.
bool isBlocking(Thing t) { return t != Thing::None && t < Thing::Flowers; }

// Each thing named here needs a crown tile from Tileset::addScenery, since tilesAt looks one up.
bool hasCrown(Thing t) { return t == Thing::Tree || t == Thing::Pine || t == Thing::DeadTree; }

// The same three must be registered in Tileset::addWalls.
bool isWall(Thing t) { return t == Thing::Wall || t == Thing::TempleWall || t == Thing::RuinWall; }

namespace {

// Matching is exact, case included. N must equal the number of entries: spare slots would hold
// null names, and comparing a string with null is undefined.
template <typename E, std::size_t N>
std::optional<E> lookup(const std::array<std::pair<const char*, E>, N>& names, const std::string& name) {
    for (const auto& [n, e] : names)
        if (name == n) return e;
    return std::nullopt;
}

} // namespace

std::optional<Ground> parseGround(const std::string& name) {
    static constexpr std::array<std::pair<const char*, Ground>, 7> names{{
        {"grass", Ground::Grass}, {"forest", Ground::Forest}, {"floor", Ground::Floor}, {"stone", Ground::Stone},
        {"ruin", Ground::Ruin}, {"soil", Ground::Soil}, {"darksoil", Ground::DarkSoil}}};
    return lookup(names, name);
}

std::optional<Overlay> parseOverlay(const std::string& name) {
    static constexpr std::array<std::pair<const char*, Overlay>, 4> names{{
        {"road", Overlay::Road}, {"water", Overlay::Water}, {"carpet", Overlay::Carpet}, {"path", Overlay::Path}}};
    return lookup(names, name);
}

std::optional<Thing> parseThing(const std::string& name) {
    static constexpr std::array<std::pair<const char*, Thing>, 30> names{{
        {"tree", Thing::Tree}, {"pine", Thing::Pine}, {"deadtree", Thing::DeadTree}, {"rock", Thing::Rock},
        {"bush", Thing::Bush}, {"stump", Thing::Stump}, {"crate", Thing::Crate}, {"barrel", Thing::Barrel},
        {"well", Thing::Well}, {"sign", Thing::Sign}, {"fence", Thing::Fence}, {"roof", Thing::Roof},
        {"housewall", Thing::HouseWall}, {"window", Thing::Window}, {"door", Thing::Door}, {"wall", Thing::Wall},
        {"templewall", Thing::TempleWall}, {"ruinwall", Thing::RuinWall}, {"grave", Thing::Grave},
        {"tomb", Thing::Tomb}, {"cross", Thing::Cross}, {"pillar", Thing::Pillar}, {"statue", Thing::Statue},
        {"brazier", Thing::Brazier}, {"flowers", Thing::Flowers}, {"tallgrass", Thing::TallGrass},
        {"shroom", Thing::Shroom}, {"bones", Thing::Bones}, {"bridge", Thing::Bridge}, {"stairs", Thing::Stairs}}};
    return lookup(names, name);
}
