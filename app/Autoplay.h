#pragma once
// match3 --autoplay: a bot plays levels headless, in fixed simulated steps as fast as the machine allows,
// checks the board's invariants after every settled board and whenever a board stops changing without
// settling, and prints wins, losses and stars per level. A broken invariant prints the level, seed and
// move, writes a replay of the game and makes the run fail; with --keep-going the run plays on and its
// summary counts the broken games. match3 --replay FILE plays such a game back.
#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Invariants.h"
#include "app/Replay.h"
#include "app/SwapBot.h"
#include "goals/WinningConditions.h"

namespace app {

class GameSession;

struct AutoplaySettings {
  BotKind bot = BotKind::Random;
  std::vector<int> levels{1};
  int games = 1;  // per level
  uint64_t seed = 1;
  int moves = 20;  // a game ends after this many swaps, or earlier when the level ends
  // Simulated seconds a board may go without any change and still not be settled (a stall). A cascade that
  // keeps matching and refilling is no stall, however long it runs, up to kCascadeBound.
  double settleBound = 30;
  // A broken invariant is reported and the run goes on with the next game.
  bool keepGoing = false;
  std::filesystem::path replayFolder = ".";
  // The player holds every strip booster, three of each, and the bot spends one now and then through the
  // strip's button and a tap on a piece; the summary counts them by kind.
  bool boosters = false;
  // Called after every frame of every game (tests break the board through it).
  std::function<void(GameSession&)> hook;
};

// The special pieces of a game: made from a plain piece on the board (by a run, or converted by a colour
// bomb's sequence), set off (gone from the board by their power or in a combination), by kind (row, column,
// bomb, colour bomb, six), and the combinations the bot swapped, by pair.
struct SpecialsTally {
  std::array<int, SwapBot::kSpecialKinds> formed{}, setOff{};
  std::array<int, SwapBot::kPairs> combinations{};
  static int sum(const auto& counts) {
    int n = 0;
    for (int c : counts) n += c;
    return n;
  }
  SpecialsTally& operator+=(const SpecialsTally& o) {
    for (size_t i = 0; i < formed.size(); ++i) formed[i] += o.formed[i], setOff[i] += o.setOff[i];
    for (size_t i = 0; i < combinations.size(); ++i) combinations[i] += o.combinations[i];
    return *this;
  }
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
  SpecialsTally specials;
  // Boosters the bot used, by booster index (the live counts' order).
  std::array<int, 8> boostersUsed{};
  // Simulated seconds of the longest settle after a move (from the swap to a board at rest), and of the end
  // sequence (from the goals met or the moves run out to the result); none when the game did not get there.
  double longestSettle = 0;
  std::optional<double> endSequence;
  int movesMade = 0;  // the level's move count when the game ended
  // A timed level: the seconds its clock had counted when the level began to end; none on a moves level.
  std::optional<int> clockUsed;
  Replay replay;
  // The first broken invariant, with the move after which it was seen (0: before the first move).
  std::optional<std::string> fault;
  int faultMove = 0;
};

// How a replay's swaps are timed: each at its recorded frame (a board ready at another frame is a game that
// went another way), or each as soon as the board is ready, for a game whose timing a change of the board
// moved while its swaps and scores stay the same, or, for a replay recorded under earlier rules of play,
// each swap as soon as the board is ready with no score compared: the same start and swaps, another game,
// and every invariant must still hold.
enum class ReplayPace { Recorded, AsReady, SwapsOnly };

class Autoplay {
 public:
  // Simulated seconds a board that keeps changing may take to settle after a move.
  static constexpr double kCascadeBound = 1200;
  // Called after every frame of a game (tests break the board through it).
  using FrameHook = std::function<void(GameSession&)>;

  // One game. With a script the swaps come from it and the game must follow it frame for frame.
  static GameResult playGame(int level, uint64_t seed, BotKind bot, int moves, double settleBound,
                             const Replay* script = nullptr, const FrameHook& hook = {},
                             ReplayPace pace = ReplayPace::Recorded, bool boosters = false);
  // The seed of game `game` of `level` in a run seeded with `seed`.
  static uint64_t gameSeed(uint64_t seed, int level, int game);
  // Every game of the settings; the summary goes to out. 0 when every invariant held, 1 otherwise (with
  // keepGoing after every game, else at the first broken one).
  static int run(const AutoplaySettings& settings, std::ostream& out, std::ostream& err);
  // Plays a replay file back; 0 when it went as recorded and every invariant held.
  static int replay(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                    ReplayPace pace = ReplayPace::Recorded);
  // "3-7" or "5" into the list of levels; nothing on a bad range.
  static std::optional<std::vector<int>> parseLevels(const std::string& text);
};

}  // namespace app
