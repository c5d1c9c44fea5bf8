#pragma once
// The scene-graph node: a transform, colour and opacity that cascade to children, children kept in
// draw order (z-order, then order of arrival), tags, actions and timers. Everything on screen is a
// Node; a Scene is the root of one screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/DrawnChange.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/ChildList.h"

namespace engine {

class Action;
class Renderer;

// What a parent hands to a child while drawing.
struct DrawContext {
    AffineTransform toWorld;      // node space -> world (design points)
    uint8_t opacity = 255;        // displayed opacity, cascaded
    Color3B color;                // displayed colour, cascaded
    bool operator==(const DrawContext&) const = default;
};

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // --- geometry -------------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor);             // (0,0) bottom-left .. (1,1) top-right of the content
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) {
        visible_ = visible;
        DrawnChange::mark();
    }
    bool isVisible() const { return visible_; }

    // --- colour and opacity (cascade to children: a fading menu fades its items) ----------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;          // own opacity times the ancestors'
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;            // own colour times the ancestors'
    // Whether this node's own opacity and colour also apply to its children. On by default; a colour
    // layer turns both off, since its colour and alpha describe its fill, not a tint of what it holds.
    void setCascadeOpacityEnabled(bool enabled) {
        cascadeOpacity_ = enabled;
        DrawnChange::mark();
    }
    void setCascadeColorEnabled(bool enabled) {
        cascadeColor_ = enabled;
        DrawnChange::mark();
    }

    // --- tree ----------------------------------------------------------------------------------
    void addChild(Node* child);                   // z-order 0, no tag
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;           // first child with that tag, in draw order
    ChildList getChildren() const;                // in draw order
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // A child given a new z-order is drawn after the children already at that z-order.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    bool isRunning() const { return running_; }

    // --- space conversion ------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Rect getBoundingBox() const;                  // the content rectangle in the parent's space

    // --- life cycle (propagated through the tree by the default implementations) ---------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();                       // stops actions and timers, recursively

    // --- actions --------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---------------------------------------------------------------------------------
    // Per-frame update: calls update(dt) every frame while the node is running and not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Interval call-back under a key unique for this node; interval 0 means every frame.
    // Rescheduling an existing key only changes its interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();                // the per-frame update included

    // Pauses or resumes this node's actions, timers and event listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const;

    // --- drawing --------------------------------------------------------------------------------
    // Visits the subtree in draw order: children with negative z-order, this node, the rest.
    void visit(Renderer& renderer, const DrawContext& parentContext);
    virtual void draw(Renderer& renderer, const DrawContext& context) {}

    // Calls `fn` on every node of the subtree in draw order (the node drawn last is visited last).
    void forEachInDrawOrder(const std::function<void(Node*)>& fn);

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Node();
    ~Node() override;

private:
    void insertChild(Node* child, int localZOrder, int tag);
    void sortChildrenIfNeeded() const;
    void detachChild(Node* child, size_t index, bool cleanup);
    // The children as they are now, each kept alive, for walks whose call-backs may change the tree.
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    int localZOrder_ = 0;
    uint64_t arrivalOrder_ = 0;   // ties among equal z-orders are broken by order of arrival
    int tag_ = INVALID_TAG;

    Node* parent_ = nullptr;      // not owned: the parent owns us
    mutable ChildList::Storage children_;
    mutable bool childrenNeedSorting_ = false;
    bool running_ = false;
    bool transitionFinished_ = false;   // onEnterTransitionDidFinish seen since the last onEnter
};

}  // namespace engine
