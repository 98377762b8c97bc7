#pragma once
// Reads one level of the level document into plain values, checking everything the loader relies on,
// without touching the level record. The document comes from outside, so a level that does not read
// cleanly is refused as a whole with the reason.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace levelReader {

// Largest board the game lays out, and the most boards a level may have (the per-board lists hold
// entries 1 to 9).
inline constexpr int kMaxBoardSide = 12;
inline constexpr int kMaxBoards = 9;
// Colours the piece skins cover.
inline constexpr int kMaxColours = 6;

struct Treasures {
  enum Kind { None, Malformed, Value } kind = None;  // Malformed: a value without '_', logged and ignored
  int count = 0;
  int onStage = 0;
};

struct BoardRef {
  std::string id;
  Treasures treasures;
  std::vector<int> collectTargets;
};

struct PowerFall {
  int kind = 0;     // letter - 'a': a position of the piece kinds table
  int count = 0;
  int percent = 0;
};

struct Level {
  int activeObj = 0;
  std::vector<BoardRef> boards;  // [0] is the level's first board (its bid)
  enum ScoreKind { ScoreEmpty, ScorePlain, ScoreStarsOnly } scoreKind = ScoreEmpty;
  int scoreValue = 0;
  std::optional<int> moves, timebase, showhelp, preMatch;
  bool hasMerge = false;  // attribute present
  std::optional<int> mergeCount;  // present and not empty
  std::optional<int> charCount, maxChars;
  std::optional<std::vector<int>> collectPowerupTargets;  // 12 counts
  std::vector<PowerFall> powerFalls;
  std::optional<int> hiddenCandies, fourCandies, twoCandies;
  std::optional<std::string> word;
};

struct Row {
  std::string panels, strengths, pieces, colours;
};

struct Grid {
  std::string id;
  std::string gravity;  // of the first row; "1" when it has none
  std::vector<Row> rows;
};

struct Fault {
  std::string text;
  std::string unequalRowsBoard;  // set when the fault is rows of unequal length on this board
};

// A pFall token: count, one letter, '#', percent.
std::optional<PowerFall> readPowerFall(const std::string& token);

// The level element "lv" followed by the number; nullopt with the fault filled when it does not read.
std::optional<Level> readLevel(const pugi::xml_document& doc, int levelNumber, Fault& fault);
// The grid element of a board id.
std::optional<Grid> readGrid(const pugi::xml_document& doc, const std::string& boardId, bool withColours,
                             Fault& fault);
// First element at a path below the document; an empty node when none (or the path is not a valid query).
pugi::xml_node firstNode(const pugi::xml_document& doc, const std::string& path);

}  // namespace levelReader
