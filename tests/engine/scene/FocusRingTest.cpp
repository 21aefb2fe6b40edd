/*
 * Checks how focus moves over the items of a menu and what pressing does. Items are told apart by
 * tag: a test places them, moves the ring, then reads the focused tag or the list of tags pressed.
 * The ring is given the menu on each call, so items hidden or disabled between calls must be taken
 * into account the next time.
 */
#include "engine/scene/FocusRing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

/// A menu of 20 x 10 items placed by their lower-left corners, each named by its tag, counting
/// its activations.
class FocusRingTest : public EngineFixture {
  protected:
    void SetUp() override
    {
        // The base goes first, since the menu is added to the fixture's scene.
        EngineFixture::SetUp();
        menu = Menu::create();
        scene->addChild(menu);
    }
    MenuItem* addItem(int tag, float x, float y)
    {
        auto* item = createRef<MenuItem>();
        item->setTag(tag);
        item->setContentSize(Size(20, 10));
        item->setPosition(x, y);
        item->setCallback([this](MenuItem* sender) { pressed.push_back(sender->getTag()); });
        menu->addChild(item);
        return item;
    }
    std::vector<int> order() const
    {
        std::vector<int> tags;
        for (const Node* node : FocusRing::collect(*menu))
            tags.push_back(node->getTag());
        return tags;
    }
    // Gives -1 when nothing can take the focus.
    int focusedTag() const
    {
        const Node* node = ring.getFocused(*menu);
        return node ? node->getTag() : -1;
    }

    Menu* menu = nullptr;
    FocusRing ring;
    std::vector<int> pressed;
};

TEST_F(FocusRingTest, ReadingOrderTakesRowsTopDownThenLeftToRightAndSkipsWhatATapWouldNotReach)
{
    // Added out of order, so insertion order cannot pass for reading order. Greater y is higher:
    // the row at 100 gives 1 and 2, the row at 50 gives 3 and 4.
    addItem(4, 100, 50);
    addItem(1, 0, 100);
    addItem(3, 0, 50);
    addItem(2, 100, 100);
    addItem(5, 200, 50)->setVisible(false);
    addItem(6, 200, 100)->setEnabled(false);
    Node* hiddenGroup = Node::create();
    hiddenGroup->setVisible(false);
    menu->addChild(hiddenGroup);
    // Itself visible and enabled, yet left out because its parent is hidden.
    auto* insideHidden = createRef<MenuItem>();
    hiddenGroup->addChild(insideHidden);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4}));

    menu->setEnabled(false);
    EXPECT_TRUE(order().empty()) << "a disabled menu takes no taps";
    menu->setEnabled(true);
    menu->setVisible(false);
    EXPECT_TRUE(order().empty());
}

TEST_F(FocusRingTest, TabComesRoundBothWaysAndAnArrowTakesTheNearestControlThatWay)
{
    // 1 . 2
    // 3 4 .
    //  5       (from 4, 5 lies nearer to the left than 3 does, but off to the side)
    addItem(1, 0, 100);
    addItem(2, 100, 100);
    addItem(3, 0, 60);
    addItem(4, 60, 60);
    addItem(5, 30, 35);
    struct Step {
        FocusRing::Move move;
        int to;
    };
    using M = FocusRing::Move;
    // Item 5 is lowest and so last in order: Previous from 1 wraps to it and Next wraps back. Up
    // from 4, at x 60, picks 2, which is 40 to the side, over 1, which is 60. Where nothing lies
    // that way, as left of 3 or right of 2, the focus stays.
    const Step steps[] = {{M::Previous, 5}, {M::Next, 1},  {M::Next, 2}, {M::Down, 4},  {M::Left, 3},
                          {M::Left, 3},     {M::Right, 4}, {M::Up, 2},   {M::Right, 2}, {M::Left, 1}};
    EXPECT_EQ(focusedTag(), 1) << "the first control until a move";
    for (const Step& s : steps) {
        ring.move(*menu, s.move);
        EXPECT_EQ(focusedTag(), s.to) << "move " << int(s.move);
    }
}

TEST_F(FocusRingTest, PressActivatesTheFocusedItemAndAFocusThatGoesFallsToTheFirst)
{
    addItem(1, 0, 100);
    MenuItem* second = addItem(2, 100, 100);
    addItem(3, 0, 50);
    // The unset focus counts as item 1, so this lands on 2.
    ring.move(*menu, FocusRing::Move::Next);
    EXPECT_TRUE(ring.press(*menu));
    second->setVisible(false);
    EXPECT_EQ(focusedTag(), 1);
    // Goes from 1 to 3, since the hidden 2 is no longer in the order.
    ring.move(*menu, FocusRing::Move::Next);
    EXPECT_EQ(focusedTag(), 3) << "moves go on from where the focus is seen";
    EXPECT_TRUE(ring.press(*menu));
    EXPECT_EQ(pressed, (std::vector<int>{2, 3}));

    menu->setVisible(false);
    EXPECT_FALSE(ring.press(*menu));
    EXPECT_EQ(pressed.size(), 2u);
}

} // namespace
