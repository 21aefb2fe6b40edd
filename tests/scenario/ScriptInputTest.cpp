// Scripts that send what no backend would: the game hears only what a real device could send.
#include "support/GameHarness.h"

#include <sstream>

#include "dev/script/ScriptPlayer.h"
#include "hud/Joystick.h"
#include "support/LogCapture.h"

namespace {

class ScriptInput : public GameHarness {
  protected:
    /// Plays the script from frame 0 on, until it has nothing left.
    void play(const std::string& script)
    {
        std::string error;
        auto events = parseInputScript(script, false, error);
        ASSERT_TRUE(events) << error;
        ScriptPlayer player(
            std::move(*events), "script.txt", [](const std::vector<std::string>&) { return std::string(); },
            [] { return true; });
        for (uint64_t frame = 0; player.playFrame(frame); ++frame)
            step();
    }
    /// "at SECONDS touch PHASE X Y" for a point `offset` from the stick's centre.
    std::string touchOnStick(double seconds, const char* phase, const eng::Vec2& offset) const
    {
        const eng::Vec2 at = m_game->getJoystick()->getPosition() + offset;
        std::ostringstream line;
        line << "at " << seconds << " touch " << phase << ' ' << at.x << ' ' << at.y << '\n';
        return line.str();
    }
    size_t countWarnings(const std::string& text) const
    {
        size_t count = 0;
        for (const auto& [level, line] : log.lines())
            count += level == eng::LogLevel::Warning && line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    LogCapture log;
};

TEST_F(ScriptInput, AKeyReleasedWithoutItsPressIsIgnored)
{
    play("at 0.1 key up back\nat 0.5 quit\n");
    EXPECT_FALSE(CPopupManager::isShowPopup()) << "no quit dialog from a release alone";
    EXPECT_EQ(countWarnings("script.txt: line 1: key up without its key down; ignored"), 1u);

    play("at 0.1 key down back\nat 0.2 key up back\nat 0.5 quit\n");
    EXPECT_TRUE(CPopupManager::isShowPopup()) << "a press and its release still ask";
    EXPECT_EQ(countWarnings("without its key down"), 1u);
}

TEST_F(ScriptInput, TwoTouchDownsAndTwoUpsLeaveTheHeroStopped)
{
    // The second finger lands away from the stick, where nothing claims it: taken as a new
    // touch it would take the stick's touch away, and the stick would never hear its lift.
    const eng::Vec2 start = hero().getCoordPosition();
    play(touchOnStick(0.1, "down", {20, 0}) + "at 0.5 touch down 320 200\n" + touchOnStick(1, "up", {20, 0}) +
         "at 1.2 touch up 320 200\nat 3 quit\n");
    EXPECT_EQ(countWarnings("line 2: touch down while the finger is already down"), 1u);
    EXPECT_EQ(countWarnings("line 4: touch move or up without a touch down"), 1u);
    EXPECT_FALSE(m_game->getJoystick()->isSelected());
    EXPECT_EQ(hero().getNowCommandData(), Hold);
    EXPECT_GT(hero().getCoordPosition().x, start.x) << "he walked east while the first finger was down";
    const eng::Vec2 stoppedAt = hero().getCoordPosition();
    step(60);
    EXPECT_EQ(hero().getCoordPosition(), stoppedAt);
}

} // namespace
