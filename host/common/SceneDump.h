#pragma once
// The `dump` command: the running scene's tree, one trace line a node in draw order, indented two
// spaces a level:
//   dump engine::Scene tag=-1 z=0 position=(0,0) visible=true
//   dump   engine::Menu tag=3 z=3 position=(160,240) visible=true enabled=true
// `enabled` appears on menus and menu items only.
namespace engine {
class Node;
}

namespace runner {

void dumpTree(engine::Node& root);

}  // namespace runner
