// The game's own costs, headless: one frame of the running scene, and loading map chunks as the
// hero crosses the prairie. Reports only; nothing here fails a build or a test run.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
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
