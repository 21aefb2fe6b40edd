#include "dev/StepDrivers.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Writes each call it gets into a log shared with the other drivers, so their order shows.
class RecordingDriver : public StepDriver {
public:
    RecordingDriver(std::string name, std::vector<std::string>& log, uint64_t lastFrame, bool succeeds = true)
        : m_name(std::move(name)), m_log(log), m_lastFrame(lastFrame), m_succeeds(succeeds)
    {
    }
    bool playFrame(uint64_t frame) override
    {
        m_log.push_back(m_name + " play " + std::to_string(frame));
        return frame < m_lastFrame;
    }
    void afterStep(uint64_t frame) override { m_log.push_back(m_name + " after " + std::to_string(frame)); }
    [[nodiscard]] std::string summary() const override { return m_name + " done\n"; }
    [[nodiscard]] bool succeeded() const override { return m_succeeds; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    uint64_t m_lastFrame;
    bool m_succeeds;
};

/// Steps as the headless loop does until the drivers end the run; the frames stepped.
uint64_t run(StepDrivers& drivers)
{
    uint64_t frame = 0;
    while (drivers.beforeStep(frame))
        ++frame;
    return frame;
}

TEST(StepDrivers, ChecksTheLastStepThenPlaysInOrderUntilADriverOrTheLimitEndsTheRun)
{
    struct Case {
        const char* name;
        uint64_t scriptLast, botLast, frameLimit, framesRun;
        std::vector<std::string> tail; ///< the log from frame 1 on
    };
    const std::vector<Case> cases = {
        {"the bot is done first", 5, 1, 100, 1,
         {"script after 1", "bot after 1", "script play 1", "bot play 1"}},
        // A driver that is done ends the frame: the ones after it send nothing more.
        {"the script is done first", 1, 5, 100, 1, {"script after 1", "bot after 1", "script play 1"}},
        // The limit comes after the checks of the step that reached it.
        {"the limit", 5, 5, 1, 1, {"script after 1", "bot after 1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        StepDrivers drivers(c.frameLimit);
        drivers.add(std::make_unique<RecordingDriver>("script", log, c.scriptLast));
        drivers.add(std::make_unique<RecordingDriver>("bot", log, c.botLast));
        EXPECT_EQ(run(drivers), c.framesRun) << c.name;
        std::vector<std::string> expected = {"script play 0", "bot play 0"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(log, expected) << c.name;
    }
}

TEST(StepDrivers, FinishChecksAStepNotYetCheckedAndSumsUpEveryDriver)
{
    std::vector<std::string> log;
    StepDrivers drivers(100);
    drivers.add(std::make_unique<RecordingDriver>("script", log, 0));
    drivers.add(std::make_unique<RecordingDriver>("bot", log, 0, false));
    EXPECT_FALSE(drivers.beforeStep(0));
    std::ostringstream out;
    // The game ended itself after a step the drivers had not seen.
    EXPECT_FALSE(drivers.finish(1, out)) << "the bot failed";
    EXPECT_EQ(log, (std::vector<std::string>{"script play 0", "script after 1", "bot after 1"}));
    EXPECT_EQ(out.str(), "script done\nbot done\n");
}

} // namespace
