#pragma once
// `--tour DIR`: a screenshot of every screen and overlay a person can reach, played headless
// through the game's own touch listeners and menus, in portrait and in landscape (the --size frame
// and the same frame turned a quarter; a square frame once, as "square"). For each orientation, in
// the order they are reached:
//   01_title_first_run   02_help             03_select_page_1    04_game_tap_to_start
//   05_game_mid_stroke   06_game_paused      07_result_stage_1   08_title_best_score
//   09_select_page_5     10_result_stage_100 11_quit_prompt      12_leaderboard
//   13_no_browser        14_store_repaired
// as DIR/portrait_01_title_first_run.png and so on. The first eight come from a first run; the
// page 5 of the stage select from a player who has unlocked stage 95, and the result after the
// last stage from one who has unlocked it. The next three are the cards the game draws for what a
// phone's host would answer (the back key's quit prompt, the leaderboard, a page that no browser
// opens), over the title of a player who has unlocked stage 95; the last is the notice of a store
// that was not a store and had to be repaired. The stores are the tour's own, in a temporary
// folder.
namespace runner {

struct RunnerOptions;

// Prints each file as it is written. Returns the exit code: 1 with the reason on standard error
// when a screen does not come as a person would expect.
int runTour(const RunnerOptions& options);

}  // namespace runner
