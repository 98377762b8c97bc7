#pragma once
// A played game as a text file: the level, the seed, the bot and its move limit, then each swap with the
// frame it was made in and the score once the board had settled after it. Playing the swaps back from the
// same seed gives the same game; the frames and scores let the playback prove it move for move.
//
//   match3-replay 1
//   level 5
//   seed 1234
//   bot greedy
//   moves 20
//   boosters 1               (only when the bot used boosters)
//   swap 212 3 4 3 5 60      (frame, from x y, to x y, score after the move)
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SwapBot.h"

namespace app {

// The lines of a replay text: the first must be `header` (else the error says it is not `what`); a "# " line
// is the note; every other non-empty line goes to `line` as its first word and the words after it, and
// `line` says whether it understood them. False with the reason in `error`.
bool readReplayText(const std::string& text, const std::string& header, const std::string& what, std::string& note,
                    const std::function<bool(const std::string& key, std::istringstream& words)>& line,
                    std::string& error);

struct ReplayMove {
  Swap swap;
  long frame = 0;
  long score = 0;
  bool operator==(const ReplayMove&) const = default;
};

struct Replay {
  int level = 1;
  uint64_t seed = 1;
  BotKind bot = BotKind::Random;
  int moves = 0;
  // The bot used boosters now and then (written as "boosters 1").
  bool boosters = false;
  std::vector<ReplayMove> played;
  // Why the game was written (a broken invariant), kept as a comment.
  std::string note;

  std::string text() const;
  // Null with the reason in `error` when the text is not a replay.
  static std::optional<Replay> parse(const std::string& text, std::string& error);
  bool save(const std::filesystem::path& file) const;
  static std::optional<Replay> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace app
