/*
 * Plays the stress scenario in one of two ways. Headless, it launches the application, steps the
 * Director itself, times each step and prints a report; in a window, a driver is called once per
 * step and only observes and drives. Both fix the game's seed first, wait for the running layer,
 * then start the scenario, and both observe before they drive. The frame count the scenario keeps
 * advances only when it is driven, so logo frames are never part of it.
 */
#include "dev/stress/StressRun.h"

#include <chrono>
#include <cstdio>

#include "app/AppDelegate.h"
#include "app/HostEntryPoints.h"
#include "core/GameRandom.h"
#include "dev/dump/StateDump.h"
#include "dev/script/InputScript.h"
#include "dev/stress/StressDrawTimer.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/TextureCache.h"

namespace {

/// The logo shows for about 1.5 s; a game that is not up after 10 s is not coming.
constexpr int MAX_LOGO_FRAMES = 600;
/// A stress run without --seed is still reproducible.
constexpr long DEFAULT_STRESS_SEED = 1;
constexpr size_t SLOWEST_FRAMES_SHOWN = 5;

using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so a duration cannot come out negative when the system
// time changes.
double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

/// The scenario in a window: started once the game scene runs, then observed and driven before
/// every step; its coverage is printed when it has played every frame.
class WindowedStress : public StepDriver {
public:
    explicit WindowedStress(uint64_t frames) : m_scenario(frames) {}

    // True asks for another step, false ends the run: on a refused start or once the scenario is
    // done.
    bool playFrame(uint64_t) override
    {
        HelloWorld* game = getRunningLayer();
        if (!game)
            return true;
        // The frame is 0 only until the first drive further down, so the start happens once.
        if (m_scenario.getFrame() == 0 && !m_scenario.start(*game))
            return false;
        // Observing ahead of the end check lets the state left by the last step count too: N
        // driven frames give N + 1 observations.
        m_scenario.observe(*game);
        if (m_scenario.isDone())
            return false;
        m_scenario.drive(*game);
        return true;
    }
    [[nodiscard]] std::string summary() const override
    {
        return m_scenario.isDone() ? "stress: done\n" + m_scenario.describeCoverage() : "";
    }

private:
    StressScenario m_scenario;
};

/// The statistics and the slowest frames, by frame of the scenario (the world changes at two
/// thirds of the run).
void printFrames(const char* name, const StressStatistics& frames)
{
    std::printf("%s\n", frames.describe(name).c_str());
    std::printf("  slowest frames:");
    for (const size_t frame : frames.getSlowest(SLOWEST_FRAMES_SHOWN))
        std::printf(" %zu (%.0f µs)", frame, frames.getSample(frame));
    std::printf("\n");
}

} // namespace

// 1200 frames are 20 simulated seconds; spent in 2,000,000 µs, they give 10. With nothing timed
// the result is 0 rather than a division by zero.
double StressTimings::getRealTimeMultiple() const
{
    const double spent = step.getTotal() + draw.getTotal();
    return spent > 0 ? double(step.getCount()) / 60.0 / (spent / 1e6) : 0.0;
}

bool stepUntilGameRuns()
{
    eng::Director* director = eng::Director::getInstance();
    for (int frame = 0; frame < MAX_LOGO_FRAMES && !getRunningLayer(); ++frame)
        director->step();
    if (getRunningLayer())
        return true;
    eng::Log::error("stress: the game scene never started");
    return false;
}

bool runStressFrames(StressScenario& scenario, StressDrawTimer* drawTimer, StressTimings& timings)
{
    HelloWorld* game = getRunningLayer();
    const Clock::time_point setupStart = Clock::now();
    if (!game || !scenario.start(*game))
        return false;
    // The wait belongs to the setup time, so it must end before that is read on the next line.
    eng::TextureCache::getInstance().waitForPreloads();
    timings.setupMicroseconds = microsecondsSince(setupStart);
    eng::Director* director = eng::Director::getInstance();
    while (!scenario.isDone() && !director->isEnded()) {
        // Kept ahead of the clock's start, so the walk over units and effects is not charged to
        // the frame.
        scenario.observe(*game);
        const Clock::time_point start = Clock::now();
        scenario.drive(*game);
        director->step();
        const double frame = microsecondsSince(start);
        // Drawing happens inside the Director's step, so it is taken out of the frame: 9000 µs
        // with 6000 µs of drawing leaves 3000 µs for the step.
        const double draw = drawTimer ? drawTimer->getLastFrameMicroseconds() : 0.0;
        timings.step.add(frame - draw);
        if (drawTimer)
            timings.draw.add(draw);
        // The scene stays for the whole run; a run that lost it has nothing left to drive.
        if (getRunningLayer() != game)
            return false;
    }
    // The loop observes before each step, so the outcome of the last one is still to be counted.
    scenario.observe(*game);
    return true;
}

int runStressHeadless(const CommandLineOptions& options)
{
    const long seed = options.seed.value_or(DEFAULT_STRESS_SEED);
    // Set before the application launches, so that whatever launching draws at random already
    // follows the seed.
    setFixedGameSeed(seed);
    AppDelegate application;
    if (!application.applicationDidFinishLaunching())
        return 1;
    eng::Director* director = eng::Director::getInstance();
    // Declared before the timer, which holds a reference to its renderer: locals are destroyed in
    // reverse order, so the timer goes first.
    std::unique_ptr<eng::OffscreenTarget> offscreen;
    std::unique_ptr<StressDrawTimer> drawTimer;
    if (options.draw) {
        offscreen = eng::OffscreenTarget::create();
        if (!offscreen)
            return 1;
        drawTimer = std::make_unique<StressDrawTimer>(offscreen->getRenderer());
    }
    // Without --draw nothing visits the scene for drawing: the frame step alone is measured.
    director->setRenderer(drawTimer.get());
    eng::TextureCache::getInstance().setPreloading(options.draw);

    StressScenario scenario(frameForSeconds(options.stressSeconds));
    StressTimings timings;
    const Clock::time_point start = Clock::now();
    // A game that never starts skips the frames, yet the report below is still printed, with zero
    // counts.
    bool ok = stepUntilGameRuns() && runStressFrames(scenario, drawTimer.get(), timings);
    const double wallSeconds = microsecondsSince(start) / 1e6;

    std::printf("stress: %.2f s simulated (%zu frames), seed %ld, %s\n", double(timings.step.getCount()) / 60.0,
                timings.step.getCount(), seed, options.draw ? "drawn at 640 x 360 (software renderer)" : "not drawn");
    std::printf("setup: %.0f µs (the scenario's commands and the background image decoding they wait for)\n",
                timings.setupMicroseconds);
    printFrames("frame step", timings.step);
    if (options.draw)
        printFrames("draw", timings.draw);
    std::printf("simulation: %.1f x real time (%.2f s of stepping; %.2f s with start-up and the scenario's checks)\n",
                timings.getRealTimeMultiple(), (timings.step.getTotal() + timings.draw.getTotal()) / 1e6, wallSeconds);
    std::printf("coverage:\n%s", scenario.describeCoverage().c_str());
    std::fflush(stdout);

    // A true result means the layer was still running after the last step, so it can be
    // dereferenced; the dump must come before the Director is reset.
    if (ok && !options.dumpStateFile.empty())
        ok = writeGameState(*getRunningLayer(), options.dumpStateFile);
    // The Director holds a plain pointer to the local timer, so it is detached before the timer is
    // destroyed.
    director->setRenderer(nullptr);
    eng::Director::reset();
    return ok ? 0 : 1;
}

std::unique_ptr<StepDriver> makeWindowedStress(double seconds, std::optional<long> seed)
{
    setFixedGameSeed(seed.value_or(DEFAULT_STRESS_SEED));
    return std::make_unique<WindowedStress>(frameForSeconds(seconds));
}
