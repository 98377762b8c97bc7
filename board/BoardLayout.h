#pragma once
// The layout of one board at level start: the level's four code lists, turned into the cells' panels, the
// level's own pieces and colours, and a board without starting runs (when the level asks for that).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotBuilt.h"
#include "engine/core/Object.h"
#include "goals/BoardGoals.h"
#include "kinds/PanelDefinition.h"
#include "kinds/PieceDefinition.h"

class Board;
class GameManager;

// The cap of one panel kind in a random layout.
struct PanelLimit {
  std::string name;
  int randomLimit = 0;
};

// The picture a layout editor shows for a panel or piece kind.
struct TextureArray {
  std::string name;
  std::string texture;
};

class BoardLayout : public engine::Component {
 public:
  BoardLayout();

  // ---- the layout editor's view settings (read by nothing in the game) ----
  bool useSelector = false;
  bool showHexGrid = true;
  bool hidePanel1 = false;
  bool hidePanel2 = false;
  bool hidePanel3 = false;
  std::vector<TextureArray> panelEditVisuals;
  std::vector<TextureArray> pieceEditVisuals;
  engine::Vector2 scrollPos, scrollPos2, scrollPos3;

  // ---- the layout editor's operations on the code lists; a position indexes the lists (0 to W * H - 1) ----
  // Steps wrap within the kinds (colours: 0 random, then 1 to the number of colours); a step below 0 lands
  // on the last one. Panel changes set the kind's default strength.
  void togglePanel(int position, int step);
  void setPanel(int position, int value);
  void togglePiece(int position, int step);
  void setPiece(int position, int value);
  void toggleColor(int position, int step);
  void resetMe();
  void resetPanelOnly();
  void resetPieceOnly();
  void resetColorOnly();
  void clickAll(int step);
  // (code + step) mod count; a negative result becomes count - 1.
  static int wrapCode(int code, int step, int count);

  engine::Ref<GameManager> gm;
  bool randomOnStart = false;
  std::vector<engine::Ref<PanelDefinition>> panelScripts;
  std::vector<engine::Ref<PieceDefinition>> pieceScripts;
  std::vector<PanelLimit> randomPanelLimit;
  std::vector<int> randomPanelCount;
  // One entry per cell, reading order from the top row: entry (H - 1 - y) * W + x for cell [x, y].
  std::vector<int> panelArray;
  std::vector<int> pStrength;
  std::vector<int> pieceArray;
  std::vector<int> colorArray;
  // [x][y]: the level set the cell's piece or colour.
  std::vector<std::vector<bool>> isManual;

  // Most checks one re-roll pass makes.
  static constexpr int kMaxPrematchChecks = 10000;

  void setupGamePanels();
  void randomize();
  void setDefaultStrength(int position);
  void setupGamePieces();
  void postPrestartMatch();
  bool findPrematches(int x, int y);
  // The check of one cell for a starting run; the second pass never re-rolls a cell the level set.
  bool prematchAt(int x, int y, bool honourManual);
  // Scans the cells x-major, starting over after each re-roll, for at most kMaxPrematchChecks checks.
  // Returns the number of checks made.
  static int rerollPass(int width, int height, const std::function<bool(int, int)>& check);

  // One border object behind every cell that is not a hole, its box shown, kept on the cell's panel.
  void BoxBorder();
  // The frame drawn by neighbour pattern instead: a side object per side of every cell that is not a hole,
  // the sides shared with plain cells taken off again, outer corners rounded where all three cells round
  // a corner are holes or off the board, and inner curves on holes that meet the board. The objects stand
  // alone in the world, kept by no panel. The level start uses the box frame; nothing calls this.
  void KelmScript();
  // The moving blocks that can step at the next move, each with the hole it steps into: blocks visited
  // column by column from the bottom left, each taking the first free hole in its direction's order.
  void SetMovingBlockList();
  // The neighbours a block facing bd tries, first preferred, with their directions; none for a diagonal.
  static BoardList GetBoards(BoardDirection bd, const Board& cell, std::vector<BoardDirection>& directions);
  // Some block already steps into the cell at this position.
  static bool isOccupied(const CellPos& position);
  // The belt cells in belt order: rows from the top, the top row right to left, the next left to right, and
  // so on. Nothing in play asks for it: belts are floor only.
  void SetBeltPanelList();
  // Places the level's hidden candies (or the letters of its word) under rock, frost and shaded cells: the
  // groups of four and two first, in attempts, then single ones; then their visuals. A board short of such
  // cells gets fewer candies, and the count says how many.
  void SetFindingCandies();
  // The visuals of the placed candies, by size; the letter tiles of a word level.
  void createHiddenObjects();
  void createHiddenWords();
  // A candy's look is drawn only once it is found: hidden, nothing of it shows between its covers.
  static void showCandy(engine::GameObject* candy, bool shown);
  // Most attempts at the groups, and most random cells one attempt or the singles draw.
  static constexpr int kGroupAttempts = 200;
  static constexpr int kGroupTries = 200;
  static constexpr int kSingleTriesPerCell = 50;
  // A rock, frost or shaded cell not yet under a hidden candy.
  static bool isValidPanel(const Board* cell);
  // The same without the occupancy test; the flag is not read.
  static bool isValidPanel(const Board* cell, bool);
  static bool isPanelOccupied(const Board* cell);

 private:
  GameManager* manager() const;
  // Entry k of a code list, or the fallback when the list is short.
  static int codeAt(const std::vector<int>& list, size_t k, int fallback);
  bool isManualCell(const Board& cell) const;
  // Every code list as long as the board; new entries code 0, strength 1.
  void sizeCodeLists();
  // After sizing the lists: the position lies in the list.
  bool editable(const std::vector<int>& list, int position);
  // Every position of the board, x-major.
  void forEachPosition(const std::function<void(int)>& fn);
  // The groups of four and two; false when every attempt failed.
  bool placeCandyGroups(GameManager& g);
  // One group of four (or two) on the cell, the cell first; empty when none fits.
  static std::vector<CellPos> candyGroupAt(const Board& cell, bool four);
  // Single candies on random cells until the count is placed.
  void placeSingleCandies(GameManager& g);
  // The board's own number in the level record's per-board lists.
  int boardNumber() const;
  // A copy of a candy template placed at the mean of the cells' floor tiles, fitted to `size`.
  engine::GameObject* candyVisual(GameManager& g, size_t templateIndex, const std::vector<CellPos>& cells,
                                  float size, float z);
};
