// The stress scenario (the same one `totembound --headless --stress` plays) under the benchmark
// library: one iteration is a whole seeded run, its time the time spent stepping, and the
// per-frame figures the budgets speak of are counters. The drawn variant draws the real scene
// with the software renderer at 640 × 360, off-screen, and times the drawing apart from the step.
// Reports only; nothing here fails a build or a test run.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "dev/stress/StressDrawTimer.h"
#include "dev/stress/StressRun.h"
#include "engine/backend/sdl/OffscreenTarget.h"

namespace {

constexpr double STRESS_SECONDS = 60.0;

void reportFrames(benchmark::State& state, const std::string& name, const StressStatistics& frames)
{
    state.counters[name + "_median_us"] = frames.getMedian();
    state.counters[name + "_p99_us"] = frames.getP99();
    state.counters[name + "_max_us"] = frames.getMax();
}

void runStressBenchmark(benchmark::State& state, bool drawn)
{
    for (auto _ : state) {
        AppDelegate application;
        if (!startGame(application)) {
            state.SkipWithError("the game did not start");
            return;
        }
        std::unique_ptr<eng::OffscreenTarget> offscreen = drawn ? eng::OffscreenTarget::create() : nullptr;
        if (drawn && !offscreen) {
            state.SkipWithError("no off-screen target");
            return;
        }
        std::unique_ptr<StressDrawTimer> drawTimer =
            offscreen ? std::make_unique<StressDrawTimer>(offscreen->getRenderer()) : nullptr;
        eng::Director::getInstance()->setRenderer(drawTimer.get());
        StressScenario scenario(uint64_t(STRESS_SECONDS * 60.0));
        StressTimings timings;
        if (!runStressFrames(scenario, drawTimer.get(), timings)) {
            state.SkipWithError("the stress scenario did not run");
            return;
        }
        state.SetIterationTime((timings.step.getTotal() + timings.draw.getTotal()) / 1e6);
        reportFrames(state, "step", timings.step);
        if (drawn)
            reportFrames(state, "draw", timings.draw);
        state.counters["x_real_time"] = timings.getRealTimeMultiple();
        state.counters["wild_units"] = double(scenario.getCoverage().wildUnits);
        eng::Director::getInstance()->setRenderer(nullptr);
        eng::Director::reset();
    }
}

void StressFrameStep(benchmark::State& state) { runStressBenchmark(state, false); }
BENCHMARK(StressFrameStep)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void StressFrameStepAndDraw(benchmark::State& state) { runStressBenchmark(state, true); }
BENCHMARK(StressFrameStepAndDraw)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
