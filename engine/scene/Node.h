#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Action;
class Renderer;

/// Base of everything in the scene graph.
/// Children are owned (retained) by their parent. Drawing order: children with negative local
/// z first, then the node itself, then the others; equal z keeps order of arrival. A node that is
/// not in the running scene has its actions, schedules and listeners paused until it enters.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    /// Prefer `create()`; the constructor is public so that `createRef<T>` can build subclasses.
    Node();
    virtual bool init() { return true; }
    /// Drops this node from the action manager, the scheduler and the event dispatcher.
    ~Node() override;

    // --- tree -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// First child with the tag, or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    /// Children in order of arrival (not sorted by z). The live list: a loop whose body may
    /// remove children must use `forEachChild` instead.
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return m_children; }
    /// Calls `visitor` for each child in order of arrival over a retained copy of the list, so
    /// the body may add or remove children; a child removed before its turn is skipped.
    void forEachChild(const std::function<void(Node*)>& visitor) const;
    [[nodiscard]] size_t getChildrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* getParent() const { return m_parent; }
    /// `cleanup` stops the node's actions and schedules, recursively, before it is released.
    void removeFromParent(bool cleanup = true);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    /// Changes the draw order among siblings; the node counts as newly arrived among equals.
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Children in drawing order (z, then arrival).
    [[nodiscard]] std::vector<Node*> getChildrenInDrawOrder() const;

    // --- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] const Vec2& getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    /// (0,0) bottom-left … (1,1) top-right of the content; the point that sits at the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return m_contentSize; }
    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    void setScaleX(float s);
    void setScaleY(float s);
    /// The x scale; meaningful as "the scale" when both are equal.
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    /// Degrees, clockwise.
    void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return m_rotation; }
    /// When true, (0,0) of the node space sits at the position and the anchor is only the pivot
    /// of rotation and scale (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);

    /// Local space → parent space.
    [[nodiscard]] AffineTransform getNodeToParentTransform() const;
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The content rectangle transformed into the parent's space (axis-aligned hull).
    [[nodiscard]] Rect getBoundingBox() const;
    /// The same in world space: where the node lies on the screen.
    [[nodiscard]] Rect getBoundingBoxInWorld() const;

    // --- appearance -------------------------------------------------------------------------
    virtual void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    [[nodiscard]] const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] uint8_t getOpacity() const { return m_opacity; }
    /// When on, children draw with their opacity multiplied by this node's displayed opacity.
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    /// Opacity after cascading from ancestors that cascade.
    [[nodiscard]] uint8_t getDisplayedOpacity() const;
    /// Not owned.
    void setUserData(void* data) { m_userData = data; }
    [[nodiscard]] void* getUserData() const { return m_userData; }

    // --- life on stage ----------------------------------------------------------------------
    /// Called when the node (or an ancestor) joins the running scene; resumes its actions,
    /// schedules and listeners. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene; pauses them. Overrides must call the base.
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return m_running; }
    /// Paused by `pause()` or by leaving the stage; `onEnter` resumes.
    [[nodiscard]] bool isPaused() const { return m_paused; }
    /// Stops actions and schedules of this node and of all its descendants.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------------------------
    /// Runs the action on this node (paused until the node is running); returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    // --- schedules --------------------------------------------------------------------------
    /// Calls `update(dt)` every step.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    /// Calls `callback` every `interval` seconds (0: every step) under `key`; rescheduling the
    /// same key replaces the interval. `repeat` extra calls after the first (−1: forever) and
    /// `delay` before the first.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses / resumes this node's actions, schedules and listeners (not its children's).
    virtual void pause();
    virtual void resume();

    // --- drawing ----------------------------------------------------------------------------
    /// Draws this node and its visible children in drawing order. `parentTransform` maps the
    /// parent's space to the design area; `parentOpacity` is the factor this node's opacity is
    /// multiplied by (a transition passes one to fade a whole scene). Children get this node's
    /// drawn opacity when it cascades, else `parentOpacity` unchanged.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity);
    /// Draws this node's own content; `transform` maps its space to the design area.
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*transform*/, uint8_t /*opacity*/) {}

    /// Frame animations set texture rectangles through these; sprites override them. A node
    /// that reports no current rectangle is not restored when an animation asks for that.
    virtual void setTextureRectForAnimation(const Rect& /*rect*/) {}
    [[nodiscard]] virtual std::optional<Rect> getTextureRectForAnimation() const { return std::nullopt; }

private:
    void detachChild(Node* child, bool cleanup);
    /// True while the managers must hold this node's actions, schedules and listeners.
    [[nodiscard]] bool isHeld() const { return !m_running || m_paused; }

    std::vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_tag = INVALID_TAG;
    std::string m_name;
    int m_localZOrder = 0;
    uint64_t m_orderOfArrival = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_ignoreAnchor = false;

    bool m_visible = true;
    Color3B m_color = Color3B::WHITE;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    void* m_userData = nullptr;

    bool m_running = false;
    bool m_paused = false;
    /// Children sorted by (z, arrival), rebuilt when marked stale.
    mutable std::vector<Node*> m_drawOrder;
    mutable bool m_drawOrderStale = false;
};

} // namespace eng
