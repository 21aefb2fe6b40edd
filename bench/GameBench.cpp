// The game's own costs, headless: one frame of the running scene, and loading map chunks as the
// hero crosses the prairie. Reports only; nothing here fails a build or a test run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchGame.h"
#include "catalogs/CMobDataManager.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "units/UnitSprite.h"

namespace {

void FrameOfTheRunningGame(benchmark::State& state)
{
    AppDelegate application;
    HelloWorld* game = startGame(application);
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::HeadlessRenderer renderer;
    eng::Director::getInstance()->setRenderer(&renderer);
    for (auto _ : state)
        eng::Director::getInstance()->step();
    eng::Director::reset();
}
BENCHMARK(FrameOfTheRunningGame)->Unit(benchmark::kMicrosecond);

/// Eighty melee and ranged monsters closing on a hero who swings without end and cannot fall:
/// the AI, path finding, blows, arrows, sparks and damage numbers of a crowded fight. With
/// argument 0 the frame step alone (nothing drawn), with 1 also drawn by the headless renderer;
/// p50, p99 and max are of the single frames, in microseconds. All eighty arrive on one frame,
/// so they search their paths on the same frames: those make the p99.
void FrameOfEightyFightingUnits(benchmark::State& state)
{
    AppDelegate application;
    HelloWorld* game = startGame(application);
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    UnitSprite* hero = game->getUserUnit();
    hero->getStatManager().addStat(1, TStat(0, 100000, 0, 0, 0, 0, 0, 100000, 0, 0));
    hero->setHPtoMax();
    CUnitManager& units = game->getUnitManager();
    units.removeAllAutoRemovableUnits();
    const eng::Vec2 centre = hero->getCoordPosition();
    // Nobody falls, so no new-totem notice pauses the world during the measurement.
    const TStat durable(2, 1000, 0, 2, 2, 2, 0, 0, 0, 0);
    for (int i = 0; i < 80; ++i) {
        const eng::Vec2 at = centre + eng::Vec2(float((i % 10) - 5) * 32.f, float((i / 10) - 4) * 32.f + 160.f);
        UnitSprite* unit = units.addUnit_autoRemovable(at, MonsterTeam, Ground1x1);
        unit->setMobData(CMobDataManager::getMobData(static_cast<MobID>(i % 2)), &durable, false, 1.f, false);
        unit->setIsMonster(true);
        unit->setAiType(AiAggressive);
        game->commandToUnit(unit, TCommandData(Hold, 0), true);
    }
    eng::HeadlessRenderer renderer;
    eng::Director::getInstance()->setRenderer(state.range(0) ? &renderer : nullptr);
    std::vector<double> frames;
    frames.reserve(1 << 20);
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        game->commandToUnit(hero, TCommandData(Attack, 0), true);
        eng::Director::getInstance()->step();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["p50us"] = frames[frames.size() / 2];
        state.counters["p99us"] = frames[frames.size() * 99 / 100];
        state.counters["maxUs"] = frames.back();
    }
    state.counters["units"] = double(units.getAutoRemovableUnits().size());
    eng::Director::reset();
}
BENCHMARK(FrameOfEightyFightingUnits)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ChunkLoadingAcrossThePrairie(benchmark::State& state)
{
    AppDelegate application;
    HelloWorld* game = startGame(application);
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    UnitSprite* hero = game->getUserUnit();
    bool east = true;
    for (auto _ : state) {
        // Each crossing drops the block behind the hero and loads the one ahead.
        const eng::Vec2 at(east ? 4900.f : 16.f, 500.f);
        hero->setCoordPositionAndAutoSetZOrder(at);
        game->getMapManager().loadTmxIfNeed();
        east = !east;
        eng::AutoreleasePool::getInstance().drain();
    }
    eng::Director::reset();
}
BENCHMARK(ChunkLoadingAcrossThePrairie)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
