/*
 * Checks that the global instance pointer follows the lifetime of Application objects and that the
 * application reports the device's language. Construction sets the pointer and destruction clears
 * it, so an application left alive by one test would upset the next.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace {

class TestApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, InstanceIsTheLiveApplicationAndGoesWithIt)
{
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
    {
        TestApplication app;
        EXPECT_EQ(eng::Application::getInstance(), &app);
    }
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

TEST(ApplicationTest, OlderApplicationGoingDoesNotClearTheNewerOne)
{
    auto older = std::make_unique<TestApplication>();
    // Takes over as the instance while the older one still exists.
    TestApplication newer;
    // The destructor may clear the pointer only if it still points to the object being destroyed.
    older.reset();
    EXPECT_EQ(eng::Application::getInstance(), &newer);
}

TEST(ApplicationTest, CurrentLanguageIsTheDevicesLanguage)
{
    TestApplication app;
    for (auto language : {eng::LanguageType::Korean, eng::LanguageType::English}) {
        eng::Device::setLanguageOverride(language);
        EXPECT_EQ(app.getCurrentLanguage(), language);
    }
    // The override is shared by the whole process, so it is cleared for the tests that follow.
    eng::Device::clearLanguageOverride();
}

} // namespace
