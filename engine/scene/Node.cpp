/*
 * Keeps a tree of nodes, each with a transform, colour, opacity and z-order, and walks it to draw,
 * enter, exit and clean up. Parents own their children through counted references, while the
 * child's pointer back is bare, so attaching and detaching must keep both sides in step. Children
 * are sorted lazily: changes set a flag, and the walks that depend on draw order sort first.
 * Life-cycle walks run over a snapshot and recheck each child, because call-backs may change the
 * tree midway. Actions and timers live in the Director's shared managers, keyed by node; entering
 * resumes them, exiting pauses them, cleanup and destruction remove them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/DrawnChange.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/DrawColor.h"

namespace engine {

namespace {

// One counter serves all nodes and only goes up, so no two arrivals share a number and ties in
// z-order always have a definite answer.
uint64_t g_nextArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

// A node's timer call-back runs with the node kept alive: it may remove the node from its parent.
Scheduler::Callback keepingAlive(Node* node, std::function<void(float)> callback) {
    // The stored lambda holds a bare pointer, so a waiting timer does not own its node; the
    // destructor unschedules it instead. A reference is taken just for the length of the call.
    return [node, callback = std::move(callback)](float dt) {
        RefPtr<Node> keep(node);
        callback(dt);
    };
}
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

Color3B multiplyColor(Color3B a, Color3B b) {
    return {scaledChannel(a.r, b.r), scaledChannel(a.g, b.g), scaledChannel(a.b, b.b)};
}

}  // namespace

Node::Node() = default;

// The managers key their entries by address, so everything filed under this node must go before
// the memory is reused.
Node::~Node() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getScheduler()->resumeTarget(this);   // forget the pause: a new node may get this address
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // A child that is also held elsewhere outlives this node, so its pointer back is cleared
    // before the list lets go of it.
    for (const RefPtr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    children_.clear();
}

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// --- geometry ----------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
    DrawnChange::mark();
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
    DrawnChange::mark();
}
void Node::setContentSize(Size size) {
    contentSize_ = size;
    DrawnChange::mark();
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    DrawnChange::mark();
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    DrawnChange::mark();
}
void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    DrawnChange::mark();
}

// --- colour and opacity --------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    DrawnChange::mark();
}

// A node's own cascade flag plays no part here, since it governs what its children receive. An
// ancestor with the flag off is skipped, but those above it still count, which matches what
// visit() passes down.
uint8_t Node::getDisplayedOpacity() const {
    uint8_t opacity = opacity_;
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (ancestor->cascadeOpacity_) opacity = scaledChannel(opacity, ancestor->opacity_);
    }
    return opacity;
}

void Node::setColor(Color3B color) {
    color_ = color;
    DrawnChange::mark();
}

Color3B Node::getDisplayedColor() const {
    Color3B color = color_;
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (ancestor->cascadeColor_) color = multiplyColor(color, ancestor->color_);
    }
    return color;
}

// --- tree ----------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, 0, INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        ENGINE_LOG_ERROR("Node", "addChild: no child given");
        return;
    }
    // A node has one parent pointer, so it must be removed from its old parent before it can join
    // another.
    if (child->parent_ || child == this) {
        ENGINE_LOG_ERROR("Node", "addChild: the child already has a parent");
        return;
    }
    // A child that gets this far has no parent, so a match means it is the root of this node's own
    // tree. Linking it would close a ring, and walks up parent_, such as the one in
    // getNodeToWorldTransform, would never end.
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            ENGINE_LOG_ERROR("Node", "addChild: a node cannot become a child of its own subtree");
            return;
        }
    }
    insertChild(child, localZOrder, tag);
    // The child is linked before it enters, so its onEnter can already use its parent. Under a
    // node that is not running it waits for that node's onEnter.
    if (running_) {
        // The child's onEnter may remove it again; the extra reference keeps it valid for the
        // checks that follow.
        RefPtr<Node> keep(child);
        child->onEnter();
        // While the transition is still under way the child is not told here: this node's
        // onEnterTransitionDidFinish will reach it later.
        if (transitionFinished_ && child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::insertChild(Node* child, int localZOrder, int tag) {
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->arrivalOrder_ = g_nextArrival++;
    child->tag_ = tag;
    children_.emplace_back(child);
    // Sorting is put off until the order is needed, so adding a hundred children in a row costs
    // one sort, not a hundred.
    childrenNeedSorting_ = true;
    DrawnChange::mark();
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSorting_) {
        return;
    }
    // std::sort may reorder equals, but arrival numbers differ, so there are none. Children given
    // as (z, arrival) (0, 5), (0, 7) and (-1, 9) end up as (-1, 9), (0, 5), (0, 7).
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrivalOrder_ < b->arrivalOrder_;
    });
    childrenNeedSorting_ = false;
}

ChildList Node::getChildren() const {
    sortChildrenIfNeeded();
    return ChildList(children_);
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Tags need not be unique; sorting first makes the result the earliest match in draw order,
    // not in order of insertion.
    sortChildrenIfNeeded();
    for (const RefPtr<Node>& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        return;
    }
    // A node that is not a child of this one is not found and is left alone.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Taking the last child means the erase shifts nothing. The list is read afresh on each pass,
    // so children that exit call-backs add or remove are handled too.
    while (!children_.empty()) {
        detachChild(children_.back().get(), children_.size() - 1, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, in which case this node is destroyed by the time
    // the call returns; the caller must not touch it afterwards without holding its own.
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

// The child leaves the list first, so that its exit call-backs may remove it again (or remove
// this node) without finding it twice; it is released only once they have returned.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Moving the reference out leaves an empty slot, which must be erased before any call-back can
    // walk the list.
    const RefPtr<Node> leaving = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    DrawnChange::mark();
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay registered, paused by onExit, and go on when the
    // node is added again and enters.
    if (cleanup) {
        child->cleanup();
    }
    // Cleared last, so the exit and cleanup call-backs can still reach the parent. Until then
    // addChild refuses this child.
    child->parent_ = nullptr;
}

void Node::setLocalZOrder(int z) {
    // Setting the same value again must not count as a new arrival, or the node would jump in
    // front of its equals.
    if (localZOrder_ == z) {
        return;
    }
    localZOrder_ = z;
    // With no parent the value is merely stored, and a later addChild overwrites it with its own
    // z-order argument. With one, moving A from 0 to 1 and back among A, B, C at z-order 0 leaves
    // B, C, A.
    if (parent_) {
        // A reordered child arrives anew at its z-order: it is drawn after its new equals.
        arrivalOrder_ = g_nextArrival++;
        parent_->childrenNeedSorting_ = true;
        DrawnChange::mark();
    }
}

// --- space conversion ----------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Most nodes never turn: their cosine and sine are exactly 1 and 0 without the library's.
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cosine = rotation_ == 0 ? 1.0f : static_cast<float>(std::cos(radians));
    // At 90 degrees and unit scale the matrix takes (1, 0) to about (0, -1): the node's right side
    // points down, a clockwise turn.
    const float sine = rotation_ == 0 ? 0.0f : static_cast<float>(std::sin(radians));
    // Clockwise rotation with y up, applied after the scale.
    AffineTransform t{scaleX_ * cosine, -scaleX_ * sine, scaleY_ * sine, scaleY_ * cosine, 0, 0};
    const Vec2 anchor(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
    // The translation is chosen so that the anchor point lands exactly on position_, which makes
    // it the pivot of rotation and scale. With position (100, 50), size 40 by 20, anchor (0.5,
    // 0.5) and no turn or scale, the anchor is (20, 10) and the translation (80, 40).
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        // The ancestor's transform goes on the left because it applies after everything gathered
        // so far; swapping the two would give a wrong result for turned or scaled parents.
        t = ancestor->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    // Only this node's own content size counts; children that reach beyond it do not widen the
    // box.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- life cycle ----------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by a call-back during the walk is entered by
    // addChild itself.
    running_ = true;
    transitionFinished_ = false;
    resume();
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        // An earlier sibling's call-back may have removed this child, entered it already, or taken
        // this node off the stage.
        if (child->parent_ == this && running_ && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk: a child added during it is missing from the snapshot, and addChild then
    // gives it the notice.
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    pause();
    running_ = false;
    transitionFinished_ = false;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        // The running check keeps a child that a call-back has already taken out from exiting
        // twice.
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    // Unlike pause(), this discards actions and timers for good. It reaches children whether or
    // not they are running.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->parent_ == this) {
            child->cleanup();
        }
    }
}

// --- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_LOG_ERROR("Node", "runAction: no action given");
        return nullptr;
    }
    // On a node that has not entered yet the action is added paused, and the resume() in onEnter
    // sets it going.
    actionManager()->addAction(action, this, isPaused());
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers --------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduler()->scheduleUpdate(this, keepingAlive(this, [this](float dt) { update(dt); }), isPaused());
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler()->schedule(this, key, keepingAlive(this, std::move(callback)), interval, -1, -1.0f,
                          isPaused());
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // The wait is carried by the delay, with an interval of 0. A negative delay is raised to 0, so
    // the -1 that schedule() passes in this place is never sent from here.
    scheduler()->schedule(this, key, keepingAlive(this, std::move(callback)), 0.0f, 0,
                          std::max(0.0f, delay), isPaused());
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// A node outside the running tree counts as paused even when the scheduler has no pause on record
// for it, so timers set up before onEnter start out waiting.
bool Node::isPaused() const { return !running_ || scheduler()->isTargetPaused(this); }

// --- drawing -------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const DrawContext& parentContext) {
    // Children are drawn only from here, so hiding a node hides its whole subtree.
    if (!visible_) {
        return;
    }
    DrawContext context;
    context.toWorld = parentContext.toWorld.concat(getNodeToParentTransform());
    context.opacity = scaledChannel(parentContext.opacity, opacity_);
    context.color = multiplyColor(parentContext.color, color_);
    // With cascading off, children get the parent's value in place of this node's. An opacity of 0
    // on this node then hides its own drawing, while the ancestors' fading still reaches the
    // children.
    DrawContext childContext = context;
    if (!cascadeOpacity_) childContext.opacity = parentContext.opacity;
    if (!cascadeColor_) childContext.color = parentContext.color;

    sortChildrenIfNeeded();
    size_t i = 0;
    // The walk uses the live list, not a snapshot, so a draw() override must not add, remove or
    // reorder children. With z-orders -1, 0 and 2, the first child is drawn behind this node and
    // the other two over it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, childContext);
    }
    draw(renderer, context);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, childContext);
    }
}

void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    // Hidden nodes are visited as well, so `fn` must test visibility if it matters. A child that
    // `fn` removes from this node midway is still visited, since the copy holds it.
    sortChildrenIfNeeded();
    const ChildList::Storage children = children_;   // kept alive: `fn` may change the tree
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        children[i]->forEachInDrawOrder(fn);
    }
    fn(this);
    for (; i < children.size(); ++i) {
        children[i]->forEachInDrawOrder(fn);
    }
}

}  // namespace engine
