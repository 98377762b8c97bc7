#pragma once
// match3 --autoplay --from-start: one run from the start-up scene, as a player goes: through the splash
// and the loading screen (and the menu's Play button when the start lands on the menu) to the map, where
// the bot taps the current level, Play on its start popup, plays the level, takes the result page's button
// back to the map and goes on, for --games levels. Taps go through the pointer input (colliders and UI
// buttons); swaps go to the board as the autoplay bot makes them. The board's invariants are checked
// throughout; the summary adds the unlocked level, the stars and the lives stored at the end. With
// olderScreens the same run goes through the older menu and the older map.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SwapBot.h"
#include "goals/WinningConditions.h"

namespace engine {
class Engine;
}

namespace app {

struct FromStartSettings {
  BotKind bot = BotKind::Greedy;
  int levels = 3;  // levels to play (games, won or lost)
  uint64_t seed = 1;
  // Simulated seconds a stage (reaching the map, opening a level, a level's play) may take.
  double stageBound = 600;
  // The older screens' road: from the map the back key leads to the older menu "Menu", whose Play opens
  // the older map; there the bot taps the level and Play on the older level-start board, and at the end
  // the back key takes it from the older map to the menu again.
  bool olderScreens = false;
  // The data folder to play in and keep (--data); empty: a fresh one of its own, removed afterwards.
  std::string data;
  // Run on the fresh engine once the game's scenes are registered (tests add or replace scenes here).
  std::function<void(engine::Engine&)> prepare;
};

struct FromStartGame {
  int level = 0;
  WinningConditions::Result result = WinningConditions::Result::None;
  int stars = 0;
  long score = 0;
};

struct FromStartResult {
  std::vector<FromStartGame> games;
  std::vector<std::string> scenes;  // the scenes in the order they were entered
  int unlocked = 0;
  std::string stars;
  int lives = 0;
  long frames = 0;
  std::string fault;  // empty when every stage went through and every invariant held
};

class FromStart {
 public:
  static FromStartResult play(const FromStartSettings& settings);
  // Plays and prints the summary; 0 when nothing broke.
  static int run(const FromStartSettings& settings, std::ostream& out, std::ostream& err);
};

}  // namespace app
