/*
 * Sends made-up touches through the Director's event dispatcher to a scene with one menu, and
 * checks which side receives them. Two counters carry the answer: one rises when an item
 * activates, the other when a touch gets past the menu to the listener on the background node. The
 * helpers for pressing, moving and releasing build each Touch with the same first argument, so
 * calls in a row form one gesture. Scene and dispatcher hang off the Director singleton, which is
 * reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace eng;

/// A running scene with a menu of one image item at (100, 100) and a listener below the menu
/// that claims every touch, so swallowing shows.
class MenuTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The table test calls SetUp again for each of its rows, so the reset and the zeroed
        // counters have to come first here and can't be left to TearDown.
        Director::reset();
        activations = 0;
        touchesBelow = 0;
        FileUtils::setAssetRoot(TB_TEST_FIXTURES);
        Scene* scene = Scene::create();
        Node* background = Node::create();
        scene->addChild(background);
        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](const Touch&) {
            ++touchesBelow;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, background);

        item = MenuItemImage::create("tmx/images/terrain.png", "tmx/images/props/barrel.png",
                                     [this](MenuItem*) { ++activations; });
        // A fatal failure ends SetUp at this point, before the null item would be dereferenced.
        ASSERT_NE(item, nullptr);
        item->setPosition(100, 100);
        menu = Menu::createWithItems({item});
        // Order 1 puts the menu in front of the background, so it is offered a touch before the
        // listener tied to that node.
        scene->addChild(menu, 1);
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::reset(); }

    static void began(float x, float y) { Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(Touch(0, {x, y})); }
    static void moved(float x, float y)
    {
        Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(Touch(0, {x, y}));
    }
    static void ended(float x, float y)
    {
        Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(Touch(0, {x, y}));
    }

    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
    int activations = 0;
    int touchesBelow = 0;
};

TEST_F(MenuTest, AnItemShowsItsSelectedImageWhileHeldAndActivatesOnRelease)
{
    began(100, 100);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Holding the item isn't enough: the callback has to wait for the release.
    EXPECT_EQ(activations, 0);
    ended(100, 100);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(touchesBelow, 0) << "the menu swallows the touch it claims";
}

TEST_F(MenuTest, SlidingOffTheItemCancelsIt)
{
    began(100, 100);
    moved(300, 300);
    EXPECT_FALSE(item->isSelected());
    // The release comes where the touch slid to, so the item stays cancelled and its callback
    // doesn't run.
    ended(300, 300);
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, TouchesTheMenuDoesNotTakeReachTheListenersBelow)
{
    struct Case {
        const char* what;
        std::function<void(MenuTest&)> arrange;
    };
    const std::vector<Case> cases = {
        {"outside every item", [](MenuTest&) {}},
        {"on a disabled item", [](MenuTest& t) { t.item->setEnabled(false); }},
        {"on a hidden item", [](MenuTest& t) { t.item->setVisible(false); }},
        {"on a hidden menu", [](MenuTest& t) { t.menu->setVisible(false); }},
        {"on a disabled menu", [](MenuTest& t) { t.menu->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once. Running it again gives each row a new scene,
        // because the row before may have left its item or menu hidden or disabled.
        SetUp();
        c.arrange(*this);
        // Only the first row presses away from the item. The others press right on it at (100,
        // 100), so just the arranged state can turn the touch away.
        const bool outside = std::string(c.what) == "outside every item";
        began(outside ? 300.f : 100.f, outside ? 300.f : 100.f);
        // Released over the item in each row: a press the menu did not take must not turn into an
        // activation here.
        ended(100, 100);
        EXPECT_EQ(activations, 0) << c.what;
        EXPECT_EQ(touchesBelow, 1) << c.what;
    }
}

TEST_F(MenuTest, ALabelItemActivatesLikeAnImage)
{
    Label* label = Label::createWithTTF("Quit", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf", 20);
    // Adding 10 instead of 1 tells the two items apart: a total of 10 means the label alone ran,
    // while 11 would mean the image item ran too.
    MenuItemLabel* quit = MenuItemLabel::create(label, [this](MenuItem*) { activations += 10; });
    ASSERT_NE(quit, nullptr);
    quit->setPosition(400, 200);
    menu->addChild(quit);
    began(400, 200);
    EXPECT_TRUE(quit->isSelected());
    ended(400, 200);
    EXPECT_EQ(activations, 10);
}

} // namespace
