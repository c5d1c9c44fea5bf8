/*
 * Wraps a node or scene class so that each life-cycle override journals its line before passing
 * the call to Base, which puts a parent's line ahead of those its children write during that call.
 * Drawing differs: it records the context and sends nothing to the renderer.
 */
#pragma once
// A node that writes its life-cycle calls and draws into a shared journal, and counts its
// destruction, for the tests of order and ownership.
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine_test {

using Journal = std::vector<std::string>;

template <class Base>
class Probe : public Base {
public:
    // Both pointers are borrowed and may be null. If given, they must outlive the node, since its
    // destructor writes to the counter.
    static Probe* create(const std::string& name, Journal* journal, int* destroyed = nullptr) {
        auto* node = engine::createAutoreleased<Probe>();
        node->name_ = name;
        node->journal_ = journal;
        node->destroyed_ = destroyed;
        return node;
    }

    void onEnter() override { note("enter"); Base::onEnter(); }
    void onEnterTransitionDidFinish() override { note("finish"); Base::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exitStart"); Base::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); Base::onExit(); }
    void cleanup() override { note("cleanup"); Base::cleanup(); }
    void draw(engine::Renderer&, const engine::DrawContext& context) override {
        note("draw");
        lastContext = context;
    }

    // Holds the context of the latest draw only.
    engine::DrawContext lastContext;

protected:
    ~Probe() override {
        if (destroyed_) ++*destroyed_;
    }

private:
    void note(const std::string& what) {
        if (journal_) journal_->push_back(name_ + " " + what);
    }
    std::string name_;
    Journal* journal_ = nullptr;
    int* destroyed_ = nullptr;
};

using ProbeNode = Probe<engine::Node>;
using ProbeScene = Probe<engine::Scene>;

}  // namespace engine_test
