// The cost of one path search in the running game: its worst case, a target walled in by units
// among a full registry of 80 wild units, so the search spends its whole expansion bound on
// the real map and unit tests. Reports only; nothing here fails a build or a test run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "BenchGame.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"
#include "units/CAStarManager.h"
#include "units/UnitSprite.h"

/// Every allocation of the process, so the search can show it makes none.
std::atomic<long> g_allocations{0};

// Kept out of line: inlined, the compiler pairs these with the library's own new and delete.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr float TILE = 32.f;
/// Tiles of open ground around the start: room for the target and the units walling it in.
constexpr int OPEN_RADIUS = 4;

bool isOpenAround(HelloWorld* game, const eng::Vec2& centre)
{
    for (int dx = -OPEN_RADIUS; dx <= OPEN_RADIUS; ++dx) {
        for (int dy = -OPEN_RADIUS; dy <= OPEN_RADIUS; ++dy) {
            const eng::Vec2 tile =
                centre + eng::Vec2(TILE * static_cast<float>(dx), TILE * static_cast<float>(dy));
            if (!game->isMovableToPoint(nullptr, tile, Ground1x1))
                return false;
        }
    }
    return true;
}

/// The nearest tile centre to the hero with open ground all around it, searched ring by ring.
bool findOpenGround(HelloWorld* game, eng::Vec2& found)
{
    const eng::Vec2 hero = game->getUserUnit()->getCoordPosition();
    for (int ring = 0; ring < 40; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring)
                    continue;
                const eng::Vec2 centre =
                    hero + eng::Vec2(TILE * static_cast<float>(dx), TILE * static_cast<float>(dy));
                if (centre.distance(hero) > 2.f * TILE && isOpenAround(game, centre)) {
                    found = centre;
                    return true;
                }
            }
        }
    }
    return false;
}

void SearchToAnEnclosedTarget(benchmark::State& state)
{
    AppDelegate application;
    HelloWorld* game = startGame(application);
    eng::Vec2 start;
    if (!game || !findOpenGround(game, start)) {
        state.SkipWithError(game ? "no open ground near the hero" : "the game did not start");
        eng::Director::reset();
        return;
    }
    CUnitManager& units = game->getUnitManager();
    units.removeAllAutoRemovableUnits();
    auto place = [&units](const eng::Vec2& at) {
        UnitSprite* unit = units.addUnit_autoRemovable(at, MonsterTeam, Ground1x1);
        unit->getStatManager().addStat(CStatManager::BASIC_STAT_TAG, TStat());
        unit->setHPtoMax();
        return unit;
    };
    UnitSprite* searcher = place(start);
    UnitSprite* target = place(start + eng::Vec2(3.f * TILE, 0.f));
    for (const eng::Vec2& step : CAStarManager::s_vtDirections)
        place(target->getCoordPosition() + step);
    // The rest of the registry stands in a block beyond the searched ground, so every
    // walkability test walks a full registry.
    auto beyond = [&start](int i) {
        return start + eng::Vec2(TILE * static_cast<float>(i % 15 - 7), TILE * static_cast<float>(14 + i / 15));
    };
    int placed = 0;
    for (; units.getAutoRemovableUnits().size() < CUnitManager::MAX_AUTO_REMOVABLE_UNITS; ++placed)
        place(beyond(placed));
    // A summon of the hero's brings the registry to its fullest: 80 wild and 5 fixed units.
    UnitSprite* summon = units.addUnit_fixed(FIRST_USER_SUMMON_TAG, USER_FAMILY_TAG, beyond(placed), UserTeam, Ground1x1);
    summon->getStatManager().addStat(CStatManager::BASIC_STAT_TAG, TStat());
    summon->setHPtoMax();

    CAStarManager aStar;
    aStar.init(game);
    seedGameRandom(1);
    const long allocationsBefore = g_allocations.load();
    long searches = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(aStar.getNextDir(searcher, target));
        ++searches;
    }
    state.counters["allocsPerSearch"] =
        static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(std::max(searches, 1L));
    state.counters["expansions"] = aStar.getIterations();
    state.counters["nodes"] = aStar.getUsedNodeCount();
    state.counters["units"] = static_cast<double>(units.getAllUnits().size());
    eng::Director::reset();
}
BENCHMARK(SearchToAnEnclosedTarget)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
