/*
 * Walks from a node down to a descendant, one path step at a time, and computes where a node lies
 * on the screen.
 */
#include "NodeLookup.h"

#include "ClassName.h"
#include "engine/scene/Node.h"

namespace runner {

namespace {

std::string describeStep(const PathStep& step) {
    return step.byIndex ? "#" + std::to_string(step.value) : std::to_string(step.value);
}

}  // namespace

engine::Node* findNode(engine::Node* root, const std::vector<PathStep>& path, std::string& error) {
    engine::Node* node = root;
    for (const PathStep& step : path) {
        if (!node) break;
        engine::Node* child = nullptr;
        if (step.byIndex) {
            const auto& children = node->getChildren();
            // A negative index becomes a huge size_t, so this one comparison refuses it as well as
            // an index past the end.
            if (static_cast<size_t>(step.value) < children.size()) child = children[step.value];
        } else {
            child = node->getChildByTag(step.value);
        }
        if (!child) {
            error = "no child " + describeStep(step) + " under " + className(*node) + " (it has " +
                    std::to_string(node->getChildrenCount()) + " children)";
            return nullptr;
        }
        node = child;
    }
    // A missing child has returned above, so a null node here means that root was null. An empty
    // path gives root itself.
    if (!node) error = "there is no running scene";
    return node;
}

engine::Vec2 worldCentre(const engine::Node& node) {
    // The box is in the parent's coordinates, so the parent converts its centre; a node without a
    // parent needs no conversion.
    const engine::Rect box = node.getBoundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(centre) : centre;
}

}  // namespace runner
