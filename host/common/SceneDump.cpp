/*
 * Walks a scene's tree from the given root and emits one trace line per node, so the dump lands
 * wherever the trace's sink sends it. dumpNode sets the order and the indent, and describe builds
 * the text of a single node.
 */
#include "SceneDump.h"

#include <cstdio>
#include <string>

#include "ClassName.h"
#include "engine/core/Trace.h"
#include "engine/scene/Menu.h"

namespace runner {

namespace {

const char* yesNo(bool value) { return value ? "true" : "false"; }

std::string describe(engine::Node& node) {
    char geometry[160];
    std::snprintf(geometry, sizeof geometry, " tag=%d z=%d position=(%g,%g) visible=%s",
                  node.getTag(), node.getLocalZOrder(), node.getPositionX(), node.getPositionY(),
                  yesNo(node.isVisible()));
    // className gives the node's actual class, not the static engine::Node.
    std::string text = className(node) + geometry;
    if (auto* menu = dynamic_cast<engine::Menu*>(&node)) {
        text += std::string(" enabled=") + yesNo(menu->isEnabled());
    } else if (auto* item = dynamic_cast<engine::MenuItem*>(&node)) {
        text += std::string(" enabled=") + yesNo(item->isEnabled());
    }
    return text;
}

void dumpNode(engine::Node& node, int depth) {
    // A parent's line comes before its children's; a node at depth 2 is indented by four spaces.
    engine::trace::emit("dump " + std::string(static_cast<size_t>(depth) * 2, ' ') + describe(node));
    for (engine::Node* child : node.getChildren()) dumpNode(*child, depth + 1);
}

}  // namespace

void dumpTree(engine::Node& root) { dumpNode(root, 0); }

}  // namespace runner
