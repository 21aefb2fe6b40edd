// The scene graph: geometry, drawing order, opacity, life on stage and removal.
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessRenderer.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

/// Draws one solid rectangle whose red channel names it.
class Box : public Node {
public:
    static Box* create(uint8_t id, int z = 0)
    {
        Box* box = createRef<Box>();
        box->id = id;
        box->setLocalZOrder(z);
        box->setContentSize({10.f, 10.f});
        return box;
    }
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override
    {
        // Alpha takes the opacity that the visit worked out, so a recorded draw also shows how
        // strongly the box was drawn.
        renderer.drawSolidRect(getContentSize(), transform, {id, 0, 0, opacity});
    }
    uint8_t id = 0;
};

class NodeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The director gets a pointer to the fixture's own renderer, whose last frame the tests
        // read back.
        director().setRenderer(&renderer);
    }
    /// Ids in the order the last frame drew them.
    std::vector<int> drawnIds()
    {
        // Runs one frame first, so the list reflects changes made since the previous call.
        steps(1);
        std::vector<int> ids;
        for (const auto& draw : renderer.getLastFrame().draws)
            ids.push_back(draw.color.r);
        return ids;
    }
    HeadlessRenderer renderer;
};

void expectNear(const Vec2& actual, const Vec2& expected)
{
    // The tolerance absorbs float rounding: the sine and cosine of a right angle, for instance,
    // don't come out as exactly 1 and 0.
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << actual << " vs " << expected;
}

// Each row checks the bounding box in the parent's space and where the middle of the right edge
// lands. With a centre anchor the box starts at 100 - 0.5 x 20 = 90 and 50 - 0.5 x 10 = 45. Scale
// 2 doubles the distances from the anchor, giving 80 and 40. Turned by 90 degrees, the 20 x 10
// content covers 10 x 20, and the point 10 to the right of the anchor ends up 10 below it, at
// (100, 40).
TEST_F(NodeTest, TransformPlacesTheAnchorAtThePosition)
{
    struct Case {
        const char* what; Vec2 anchor; float scale; float rotation; bool ignoreAnchor;
        Rect box; Vec2 rightMiddleInParent;
    };
    // Content 20 x 10 at (100, 50).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1.f, 0.f, false, {90, 45, 20, 10}, {110, 50}},
        {"corner anchor", {0.f, 0.f}, 1.f, 0.f, false, {100, 50, 20, 10}, {120, 55}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2.f, 0.f, false, {80, 40, 40, 20}, {120, 50}},
        {"90 degrees clockwise turns right into down", {0.5f, 0.5f}, 1.f, 90.f, false, {95, 40, 10, 20}, {100, 40}},
        {"anchor ignored for position", {0.5f, 0.5f}, 1.f, 0.f, true, {100, 50, 20, 10}, {120, 55}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> node(Node::create());
        node->setContentSize({20.f, 10.f});
        node->setPosition(100.f, 50.f);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        // When the anchor is ignored, the position places the content's corner instead, so the box
        // starts at (100, 50) although the anchor is still the centre.
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        SCOPED_TRACE(c.what);
        const Rect box = node->getBoundingBox();
        expectNear(box.origin, c.box.origin);
        expectNear({box.size.width, box.size.height}, {c.box.size.width, c.box.size.height});
        // (20, 5) is the middle of the right edge in the node's own, unscaled coordinates.
        expectNear(node->getNodeToParentTransform().apply({20.f, 5.f}), c.rightMiddleInParent);
    }
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNestedNodeSpace)
{
    Node* parent = addNode();
    parent->setPosition(10.f, 20.f);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setPosition(5.f, 5.f);
    child->setRotation(180.f);
    parent->addChild(child);
    // The child's origin is scaled by the parent and then shifted: 10 + 2 x 5 = 20 and 20 + 2 x 5
    // = 30.
    expectNear(child->convertToWorldSpace({0.f, 0.f}), {20.f, 30.f});
    // The half turn makes (1, 0) into (-1, 0), and the parent's scale makes that 2 to the left of
    // 20.
    expectNear(child->convertToWorldSpace({1.f, 0.f}), {18.f, 30.f});
    // The way back: (18, 26) lies (-2, -4) from the child's origin, which is (-1, -2) after
    // halving and (1, 2) after undoing the half turn.
    expectNear(child->convertToNodeSpace({18.f, 26.f}), {1.f, 2.f});
}

TEST_F(NodeTest, DrawsNegativeZThenSelfThenTheRestTiesByArrival)
{
    Box* parent = Box::create(100);
    scene->addChild(parent);
    parent->addChild(Box::create(1, 0));
    parent->addChild(Box::create(2, -1));
    Box* three = Box::create(3, 0);
    parent->addChild(three);
    parent->addChild(Box::create(4, 1));
    parent->addChild(Box::create(5, -1));
    // Boxes 2 and 5 at z -1 come before the parent, 100. Then follow 1 and 3, which share z 0 and
    // keep their order of arrival, and last 4.
    EXPECT_EQ(drawnIds(), (std::vector<int>{2, 5, 100, 1, 3, 4}));
    parent->getChildren()[0]->setLocalZOrder(0); // re-arrives behind 3 among the z 0 children
    // A changed order counts as a new arrival. Box 3 was added before box 5, yet it is now drawn
    // after it among the z -1 children.
    three->setLocalZOrder(-1);
    EXPECT_EQ(drawnIds(), (std::vector<int>{2, 5, 3, 100, 1, 4}));
}

TEST_F(NodeTest, InvisibleNodesAndTheirChildrenAreNotDrawn)
{
    Box* hidden = Box::create(1);
    scene->addChild(hidden);
    hidden->addChild(Box::create(2));
    scene->addChild(Box::create(3));
    // Only the parent is switched off. Box 2 keeps its own visible flag and drops out because it
    // sits below a hidden node.
    hidden->setVisible(false);
    EXPECT_EQ(drawnIds(), (std::vector<int>{3}));
}

TEST_F(NodeTest, OpacityMultipliesDownOnlyThroughCascadingNodes)
{
    // Opacities multiply as fractions of 255, with the remainder dropped. In the third row the
    // child gets 128 x 128 / 255 = 64; in the fourth, 200 x 128 / 255 = 100.
    struct Case { bool cascade; uint8_t parentOpacity; uint8_t childOpacity; uint8_t factor; uint8_t parentDrawn; uint8_t childDrawn; };
    const Case cases[] = {
        {false, 128, 255, 255, 128, 255},
        {true, 128, 255, 255, 128, 128},
        {true, 128, 128, 255, 128, 64},
        // A transition's factor reaches every node, cascading or not.
        {false, 255, 200, 128, 128, 100},
        {true, 128, 255, 128, 64, 64},
    };
    for (const Case& c : cases) {
        RefPtr<Box> parent(Box::create(1));
        Box* child = Box::create(2);
        parent->addChild(child);
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setOpacity(c.parentOpacity);
        child->setOpacity(c.childOpacity);
        // The parent is visited directly and not through the scene, because the factor can then be
        // passed in. That is why the frame is opened and closed by hand.
        renderer.beginFrame();
        parent->visit(renderer, AffineTransform::identity(), c.factor);
        renderer.endFrame();
        const auto& draws = renderer.getLastFrame().draws;
        ASSERT_EQ(draws.size(), 2u);
        // The child has z 0 and so draws after its parent, which makes the first draw the
        // parent's.
        EXPECT_EQ(draws[0].color.a, c.parentDrawn);
        EXPECT_EQ(draws[1].color.a, c.childDrawn);
        // The factor is an argument of visit alone, so the displayed opacity is compared with the
        // drawn alpha only where a factor of 255 changes nothing.
        if (c.factor == 255) {
            EXPECT_EQ(child->getDisplayedOpacity(), c.childDrawn);
        }
    }
}

TEST_F(NodeTest, EnteringAndLeavingTheStageReachesEveryDescendant)
{
    struct Tracker : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        // Logged before the base call, which passes the event on to the children; onExit logs
        // after it. The entries therefore nest, with the child's two inside the parent's.
        void onEnter() override { log->push_back("enter " + name); Node::onEnter(); }
        void onExit() override { Node::onExit(); log->push_back("exit " + name); }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        Tracker* t = createRef<Tracker>();
        // Must be set before the node goes on stage, since onEnter writes through this pointer.
        t->log = &log;
        t->name = name;
        return t;
    };
    Tracker* parent = make("parent");
    Tracker* child = make("child");
    parent->addChild(child);
    EXPECT_TRUE(log.empty()) << "not on stage yet";
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    // Without this reference, removing the parent could free it together with the child, which is
    // still asked a question below.
    const RefPtr<Node> keep(parent);
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "exit child", "exit parent"}));
}

TEST_F(NodeTest, ARemovedNodeIsReleasedByItsParent)
{
    Node* node = addNode();
    node->setTag(7);
    const RefPtr<Node> watch(node);
    // Drops the pool's reference from creating the node. Otherwise it would be counted along with
    // the scene's and the one held by watch.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(watch->getReferenceCount(), 2u) << "the parent and this test";
    EXPECT_EQ(scene->getChildByTag(7), node);
    scene->removeChildByTag(7);
    // Only watch still holds the node, which also keeps it alive for the getParent call below.
    EXPECT_EQ(watch->getReferenceCount(), 1u);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(watch->getParent(), nullptr);
}

TEST_F(NodeTest, ChildrenCanBeRemovedWhileVisitingThemWithForEachChild)
{
    // Each child removes the next one (the last removes the first): removed ones are skipped,
    // and one freed before its turn is never touched (ASan would see it).
    for (int i = 0; i < 4; ++i)
        addNode()->setTag(i);
    std::vector<int> visited;
    scene->forEachChild([&](Node* child) {
        visited.push_back(child->getTag());
        // Child 0 removes 1, so 2 is next and removes 3. That leaves 0 and 2 both as the visited
        // children and as those still in the scene.
        scene->removeChildByTag((child->getTag() + 1) % 4);
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 2}));
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

} // namespace
