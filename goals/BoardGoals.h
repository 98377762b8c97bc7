#pragma once
// What one board's goal checker knows: the level's goals for this board, the progress of play towards them,
// and the scene objects its checks write (the counters and icons of the goals). The goal checker and its
// collaborators read and write it; it holds no behaviour.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
class TextMesh;
}  // namespace engine

class GamePiece;
class GameManager;
class targetCharAnim;

// A cell position on the grid: x then y.
using CellPos = std::array<int, 2>;

struct BoardGoals {
  // ---- goal settings (read from the level record when the board is made; the rest are scene settings) ----
  float checkSpeed = 0.25f;
  bool isTimerGame = false;
  float TimeGiven = 120;
  bool isScoreGame = false;
  int scoreToReach = 0;
  bool isMaxMovesGame = false;
  bool isClearShadedGame = false;
  bool isGetTypesGame = false;
  std::vector<int> numToGet = std::vector<int>(12, 0);
  bool isGetPowerUpTypesGame = false;
  std::vector<int> numOfPowerupToGet = std::vector<int>(12, 0);
  bool boostertypesdone = false;
  bool isTreasureGame = false;
  int numOfTreasures = 3;
  int maxOnScreen = 2;
  // Treasure spawn chance in per cent (1 to 100).
  int chanceToSpawn = 10;
  // Climbing-character chance in per cent (1 to 100).
  int chanceToSpawnClimbing = 100;
  bool ismergeGame = false;
  int numOfmerges = 3;
  bool isCharGame = false;
  int numOfChar = 3;
  // Colours in play on this board (the colour slots 0 to activeColours - 1).
  int activeColours = 0;

  // ---- state of play ----
  // This board's manager, set when the board starts.
  engine::Ref<GameManager> gm;
  bool isGameOver = false;
  // Done flags the check loop sets: limits used up on a settled board, and each goal met (or absent).
  bool btimedone = false;
  bool bscoredone = false;
  bool bmovesdone = false;
  bool bshadeddone = false;
  bool btypesdone = false;
  bool btreasuresdone = false;
  // Which character look the climbing goal shows (0 to 2), drawn when the board starts.
  int charToCome = 0;
  int targetelements = 0;
  bool IscollectObjectMode = false;
  bool isGirlCharacter = false;
  bool hasColorChange = false;
  // Seconds used so far on a timed level.
  float timeKeeper = 0;
  int charsOnBoard = 0;
  int charsCollected = 0;
  bool callNewCharpiece = false;
  bool CharGamedone = false;
  bool mergegamedone = false;
  // Scene setting: while true, destroyed character pieces do not count.
  bool PellCharEscaped = false;
  int MergesCollected = 0;
  int treasuresSpawned = 0;
  int treasuresCollected = 0;
  std::vector<std::shared_ptr<GamePiece>> CharList;
  std::vector<std::shared_ptr<GamePiece>> treasureList;
  // Columns at whose top a treasure may enter, and the bottom cells where treasures leave.
  std::vector<int> CanSpawnTreasureColumns;
  std::vector<CellPos> MyTreasurePanels;
  // Scene settings: the exit arrow's template (none: no arrows) and the object holding the arrows.
  std::string TreassurePickUp;
  engine::Ref<engine::GameObject> TreasureArrowHolder;
  // Indexes of hidden candies already uncovered, in the order found.
  std::vector<int> removedHiddenCandies;

  // ---- goal displays (scene objects; only the HUD owner, obj, has them) ----
  engine::Ref<engine::Text> MovesLabel;
  engine::Ref<engine::Text> MovesText;
  engine::Ref<engine::GameObject> MovesNTimepatch;
  // The buy-more button beside the counter, its icon and the clock sprite it shows on timed levels.
  engine::Ref<engine::GameObject> PlusMovesObj;
  engine::Ref<engine::GameObject> MovesTime;
  std::string TimerImage;
  engine::Ref<engine::GameObject> CollectGamePael;
  std::vector<engine::Ref<engine::TextMesh>> desc = std::vector<engine::Ref<engine::TextMesh>>(12);
  std::vector<engine::Ref<engine::TextMesh>> hintTargetText = std::vector<engine::Ref<engine::TextMesh>>(20);
  std::vector<engine::Ref<engine::TextMesh>> powerupTargetCountTxt =
      std::vector<engine::Ref<engine::TextMesh>>(25);
  engine::Ref<engine::TextMesh> targetTxt;
  engine::Ref<engine::TextMesh> treasureText;
  std::vector<engine::Ref<engine::GameObject>> TargetRef;
  std::vector<engine::Ref<engine::GameObject>> ClimbingCharRef;
  std::vector<engine::Ref<engine::GameObject>> RockRef;
  std::vector<engine::Ref<engine::GameObject>> FrostRef;
  std::vector<engine::Ref<engine::GameObject>> ChocolateRef;
  // Index of the bear goal's icon in TargetRef (the key out of frost flies there).
  int KeyTargetRef = 0;
  std::vector<engine::Ref<targetCharAnim>> targetCharAnimList = std::vector<engine::Ref<targetCharAnim>>(6);
  engine::Ref<engine::TextMesh> LockCountText;
  engine::Ref<engine::TextMesh> ShadedPanelText;
  engine::Ref<engine::TextMesh> RockCountText;
  engine::Ref<engine::TextMesh> FrozenCountText;
  engine::Ref<engine::TextMesh> ChocolateCountText;
  engine::Ref<engine::TextMesh> BearCountText;
  engine::Ref<engine::TextMesh> CharText;
  engine::Ref<engine::TextMesh> MergeText;
  std::vector<engine::Ref<engine::TextMesh>> ColorBlockerTexts = std::vector<engine::Ref<engine::TextMesh>>(6);
  // The dimming layer behind the goal hint and the celebration banner.
  engine::Ref<engine::GameObject> TargetTint;
  // The darkening layer behind the pieces.
  engine::Ref<engine::GameObject> pieceBackTransImg;
  // The shuffle box: its frame and its lid.
  engine::Ref<engine::GameObject> shuffleBoxImg;
  engine::Ref<engine::GameObject> shuffleBoxTopImg;
  // The picture of the full box, shown while the pieces are re-rolled.
  std::string shuffleBoxFullImg;
};
