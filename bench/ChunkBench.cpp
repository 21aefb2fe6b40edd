// Map chunks: loading one the way the game does (parse, tileset, layers with the walls, the
// objects it reads), against a bare pugixml parse of the same file, and the hero crossing a
// chunk edge of the forest, where the block of chunks around him loads two, drops two and spawns
// the new chunks' monsters. The chunk's drawing texture is composed on its first draw and is not
// part of these. Reports only; nothing here fails a build or a test run.
#include <benchmark/benchmark.h>

#include <chrono>

#include <pugixml.hpp>

#include "BenchGame.h"
#include "dev/commands/DevCommands.h"
#include "engine/base/Ref.h"
#include "engine/tmx/TmxMapNode.h"
#include "units/UnitSprite.h"
#include "world/TmxObjectReader.h"

namespace {

/// A prairie chunk with a river, a bridge and spawn points: a typical one.
const char* const CHUNK_FILE = "TileMaps/epi1_town_001000.tmx";

/// What the game reads of a chunk when it loads it; the count keeps the work from being dropped.
size_t loadChunkAsTheGameDoes(const std::string& file)
{
    eng::RefPtr<eng::TmxMapNode> chunk(eng::TmxMapNode::create(file));
    if (!chunk)
        return 0;
    size_t found = 0;
    if (eng::TmxLayerNode* walls = chunk->getLayer("Walls")) {
        walls->setVisible(false);
        ++found;
    }
    for (const eng::TmxObject* object : TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::WARP_PREFIX))
        found += TmxObjectReader::readWarp(*chunk, *object).warpID >= 0 ? 1 : 0;
    for (const eng::TmxObject* object : TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::NPC_PREFIX))
        found += TmxObjectReader::readNpc(*chunk, *object).npcID >= 0 ? 1 : 0;
    for (const eng::TmxObject* object : TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::SPAWN_PREFIX))
        found += size_t(TmxObjectReader::readSpawnPoint(*chunk, *object).mobCount);
    return found;
}

bool parseBare(const std::string& path)
{
    pugi::xml_document document;
    return bool(document.load_file(path.c_str()));
}

void ChunkLoad(benchmark::State& state)
{
    eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
    if (loadChunkAsTheGameDoes(CHUNK_FILE) == 0) {
        state.SkipWithError("the chunk did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadChunkAsTheGameDoes(CHUNK_FILE));
        eng::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(ChunkLoad)->Unit(benchmark::kMicrosecond);

void ChunkBarePugixmlParse(benchmark::State& state)
{
    eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
    const std::string path = eng::FileUtils::fullPathFor(CHUNK_FILE);
    if (!parseBare(path)) {
        state.SkipWithError("pugixml could not parse the chunk");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBare(path));
}
BENCHMARK(ChunkBarePugixmlParse)->Unit(benchmark::kMicrosecond);

/// The two interleaved in one loop, so the ratio the budget speaks of comes from one run.
void ChunkLoadOverBareParse(benchmark::State& state)
{
    eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
    const std::string path = eng::FileUtils::fullPathFor(CHUNK_FILE);
    using Clock = std::chrono::steady_clock;
    double loading = 0, parsing = 0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        benchmark::DoNotOptimize(loadChunkAsTheGameDoes(CHUNK_FILE));
        eng::AutoreleasePool::getInstance().drain();
        const Clock::time_point b = Clock::now();
        benchmark::DoNotOptimize(parseBare(path));
        const Clock::time_point c = Clock::now();
        loading += std::chrono::duration<double>(b - a).count();
        parsing += std::chrono::duration<double>(c - b).count();
    }
    state.counters["load_over_bare_parse"] = parsing > 0 ? loading / parsing : 0.0;
}
BENCHMARK(ChunkLoadOverBareParse)->Unit(benchmark::kMicrosecond);

/// The forest is three chunks wide and two high: moving the block of 2 × 2 chunks one column
/// loads two chunks and drops two. The hero steps from x 900 (block of columns 0 and 1) to
/// x 1900, where his view leaves the block and it moves to columns 1 and 2, and back.
void ChunkEdgeCrossing(benchmark::State& state)
{
    AppDelegate application;
    HelloWorld* game = startGame(application);
    if (!game || !runDevCommand(game, {"teleport", "4", "400", "368"}).empty()) {
        state.SkipWithError("the game did not reach the forest");
        return;
    }
    UnitSprite* hero = game->getUserUnit();
    hero->setCoordPositionAndAutoSetZOrder(eng::Vec2(900.f, 1000.f));
    game->getMapManager().loadTmxIfNeed();
    bool east = true;
    for (auto _ : state) {
        hero->setCoordPositionAndAutoSetZOrder(eng::Vec2(east ? 1900.f : 900.f, 1000.f));
        game->getMapManager().loadTmxIfNeed();
        east = !east;
        state.PauseTiming();
        eng::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    state.counters["chunks_loaded"] = double(game->getMapManager().getLoadedChunks().size());
    eng::Director::reset();
}
BENCHMARK(ChunkEdgeCrossing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
