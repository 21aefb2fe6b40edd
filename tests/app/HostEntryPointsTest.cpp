/*
 * Starts the application inside the test process and steps the director by hand to check the
 * start-up sequence and how the host's calls act at each stage of it. The fixture resets the
 * director, connects the host bridge and then begins to record calls and log lines. A resume from
 * the host is only posted and takes effect in the next step, so the tests step once between the
 * call and the checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/AppDelegate.h"
#include "app/HostEntryPoints.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Scene.h"
#include "scene/HelloWorld.h"
#include "support/LogCapture.h"

namespace {

class HostEntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
        connectToHost();
        // Clearing comes after connecting, and the log capture starts last, so that nothing from
        // the set-up is counted in a test.
        eng::HostBridge::getInstance().clearCalls();
        m_log.emplace();
    }
    void TearDown() override
    {
        m_log.reset();
        // An empty handler takes the banner method away again, so calls to it from later tests are
        // recorded as not handled until connectToHost runs.
        eng::HostBridge::getInstance().registerStaticMethod(HOST_ACTIVITY_CLASS, "ShowAdmobCalledByNative", {});
        eng::Director::reset();
    }

    static void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            eng::Director::getInstance()->step();
    }

    /// Runs the start-up until the game layer is on stage.
    HelloWorld* startGame()
    {
        EXPECT_TRUE(m_application.applicationDidFinishLaunching());
        // The limit of 600 frames, ten seconds of game time, makes a start-up that never reaches
        // the game return null instead of looping for ever. Callers assert on the result.
        for (int i = 0; i < 600 && !findLayer(); ++i)
            steps(1);
        return findLayer();
    }

    // Needs both the tag and the type to match, so it gives null during the logo, during the
    // cross-fade and for another kind of node under the tag.
    static HelloWorld* findLayer()
    {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<HelloWorld*>(scene->getChildByTag(HelloWorld::LAYER_TAG)) : nullptr;
    }

    /// The lines the layer lookup logged, at any level.
    std::vector<std::string> runningLayerLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_log->texts())
            if (line.rfind("getRunningLayer", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    AppDelegate m_application;
    std::optional<LogCapture> m_log;
};

TEST_F(HostEntryPointsTest, TheMusicStartsWithTheGameSceneNotUnderTheLogo)
{
    // Drops any engine an earlier test used, so that the empty path below is not a leftover. The
    // pointer taken next is used to the end of the test, so the start-up must keep that engine.
    eng::AudioEngine::setShared(nullptr);
    const eng::AudioEngine* audio = eng::AudioEngine::getShared();
    ASSERT_TRUE(m_application.applicationDidFinishLaunching());
    steps(59);
    EXPECT_EQ(audio->getMusicPath(), "") << "the logo is silent";
    // Stops at the first frame with music, so the layer check below shows that the game was
    // already on stage by then.
    for (int i = 0; i < 120 && audio->getMusicPath().empty(); ++i)
        steps(1);
    EXPECT_NE(findLayer(), nullptr);
    EXPECT_EQ(audio->getMusicPath(), "Sounds/music/fields.mp3");
    eng::Director::reset();
    EXPECT_EQ(audio->getMusicPath(), "") << "the music ends with the game";
}

TEST_F(HostEntryPointsTest, StartUpShowsTheLogoForASecondThenCrossFadesIntoTheGame)
{
    ASSERT_TRUE(m_application.applicationDidFinishLaunching());
    const eng::Director* director = eng::Director::getInstance();
    EXPECT_EQ(director->getWinSize(), eng::Size(640, 360));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

    eng::Scene* logo = director->getRunningScene();
    steps(59);
    EXPECT_EQ(director->getRunningScene(), logo) << "the logo stays one second";
    // 59 + 25 = 84 frames lie inside the cross-fade, which runs from frame 60 to about 90. The ten
    // steps after it reach 94, past its end.
    steps(25);
    EXPECT_EQ(findLayer(), nullptr) << "the cross-fade lasts half a second";
    steps(10);
    EXPECT_NE(findLayer(), nullptr);
}

TEST_F(HostEntryPointsTest, ResumeDuringTheLogoFindsNoLayerAndDoesNothing)
{
    ASSERT_TRUE(m_application.applicationDidFinishLaunching());
    onResumeNative();
    // Without this step the posted work would not have run, and the checks below would pass
    // whatever it does.
    steps(1);
    EXPECT_TRUE(runningLayerLines().empty()) << "the lookup is quiet when all is well";
    EXPECT_TRUE(eng::HostBridge::getInstance().getCalls().empty());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

TEST_F(HostEntryPointsTest, ResumeRunsOnTheMainThreadAndOpensTheMenu)
{
    HelloWorld* game = startGame();
    ASSERT_NE(game, nullptr);
    eng::HostBridge::getInstance().clearCalls();

    // Goes through the bridge instead of calling onResumeNative, so it also checks that
    // connectToHost hooked up the resume.
    eng::HostBridge::getInstance().notifyResume();
    EXPECT_FALSE(game->isShowMenu()) << "the host thread only posts";
    steps(1);
    EXPECT_TRUE(game->isShowMenu());
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    EXPECT_TRUE(runningLayerLines().empty()) << "the lookup is quiet when all is well";
    const auto calls = eng::HostBridge::getInstance().getCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].methodName, "ShowAdmobCalledByNative");
    EXPECT_TRUE(calls[0].handled);
}

TEST_F(HostEntryPointsTest, ResumeWithTheMenuOpenLeavesItOpen)
{
    HelloWorld* game = startGame();
    ASSERT_NE(game, nullptr);
    game->showMenu();
    // Opening the menu has already asked the host for the banner, so that call is cleared before
    // the resume is tested.
    eng::HostBridge::getInstance().clearCalls();

    onResumeNative();
    steps(1);
    EXPECT_TRUE(game->isShowMenu());
    EXPECT_TRUE(eng::HostBridge::getInstance().getCalls().empty()) << "the menu is not shown twice";
}

TEST_F(HostEntryPointsTest, MenuWorksWhenTheHostHasNoBanner)
{
    HelloWorld* game = startGame();
    ASSERT_NE(game, nullptr);
    eng::HostBridge::getInstance().registerStaticMethod(HOST_ACTIVITY_CLASS, "ShowAdmobCalledByNative", {});

    game->showMenu();
    EXPECT_TRUE(game->isShowMenu());
    const auto calls = eng::HostBridge::getInstance().getCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The call is still recorded, only marked as not handled, and the menu opens all the same.
    EXPECT_FALSE(calls[0].handled);
}

TEST_F(HostEntryPointsTest, NoRunningSceneMeansNoLayer)
{
    EXPECT_EQ(getRunningLayer(), nullptr);
    EXPECT_TRUE(runningLayerLines().empty()) << "the lookup is quiet when all is well";
}

TEST_F(HostEntryPointsTest, AnotherNodeUnderTheLayerTagIsNoLayerAndIsToldOnceWhileItStays)
{
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    eng::Node* impostor = eng::Node::create();
    // A plain node takes the game layer's tag, so a lookup by tag alone would return something
    // that is not a HelloWorld.
    scene->addChild(impostor, 0, HelloWorld::LAYER_TAG);
    const std::vector<std::string> told = {
        "getRunningLayer: the running scene's child tagged 10101 is not the game layer"};
    // The lookup can be called over and over, so three calls with the same wrong node must log one
    // line, not three.
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(getRunningLayer(), nullptr);
    EXPECT_EQ(runningLayerLines(), told);

    impostor->removeFromParent(true);
    EXPECT_EQ(getRunningLayer(), nullptr);
    EXPECT_EQ(runningLayerLines(), told) << "its going is not a fault";
    // The tag was free in between, so this node is a new fault and brings the count to two,
    // although the text is the same.
    scene->addChild(eng::Node::create(), 0, HelloWorld::LAYER_TAG);
    EXPECT_EQ(getRunningLayer(), nullptr);
    EXPECT_EQ(runningLayerLines().size(), 2u) << "a new one is told again";
    scene->removeChildByTag(HelloWorld::LAYER_TAG, true);
    EXPECT_EQ(getRunningLayer(), nullptr);
}

} // namespace
