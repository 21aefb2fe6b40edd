/*
 * Turns a text description into a WorldMap by going over its lines twice with one Builder. The
 * first pass creates the grid from the world line and stores the objects, after which the tiles
 * around them are marked as protected. The second pass runs the painting commands in file order on
 * that grid; rectangle commands go through forRect, while trace moves its own brush. The first
 * failure ends the load and hands its message to the caller.
 */
#include "WorldReader.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Builder {
public:
    Builder(std::filesystem::path path, std::vector<std::pair<int, int>> keep)
        : path_(std::move(path)), extraKeep_(std::move(keep)) {}

    std::optional<WorldMap> run(std::string& error);

private:
    // Returns false so that a parser can report and leave in one statement. A later call replaces
    // the message, which is how trace and scatter turn a missing number into their usage line.
    bool fail(const std::string& what) {
        error_ = path_.filename().string() + ":" + std::to_string(line_) + ": " + what;
        return false;
    }
    bool readInt(std::istringstream& in, int& v, const char* what) {
        if (in >> v) return true;
        return fail(std::string("expected ") + what);
    }
    bool readRect(std::istringstream& in, Rect& r) {
        return readInt(in, r.x, "X") && readInt(in, r.y, "Y") && readInt(in, r.w, "W") && readInt(in, r.h, "H");
    }
    // Visits the rectangle row by row from its lowest y and skips cells outside the map, so a
    // rectangle may hang over the edge, and a zero or negative size paints nothing. scatter draws
    // its random numbers in this order, so changing it changes existing maps.
    template <typename F>
    void forRect(const Rect& r, F f) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (map_.contains(x, y)) f(map_.at(x, y), x, y);
    }
    bool command(const std::string& verb, std::istringstream& in);
    bool objects(const std::string& verb, std::istringstream& in);
    bool trace(std::istringstream& in);
    bool scatter(std::istringstream& in);
    [[nodiscard]] bool isProtected(int x, int y) const;

    std::filesystem::path path_;
    std::vector<std::pair<int, int>> extraKeep_;
    std::set<std::pair<int, int>> protected_;
    WorldMap map_;
    bool started_ = false;
    int line_ = 0;
    std::string error_;
};

std::optional<WorldMap> Builder::run(std::string& error) {
    std::ifstream file(path_);
    if (!file) {
        error = path_.string() + ": cannot open the world description";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    // Lines left blank by cutting the comment are kept, so line_ still matches the file.
    for (std::string s; std::getline(file, s);) lines.push_back(s.substr(0, s.find('#')));
    // Objects first, so that scatter knows which tiles to leave free whatever the order of lines.
    for (int pass = 0; pass < 2; ++pass) {
        line_ = 0;
        for (const std::string& text : lines) {
            ++line_;
            std::istringstream in(text);
            std::string verb;
            if (!(in >> verb)) continue;
            const bool isObject = verb == "spawn" || verb == "warp" || verb == "npc" || verb == "start" ||
                                  verb == "resurrection";
            bool ok = true;
            if (verb == "world") {
                // Handling this line again would replace the map and lose the objects stored in
                // the first pass.
                if (pass == 1) continue;
                int id, w, h;
                std::string name;
                if (!(in >> id >> name >> w >> h) || w <= 0 || h <= 0 || w % 32 || h % 32) {
                    ok = fail("world needs ID TMXNAME WIDTH HEIGHT, sizes in whole chunks of 32 tiles");
                } else {
                    map_ = WorldMap(id, name, w, h);
                    started_ = true;
                }
            } else if (!started_) {
                ok = fail("the first command must be 'world'");
            } else if (isObject) {
                ok = pass == 1 || objects(verb, in);
            } else if (pass == 1) {
                ok = command(verb, in);
            }
            if (!ok) {
                error = error_;
                return std::nullopt;
            }
        }
        if (pass == 0) {
            // Protects the 3 × 3 block around a tile: an object at (5, 5) covers x and y from 4 to
            // 6. Tiles beyond the map do no harm, as the set is only searched.
            auto guard = [this](int x, int y) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) protected_.insert({x + dx, y + dy});
            };
            for (const auto& w : map_.warps) guard(w.x, w.y);
            for (const auto& n : map_.npcs) guard(n.x, n.y);
            for (const auto& s : map_.spawns) guard(s.x, s.y);
            for (const HeroPoint& h : map_.heroPoints)
                guard(h.x, h.y);
            for (const auto& [x, y] : extraKeep_) guard(x, y);
        }
    }
    if (!started_) {
        error = path_.string() + ": no 'world' command";
        return std::nullopt;
    }
    return std::move(map_);
}

// Asked by scatter only; the other painting commands may still cover a protected tile.
bool Builder::isProtected(int x, int y) const { return protected_.count({x, y}) > 0; }

// Parses one object line and stores it with its line number, which checkWorlds quotes in its
// faults; tiles outside the map are accepted here and left to that check. Whatever verb is not
// tested above falls through to the warp parsing, so a new object verb needs its own branch before
// it.
bool Builder::objects(const std::string& verb, std::istringstream& in) {
    if (verb == "start" || verb == "resurrection") {
        HeroPoint h;
        h.kind = verb == "start" ? HeroPoint::Kind::Start : HeroPoint::Kind::Resurrection;
        h.line = line_;
        if (!readInt(in, h.x, "X") || !readInt(in, h.y, "Y"))
            return false;
        map_.heroPoints.push_back(h);
        return true;
    }
    if (verb == "npc") {
        NpcPoint n;
        n.line = line_;
        if (!readInt(in, n.x, "X") || !readInt(in, n.y, "Y") || !readInt(in, n.id, "ID")) return false;
        map_.npcs.push_back(n);
        return true;
    }
    if (verb == "spawn") {
        SpawnPoint s;
        s.line = line_;
        if (!readInt(in, s.x, "X") || !readInt(in, s.y, "Y") || !readInt(in, s.group, "GROUP") ||
            !readInt(in, s.count, "COUNT"))
            return false;
        if (!(in >> s.probability) || s.probability < 0 || s.probability > 1)
            return fail("spawn needs a PROBABILITY between 0 and 1");
        map_.spawns.push_back(s);
        return true;
    }
    WarpPoint w;
    w.line = line_;
    if (!readInt(in, w.x, "X") || !readInt(in, w.y, "Y") || !readInt(in, w.toWorld, "WORLD") ||
        !readInt(in, w.toX, "target X") || !readInt(in, w.toY, "target Y"))
        return false;
    for (std::string option; in >> option;) {
        if (option == "act") w.type = 1;
        else if (option == "closed") w.open = false;
        else if (option == "id") {
            if (!readInt(in, w.id, "the warp id")) return false;
        } else return fail("unknown warp option '" + option + "'");
    }
    map_.warps.push_back(w);
    return true;
}

bool Builder::command(const std::string& verb, std::istringstream& in) {
    std::string type;
    if (verb == "trace") return trace(in);
    if (verb == "scatter") return scatter(in);
    Rect r;
    if (verb == "clear") {
        if (!readRect(in, r)) return false;
        forRect(r, [](Cell& c, int, int) { c.thing = Thing::None; });
        return true;
    }
    if (verb == "house") {
        if (!readRect(in, r)) return false;
        if (r.w < 3 || r.h < 2) return fail("a house is at least 3 × 2");
        // The lowest row is the front and everything above it is roof. With w = 7 the door is at
        // offset 3, windows at 1 and 5, and wall at 0, 2, 4 and 6; the door is tested before the
        // windows because its offset can be odd too.
        forRect(r, [&](Cell& c, int x, int y) {
            if (y > r.y) c.thing = Thing::Roof;
            else if (x == r.x + r.w / 2) c.thing = Thing::Door;
            else if ((x - r.x) % 2 == 1) c.thing = Thing::Window;
            else c.thing = Thing::HouseWall;
        });
        return true;
    }
    static const std::set<std::string> typedVerbs{"ground", "overlay", "thing", "grid", "outline"};
    if (!typedVerbs.count(verb)) return fail("unknown command '" + verb + "'");
    if (!(in >> type)) return fail("expected a type after '" + verb + "'");
    if (verb == "ground") {
        const auto g = parseGround(type);
        if (!g) return fail("unknown ground '" + type + "'");
        // Without an X the whole map is taken; once X is given, the other three numbers are
        // required.
        if (!(in >> r.x)) r = {0, 0, map_.width(), map_.height()};
        else if (!readInt(in, r.y, "Y") || !readInt(in, r.w, "W") || !readInt(in, r.h, "H")) return false;
        forRect(r, [&](Cell& c, int, int) { c.ground = *g; });
        return true;
    }
    if (!readRect(in, r)) return false;
    if (verb == "overlay") {
        const auto o = parseOverlay(type);
        if (!o) return fail("unknown overlay '" + type + "'");
        forRect(r, [&](Cell& c, int, int) { c.overlay = *o; });
        return true;
    }
    const auto t = parseThing(type);
    if (!t) return fail("unknown thing '" + type + "'");
    if (verb == "thing") {
        forRect(r, [&](Cell& c, int, int) { c.thing = *t; });
        return true;
    }
    if (verb == "grid") {
        int stepX, stepY;
        if (!readInt(in, stepX, "STEPX") || !readInt(in, stepY, "STEPY") || stepX < 1 || stepY < 1) return false;
        // Counts from the rectangle's corner, not the map's: X = 2, W = 7 and STEPX = 3 give
        // columns 2, 5 and 8. Steps below 1 are refused above, since a remainder by 0 is
        // undefined.
        forRect(r, [&](Cell& c, int x, int y) {
            if ((x - r.x) % stepX == 0 && (y - r.y) % stepY == 0) c.thing = *t;
        });
        return true;
    }
    forRect(r, [&](Cell& c, int x, int y) { // outline
        if (x == r.x || y == r.y || x == r.x + r.w - 1 || y == r.y + r.h - 1) c.thing = *t;
    });
    return true;
}

bool Builder::trace(std::istringstream& in) {
    std::string layer, type;
    int width;
    if (!(in >> layer >> type) || !readInt(in, width, "WIDTH")) return fail("trace needs LAYER TYPE WIDTH points");
    std::optional<Overlay> overlay;
    std::optional<Thing> thing;
    // With clear both optionals stay empty, which brush takes as removing things; the type word is
    // still consumed, so a placeholder must stand there.
    if (layer == "overlay") overlay = parseOverlay(type);
    else if (layer == "thing") thing = parseThing(type);
    else if (layer != "clear") return fail("trace layer is overlay, thing or clear");
    if (layer == "overlay" && !overlay) return fail("unknown overlay '" + type + "'");
    if (layer == "thing" && !thing) return fail("unknown thing '" + type + "'");
    std::vector<std::pair<int, int>> points;
    for (int x, y; in >> x >> y;) points.emplace_back(x, y);
    if (points.size() < 2) return fail("trace needs at least two points");
    auto brush = [&](int cx, int cy) {
        // An odd width is centred on the tile, an even one reaches one tile further right and up:
        // width 3 covers -1 to 1, width 4 covers -1 to 2.
        for (int dy = -(width - 1) / 2; dy <= width / 2; ++dy)
            for (int dx = -(width - 1) / 2; dx <= width / 2; ++dx) {
                if (!map_.contains(cx + dx, cy + dy)) continue;
                Cell& c = map_.at(cx + dx, cy + dy);
                if (overlay) c.overlay = *overlay;
                else if (thing) c.thing = *thing;
                else c.thing = Thing::None;
            }
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        auto [x, y] = points[i - 1];
        const auto [x1, y1] = points[i];
        const int dx = std::abs(x1 - x), dy = std::abs(y1 - y);
        const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
        // From (0, 0) to (2, 1), dx is 2 and dy is 1, so err starts at 1 and goes 0, -1, 1 while
        // (0, 0), (1, 0), (2, 0) and (2, 1) are painted. One of the two branches below always
        // applies: both could fail only with dx and dy at 0, and then the loop has already ended.
        int err = dx - dy;
        for (;;) {
            brush(x, y);
            if (x == x1 && y == y1) break;
            const int e2 = 2 * err;
            // Step one axis at a time, so diagonal strokes stay four-way connected.
            if (e2 > -dy) { err -= dy; x += sx; }
            else if (e2 < dx) { err += dx; y += sy; }
        }
    }
    return true;
}

bool Builder::scatter(std::istringstream& in) {
    std::string type;
    double percent;
    Rect r;
    if (!(in >> type >> percent) || !readRect(in, r)) return fail("scatter needs TYPE PERCENT X Y W H");
    const auto t = parseThing(type);
    if (!t) return fail("unknown thing '" + type + "'");
    // A fixed seed per world and line: the same description always gives the same map.
    std::mt19937 rng(static_cast<unsigned>(map_.id() * 100003 + line_));
    forRect(r, [&](Cell& c, int x, int y) {
        // The number is drawn before the cell is tested, so each cell inside the map uses exactly
        // one, and an occupied cell does not shift the results of those after it. A percent of 2.5
        // gives 250, so rolls 0 to 249 out of 0 to 9999 pass.
        const bool roll = (rng() % 10000) < percent * 100;
        if (!roll || c.thing != Thing::None || c.overlay != Overlay::None || isProtected(x, y)) return;
        c.thing = *t;
    });
    return true;
}

} // namespace

std::optional<WorldMap> WorldReader::load(const std::filesystem::path& path,
                                          const std::vector<std::pair<int, int>>& alsoKeepClear, std::string& error) {
    Builder builder(path, alsoKeepClear);
    return builder.run(error);
}
