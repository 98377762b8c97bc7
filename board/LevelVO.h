#pragma once
// The level record: what the level loader read of the current level, shared by the board, the goals and
// the popups.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An int array that several holders share, as the goal checker shares the record's fall-in tables.
using SharedInts = std::shared_ptr<std::vector<int>>;
inline SharedInts makeSharedInts(size_t n) { return std::make_shared<std::vector<int>>(n, 0); }

class LevelVO {
 public:
  std::string levelName;
  int activeCandyNums = 3;
  std::vector<std::string> myBoardID;
  std::string myBoardGravity;
  int moves = 111;
  int timebase = 0;
  std::vector<std::vector<int>> collectTargets;
  std::optional<std::vector<int>> collectPowerupTargets;
  int bwidth = 2;
  int bheight = 2;
  int score = 0;
  std::vector<int> treasuresCount;
  std::vector<int> treasuresonStage;
  int showhelp = 0;
  bool isGlassToBreak = false;
  int starsScoreNumber = 0;
  std::vector<int> rockCount;
  std::vector<int> lockCount;
  std::vector<int> FrozenCount;
  int BearCount = 0;
  std::vector<int> ChocolateCount;
  int HiddenCandiesCount = 0;
  int FourCandiesCount = 0;
  int TwoCandiesCount = 0;
  bool IsWordGame = false;
  std::vector<std::array<int, 6>> ColorBlockerCount;
  SharedInts PowerupFallTarget = makeSharedInts(15);
  SharedInts PowerupFallPercentage = makeSharedInts(15);
  bool eliminatePreStartMatch = false;
  std::vector<int> ShaddedpanelCount;
  int mergeCount = 0;
  int CharCount = 0;
  int MaxCharsOnBoard = 1;
  bool FoundChocolateMatch = false;

  // Help for often-failed levels, from the maker's configuration.
  static inline std::string USER_MOTIVATION_CODE;
  static inline int USER_MOTI_LEVELFCOUNT = 6;
  static inline std::string USER_MOTI_pFall;

  // Entries of the per-board lists after the level-start reset: board numbers 1 to 9.
  static constexpr int kBoardSlots = 10;
};
