#pragma once
// match3 --autoplay: a bot plays levels headless, in fixed simulated steps as fast as the machine allows,
// checks the board's invariants after every settled board and at the settle bound after each move, and
// prints wins, losses and stars per level. A broken invariant prints the level, seed and move, writes a
// replay of the game and makes the run fail. match3 --replay FILE plays such a game back.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Invariants.h"
#include "app/Replay.h"
#include "goals/WinningConditions.h"

namespace app {

class GameSession;

struct AutoplaySettings {
  BotKind bot = BotKind::Random;
  std::vector<int> levels{1};
  int games = 1;  // per level
  uint64_t seed = 1;
  int moves = 20;  // a game ends after this many swaps, or earlier when the level ends
  // Simulated seconds the board may take to settle after a move (a shuffle takes about six).
  double settleBound = 30;
  std::filesystem::path replayFolder = ".";
  // Called after every frame of every game (tests break the board through it).
  std::function<void(GameSession&)> hook;
};

struct GameResult {
  int level = 0;
  uint64_t seed = 0;
  WinningConditions::Result result = WinningConditions::Result::None;
  int stars = 0;
  long score = 0;
  int swaps = 0;     // swaps the bot made
  int rejected = 0;  // swaps the board turned back although the bot found them legal
  bool noMoves = false;
  long frames = 0;
  Footprint footprint;  // at the first settled board
  Replay replay;
  // The first broken invariant, with the move after which it was seen (0: before the first move).
  std::optional<std::string> fault;
  int faultMove = 0;
};

class Autoplay {
 public:
  // Called after every frame of a game (tests break the board through it).
  using FrameHook = std::function<void(GameSession&)>;

  // One game. With a script the swaps come from it and the game must follow it frame for frame.
  static GameResult playGame(int level, uint64_t seed, BotKind bot, int moves, double settleBound,
                             const Replay* script = nullptr, const FrameHook& hook = {});
  // The seed of game `game` of `level` in a run seeded with `seed`.
  static uint64_t gameSeed(uint64_t seed, int level, int game);
  // Every game of the settings; the summary goes to out. 0 when every invariant held, 1 otherwise.
  static int run(const AutoplaySettings& settings, std::ostream& out, std::ostream& err);
  // Plays a replay file back; 0 when it went as recorded and every invariant held.
  static int replay(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
  // "3-7" or "5" into the list of levels; nothing on a bad range.
  static std::optional<std::vector<int>> parseLevels(const std::string& text);
};

}  // namespace app
