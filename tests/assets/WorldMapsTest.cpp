// The nine worlds as the game will load them: every chunk is there, warps lead somewhere the hero
// can stand, every object can be reached, and every monster kind can be met in its own act. The
// chunks go through the engine's loader; the world table, wall rule, object readers and spawn
// groups are the game's own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <map>
#include <optional>
#include <set>

#include "WorldAtlas.h"
#include "catalogs/CMobDataManager.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "world/CTmxManager.h"

namespace {

/// Where the hero stands when a new game begins.
const eng::Vec2 HERO_START(16.f, 16.f);
/// The NPC who keeps the shop.
constexpr int SHOP_NPC_ID = 0;
/// The closed way into the temple is opened from code as this warp.
constexpr int TEMPLE_WARP_ID = 1;
// Cast from plain numbers. WorldID values are also positions in the world table, which is how
// atlas() looks them up.
constexpr WorldID DUNGEON_2 = WorldID(2), TEMPLE = WorldID(3);

// The comparison can be exact because 16 and 32 have no rounding error in a float: x = 48 leaves
// 16 and passes, x = 32 leaves 0 and fails. A negative coordinate fails too, since fmod keeps the
// sign (-16 stays -16).
bool isOnTileCentre(const eng::Vec2& p)
{
    return std::fmod(p.x, 32.f) == 16.f && std::fmod(p.y, 32.f) == 16.f;
}

// Points anywhere inside one 32-pixel tile count as the same: (33, 5) and (63, 31) both fall in
// tile (1, 0), while x = 31 and x = 32 are in different tiles.
bool isSameTile(const eng::Vec2& a, const eng::Vec2& b)
{
    return std::floor(a.x / 32.f) == std::floor(b.x / 32.f) &&
           std::floor(a.y / 32.f) == std::floor(b.y / 32.f);
}

/// Tiles between two points on the larger axis: monsters notice in a square around them.
int tilesApart(const eng::Vec2& a, const eng::Vec2& b)
{
    // Both points are floored to tile indexes before subtracting, so offsets inside a tile don't
    // matter. From (16, 16) to (272, 80) the indexes differ by 8 and 2, which gives 8.
    return int(std::max(std::abs(std::floor(a.x / 32.f) - std::floor(b.x / 32.f)),
                        std::abs(std::floor(a.y / 32.f) - std::floor(b.y / 32.f))));
}

// A world's data names the world the hero resurrects in, which may be another one. Only a world
// that names itself has a resurrection point on its own map.
bool isOwnResurrectionWorld(const WorldAtlas& atlas)
{
    return atlas.getData().resurrection.world == atlas.getId();
}

// Loading every chunk is done once for the whole suite, and the tests share the result. They get
// it as const, so no test can change what the next one sees.
class WorldMaps : public testing::Test {
  protected:
    // The order matters: the asset root is set before anything is loaded, and the world table is
    // filled before the loop below reads it.
    static void SetUpTestSuite()
    {
        eng::Director::reset();
        // Kept so that TearDownTestSuite can give suites that run later in the same process their
        // old root back.
        s_previousRoot = eng::FileUtils::getAssetRoot();
        eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
        CTmxManager::initWorldData();
        CMobDataManager::init();
        s_atlases = std::make_unique<std::vector<WorldAtlas>>();
        const std::vector<TWorldData>& worlds = CTmxManager::getWorldDatas();
        // The position in the table becomes the WorldID, so s_atlases ends up in id order and
        // atlas() can index it directly.
        for (size_t id = 0; id < worlds.size(); ++id)
            s_atlases->emplace_back(WorldID(id), worlds[id]);
        eng::Director::reset(); // the atlases hold the chunks now
    }
    // The atlases go first because they hold the chunks. The texture cache is emptied as well,
    // since the tileset checks load images into it.
    static void TearDownTestSuite()
    {
        s_atlases.reset();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::Director::reset();
        eng::FileUtils::setAssetRoot(s_previousRoot);
    }

    static const std::vector<WorldAtlas>& atlases() { return *s_atlases; }
    // at() throws for an id outside the table, so tests that take an id from map data check it
    // with getWorldData first.
    static const WorldAtlas& atlas(WorldID id) { return s_atlases->at(size_t(id)); }

    /// Where the hero enters a world: a world's own resurrection point, otherwise the landing of
    /// the first ordinary warp from another world; null when there is none.
    static std::optional<eng::Vec2> getEntry(const WorldAtlas& world)
    {
        // The resurrection point takes precedence; warps are searched only for worlds without one.
        if (isOwnResurrectionWorld(world))
            return world.getData().resurrection.position;
        for (const WorldAtlas& other : atlases()) {
            for (const PlacedWarp& w : other.warps) {
                // Worlds are searched in id order, so the lowest-numbered world with a matching
                // warp decides the entry. A warp inside the same world doesn't count, because it
                // can't bring the hero in from outside, and neither does an act warp, whose type
                // isn't 0.
                if (other.getId() != world.getId() && w.warp.worldIdToGo == world.getId() && w.warp.type == 0)
                    return w.warp.posToGo;
            }
        }
        return std::nullopt;
    }

  private:
    // A pointer rather than a plain vector, so the atlases can be built and destroyed at fixed
    // points of the suite instead of at program start and exit.
    static inline std::unique_ptr<std::vector<WorldAtlas>> s_atlases;
    static inline std::string s_previousRoot;
};

TEST_F(WorldMaps, EveryChunkOfEveryWorldIsThereAndReadable)
{
    // Fatal, because the other checks would say little about a table that is missing worlds.
    ASSERT_EQ(atlases().size(), size_t(WorldCount));
    for (const WorldAtlas& world : atlases()) {
        SCOPED_TRACE(world);
        for (const std::string& error : world.errors)
            ADD_FAILURE() << error;
        // This holds the last chunk index on each axis, not a count, hence the + 1 on both: a last
        // index of (4, 1) means 5 * 2 = 10 chunks.
        const eng::Size& last = world.getData().tmxMaxIndex;
        EXPECT_EQ(world.getChunks().size(), size_t((last.width + 1) * (last.height + 1)));
        for (const auto& chunk : world.getChunks()) {
            SCOPED_TRACE(chunk->getFileName());
            const eng::TmxMapData& map = chunk->getMapData();
            EXPECT_EQ(map.orientation, eng::TmxOrientation::Orthogonal);
            EXPECT_EQ(eng::Size(float(map.width), float(map.height)), eng::Size(32.f, 32.f));
            EXPECT_EQ(eng::Size(float(map.tileWidth), float(map.tileHeight)), eng::Size(32.f, 32.f));
            for (const eng::TmxTileset& tileset : map.tilesets) {
                const eng::Texture2D* image = eng::TextureCache::getInstance().addImage(tileset.imageSource);
                // Fatal, because the image is dereferenced in the next check.
                ASSERT_NE(image, nullptr) << tileset.imageSource;
                // Tile positions in the image follow from the size written in the map, so a
                // picture resized without updating the map must fail here.
                EXPECT_EQ(image->getContentSize(),
                          eng::Size(float(tileset.imageWidth), float(tileset.imageHeight)));
            }
        }
    }
}

TEST_F(WorldMaps, ChunksHideTheirWallsLayerAndMarkWallsByTileProperty)
{
    for (const WorldAtlas& world : atlases()) {
        SCOPED_TRACE(world);
        for (const auto& chunk : world.getChunks()) {
            SCOPED_TRACE(chunk->getFileName());
            const eng::TmxTileLayer* walls = chunk->getMapData().getLayer("Walls");
            ASSERT_NE(walls, nullptr);
            EXPECT_FALSE(walls->visible);
            int visible = 0;
            for (const eng::TmxTileLayer& layer : chunk->getMapData().layers)
                visible += layer.visible ? 1 : 0;
            // The Walls layer has just been checked to be hidden, so the two visible layers must
            // be others.
            EXPECT_GE(visible, 2) << "a chunk needs scenery to look at";
            int wallTiles = 0;
            for (int row = 0; row < 32; ++row) {
                // The point is given in tiles, not pixels: column and row run from 0 to 31 over
                // the 32 by 32 chunk. Each hit adds one.
                for (int column = 0; column < 32; ++column)
                    wallTiles +=
                        CTmxManager::isWallAtPoint(chunk.get(), eng::Vec2(float(column), float(row)));
            }
            // One wall per chunk is enough. A count of zero would mean that the rule and the tile
            // properties no longer agree, which would let the hero walk through everything.
            EXPECT_GT(wallTiles, 0) << "the wall rule finds no wall";
        }
    }
}

TEST_F(WorldMaps, WarpsLeadToExistingWorldsAndLandOnFreeWalkableTiles)
{
    for (const WorldAtlas& world : atlases()) {
        SCOPED_TRACE(world);
        for (const PlacedWarp& w : world.warps) {
            SCOPED_TRACE(w);
            // Must come before atlas() below, which throws for a world that doesn't exist.
            ASSERT_NE(CTmxManager::getWorldData(w.warp.worldIdToGo), nullptr);
            EXPECT_TRUE(w.warp.type == 0 || w.warp.type == TWarpObject::ACT_WARP);
            // The warp test looks for the warp's point inside the hero's ground rectangle.
            EXPECT_TRUE(isOnTileCentre(w.position));
            const WorldAtlas& target = atlas(w.warp.worldIdToGo);
            EXPECT_TRUE(target.isWalkable(w.warp.posToGo));
            // A hero who lands on another warp's tile would already be touching that warp. If a
            // warp leads back into its own world, the warp itself is among those compared.
            for (const PlacedWarp& other : target.warps)
                EXPECT_FALSE(isSameTile(other.position, w.warp.posToGo)) << "lands on " << other;
            for (const TNpcObject& npc : target.npcs)
                EXPECT_FALSE(isSameTile(npc.position, w.warp.posToGo)) << "lands on an NPC";
        }
    }
}

TEST_F(WorldMaps, WarpsLinkNeighbouringWorldsBothWays)
{
    // World numbers in walking order. There is no pair {3, 4}: that step isn't expected to be an
    // ordinary warp, and act warps have a test of their own.
    static const std::pair<int, int> links[] = {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}};
    auto isLinked = [](int from, int to) {
        for (const PlacedWarp& w : atlas(WorldID(from)).warps) {
            // Only type 0 counts, so an act warp can't stand in for a missing ordinary one.
            if (w.warp.worldIdToGo == to && w.warp.type == 0)
                return true;
        }
        return false;
    };
    for (const auto& [a, b] : links) {
        EXPECT_TRUE(isLinked(a, b)) << a << " to " << b;
        EXPECT_TRUE(isLinked(b, a)) << b << " to " << a;
    }
}

TEST_F(WorldMaps, TheWayToTheTempleIsTheOnlyClosedWarpAndOpensAsWarpOne)
{
    int templeWarps = 0;
    for (const WorldAtlas& world : atlases()) {
        for (const PlacedWarp& w : world.warps) {
            SCOPED_TRACE(w);
            if (world.getId() == DUNGEON_2 && w.warp.worldIdToGo == TEMPLE) {
                ++templeWarps;
                EXPECT_EQ(w.warp.warpID, TEMPLE_WARP_ID);
                EXPECT_FALSE(w.warp.isEnterable);
                // The temple's warp is meant to be closed, so it must skip the check below that
                // every other warp is open.
                continue;
            }
            EXPECT_TRUE(w.warp.isEnterable) << "nothing would ever open it";
            // Id 1 may be used again in other worlds; it has to be unique only within the world
            // where the temple is opened.
            if (world.getId() == DUNGEON_2) {
                EXPECT_NE(w.warp.warpID, TEMPLE_WARP_ID) << "opening the temple must not open another warp";
            }
        }
    }
    // Without this count the test would pass even if the warp were missing, because the checks
    // inside the branch would never run.
    EXPECT_EQ(templeWarps, 1);
}

TEST_F(WorldMaps, ActWarpsStandInTheTempleAndTheForest)
{
    for (const WorldAtlas& world : atlases()) {
        int actWarps = 0;
        for (const PlacedWarp& w : world.warps)
            actWarps += w.warp.type == TWarpObject::ACT_WARP ? 1 : 0;
        // The || binds tighter than the ?:, so this reads as "1 if the world is either of the two,
        // otherwise 0".
        EXPECT_EQ(actWarps, world.getId() == TEMPLE || world.getId() == WorldForest ? 1 : 0) << world;
    }
}

TEST_F(WorldMaps, EveryObjectCanBeReachedFromTheWorldsEntry)
{
    for (const WorldAtlas& world : atlases()) {
        SCOPED_TRACE(world);
        const std::optional<eng::Vec2> entry = getEntry(world);
        ASSERT_TRUE(entry) << "no way in";
        ASSERT_TRUE(world.isWalkable(*entry)) << "entry " << *entry;
        // Worked out once per world and reused for every point below, so all of them are measured
        // from the same entry.
        const std::vector<bool> reach = world.getReachableFrom(*entry);
        // Both checks are non-fatal, so one run lists every misplaced object, and the message
        // tells a point on a wall from one that is walkable but cut off.
        auto expectReachable = [&](const eng::Vec2& point, const std::string& what) {
            EXPECT_TRUE(world.isWalkable(point)) << what << " at " << point << " stands on a wall";
            EXPECT_TRUE(world.isReachable(reach, point)) << what << " at " << point << " cannot be reached";
        };
        for (const PlacedWarp& w : world.warps)
            expectReachable(w.position, "warp");
        for (const TNpcObject& npc : world.npcs)
            expectReachable(npc.position, "NPC " + std::to_string(npc.npcID));
        for (const TRegenMobData& spawn : world.spawns)
            expectReachable(spawn.position, "spawn point");
        // getEntry used at most one landing. This covers the rest, act warps and the closed temple
        // warp included, so whichever way the hero comes in, he arrives in the same connected
        // area.
        for (const WorldAtlas& other : atlases()) {
            for (const PlacedWarp& w : other.warps) {
                if (w.warp.worldIdToGo == world.getId())
                    expectReachable(w.warp.posToGo,
                                    "landing of world " + std::to_string(other.getId()) + "'s warp");
            }
        }
        if (isOwnResurrectionWorld(world))
            expectReachable(world.getData().resurrection.position, "resurrection point");
        if (world.getId() == WorldPrairie)
            expectReachable(HERO_START, "the hero's start");
    }
}

TEST_F(WorldMaps, NoSpawnPointLiesWithinEightTilesOfTheStartOrAResurrectionPoint)
{
    constexpr int CLEAR_TILES = 8;
    for (const WorldAtlas& world : atlases()) {
        SCOPED_TRACE(world);
        // Stays empty for a world with neither point, and then the loops below check nothing.
        std::vector<eng::Vec2> heroPoints;
        if (isOwnResurrectionWorld(world))
            heroPoints.push_back(world.getData().resurrection.position);
        if (world.getId() == WorldPrairie)
            heroPoints.push_back(HERO_START);
        for (const TRegenMobData& spawn : world.spawns) {
            // Exactly eight tiles is still allowed. With the hero in tile 0, a spawn at x = 256 is
            // in tile 8 and passes, while one at x = 255 is in tile 7 and fails.
            for (const eng::Vec2& point : heroPoints)
                EXPECT_GE(tilesApart(spawn.position, point), CLEAR_TILES) << spawn << " near " << point;
        }
    }
}

TEST_F(WorldMaps, TheShopMerchantStandsNearEachResurrectionPoint)
{
    int resurrectionWorlds = 0;
    for (const WorldAtlas& world : atlases()) {
        if (!isOwnResurrectionWorld(world))
            continue;
        SCOPED_TRACE(world);
        ++resurrectionWorlds;
        const eng::Vec2 point = world.getData().resurrection.position;
        int shops = 0;
        for (const TNpcObject& npc : world.npcs) {
            if (npc.npcID != SHOP_NPC_ID)
                continue;
            ++shops;
            // Measured in pixels on the larger axis: at most 128, which is four tiles, in a square
            // around the point.
            EXPECT_LE(std::max(std::abs(npc.position.x - point.x), std::abs(npc.position.y - point.y)),
                      4 * 32.f);
            EXPECT_FALSE(isSameTile(npc.position, point))
                << "the merchant would stand on the resurrection point";
        }
        EXPECT_EQ(shops, 1);
    }
    // Makes sure the loop really checked something: exactly two worlds have a resurrection point
    // of their own.
    EXPECT_EQ(resurrectionWorlds, 2);
}

TEST_F(WorldMaps, EveryMonsterKindSpawnsInItsOwnAct)
{
    // Collected over all worlds, so a kind has to appear in at least one of them, not in each.
    std::set<MobID> met;
    for (const WorldAtlas& world : atlases()) {
        SCOPED_TRACE(world);
        EXPECT_FALSE(world.spawns.empty());
        for (const TRegenMobData& spawn : world.spawns) {
            SCOPED_TRACE(spawn);
            const CMobGroup* group = CMobDataManager::getMobGroup(MobGroupID(spawn.mobGroupID));
            ASSERT_NE(group, nullptr);
            EXPECT_GE(spawn.mobCount, 1);
            EXPECT_GT(spawn.regenProbability, 0.f);
            EXPECT_LE(spawn.regenProbability, 1.f);
            // Bosses always come; the others only when their weight gives them a chance.
            std::vector<MobID> kinds;
            for (const TMobGroupData& boss : group->getBossMonsters())
                kinds.push_back(boss.mobID);
            // A kind with weight 0 stays in the table but is never drawn, so counting it would
            // hide a monster the player can't meet.
            for (const TMobGroupData& entry : group->getNotBossMonsters()) {
                if (entry.weight > 0.f)
                    kinds.push_back(entry.mobID);
            }
            EXPECT_FALSE(kinds.empty());
            for (MobID mob : kinds) {
                EXPECT_EQ(CMobDataManager::getMobEpisode(mob), world.getData().act) << "monster kind " << mob;
                met.insert(mob);
            }
        }
    }
    ASSERT_EQ(CMobDataManager::getMobDatas().size(), 30u);
    // The other direction of the check: above, each spawned kind belongs to the right act; here,
    // no kind in the table is left without a spawn.
    for (const TMobData& mob : CMobDataManager::getMobDatas())
        EXPECT_TRUE(met.count(mob.mobID)) << "monster kind " << mob.mobID << " never spawns";
}

TEST_F(WorldMaps, TheTwoTempleKnightsComeFromTheirOwnPointsFarApart)
{
    // Bosses of a kind already alive are skipped, so on an empty temple each point brings the
    // bosses that no earlier point brought; the monsters of one point form one family.
    std::set<MobID> alive;
    // Keeps the point that brings each boss first, going through the spawns in the atlas's order.
    std::map<MobID, eng::Vec2> pointOf;
    for (const TRegenMobData& spawn : atlas(TEMPLE).spawns) {
        int bossesHere = 0;
        for (const TMobGroupData& boss : CMobDataManager::getMobGroup(MobGroupID(spawn.mobGroupID))->getBossMonsters())
            if (alive.insert(boss.mobID).second) {
                ++bossesHere;
                pointOf[boss.mobID] = spawn.position;
            }
        EXPECT_LE(bossesHere, 1) << spawn << " would bring two knights as one family";
    }
    const MobID knight = MobID(12), secondKnight = MobID(13);
    // Checked before the lookups below, because operator[] on a missing kind would quietly add a
    // default point and measure from there.
    ASSERT_TRUE(pointOf.count(knight) && pointOf.count(secondKnight));
    constexpr float APART_TILES = 12.f;
    // The distance is in pixels, so twelve tiles are 384.
    EXPECT_GE(pointOf[knight].distance(pointOf[secondKnight]), APART_TILES * 32.f);
}

TEST_F(WorldMaps, EveryWorldIsReachableFromWorldZeroThroughWarps)
{
    // A depth-first search that ignores a warp's type and whether it is open: the closed temple
    // way and the act warps count as connections, since both can be used later in the game.
    std::set<int> seen{WorldPrairie};
    std::vector<WorldID> todo{WorldPrairie};
    while (!todo.empty()) {
        const WorldID id = todo.back();
        todo.pop_back();
        for (const PlacedWarp& w : atlas(id).warps) {
            // The id is checked before it is inserted, so a warp to nowhere can't raise the count.
            // Because insert reports only new ids, each world is queued once and the loop ends
            // even though warps lead both ways.
            if (CTmxManager::getWorldData(w.warp.worldIdToGo) && seen.insert(w.warp.worldIdToGo).second)
                todo.push_back(w.warp.worldIdToGo);
        }
    }
    EXPECT_EQ(seen.size(), atlases().size());
}

} // namespace
