#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "dev/StepDriver.h"
#include "dev/stress/StressScenario.h"
#include "dev/stress/StressStatistics.h"

class StressDrawTimer;

/// What a stress run measured: per frame, the frame step (inputs, updates, actions, schedules)
/// and the drawing, each in microseconds.
struct StressTimings {
    /// The scenario's start (its developer commands) and the wait for the images the game
    /// decodes in the background: a run many times faster than real time would otherwise find
    /// them still decoding in its first frames, which a game at 60 Hz has long had time for.
    double setupMicroseconds = 0.0;
    StressStatistics step;
    StressStatistics draw;
    /// Simulated seconds per second spent stepping (drawing included when drawn).
    [[nodiscard]] double getRealTimeMultiple() const;
};

/// The frames until the game scene runs (the logo); false when it never comes.
[[nodiscard]] bool stepUntilGameRuns();

/// Runs `scenario` from its start to its end on the running game, one Director step per frame,
/// timing each; `drawTimer` is the Director's renderer when the frames are drawn, else null.
/// False when the game is not running or the scenario cannot start.
[[nodiscard]] bool runStressFrames(StressScenario& scenario, StressDrawTimer* drawTimer, StressTimings& timings);

/// `--headless --stress SECONDS [--draw]`: the scenario on the launched game, its timings and
/// coverage printed. Returns the process exit code.
int runStressHeadless(const CommandLineOptions& options);

/// The scenario for a window, as a driver of the run's steps (the host keeps stepping while the
/// world is paused). Seeds the game (1 without a seed), so make it before the first step.
std::unique_ptr<StepDriver> makeWindowedStress(double seconds, std::optional<long> seed);
