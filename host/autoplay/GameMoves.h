#pragma once
// What a person does on each screen of the game, for the automatic player and the screenshot tour:
// every move goes through the simulated player's finger, and each waits for the screen it leads to.
#include <string>
#include <vector>

class ClearLayer;
class GameScene;
class SelectStageLayer;
class TitleLayer;

namespace engine {
class MenuItem;
class Node;
}

namespace runner {

class SimulatedPlayer;

// Title: touches the start button and waits for the stage select.
SelectStageLayer& startFromTitle(SimulatedPlayer& player, TitleLayer& title);

// Stage select: slides the strip with the arrows until the page of `stage` is in view.
void showPageOf(SimulatedPlayer& player, SelectStageLayer& select, int stage);
// Touches the button of `stage` (its page must be in view) and waits for its game scene.
GameScene& startStage(SimulatedPlayer& player, SelectStageLayer& select, int stage);

// The game of `stage` has come: waits for the tap-to-start overlay, touches its prompt and waits
// until play has begun.
void tapToStart(SimulatedPlayer& player, GameScene& game);

// The stroke that the solver finds on the running board's segment table (point indexes).
std::vector<int> strokeForRunningStage(int stage);

// Waits for the result screen of `stage` and for its clear animation to play out; fails unless
// the animation ends on its last frame ("ending_effect_stageclear_12.png", or
// "ending_effect_gameclear_13.png" after the last stage).
ClearLayer& waitForResult(SimulatedPlayer& player, int stage);
std::string lastClearFrameName(int stage);

// The menu item of `screen`'s menus whose normal image shows the sprite frame `frameName`, or
// nullptr: the result screen's buttons are known by their pictures, not all of them by tags.
engine::MenuItem* findButtonShowing(engine::Node& screen, const std::string& frameName);

}  // namespace runner
