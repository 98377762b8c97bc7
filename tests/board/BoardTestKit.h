#pragma once
// Small boards written as strings, built through the real level road and the "InGame" scene.
//
//   kit::Level lv;
//   lv.panels = "0 1 0 / 0 0 0";        // rows top first, '/' between rows; blanks optional
//   lv.pieces = "0 0 4 / 0 0 0";        // optional, defaults to all 0
//   lv.attrs = {{"preMatch", "0"}};
//   kit::BoardRun run(lv);               // fresh harness, statics reset, document cached, scene loaded
//   GameManager& gm = run.gm();
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "effects/Scenery.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/BombPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/SpecialCharPiece.h"
#include "kinds/SpecialFive.h"
#include "kinds/SpecialSix.h"
#include "kinds/TimerBombPiece.h"
#include "kinds/VerticalPiece.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "social/GSConfig.h"
#include "app/GameSession.h"
#include "support/Harness.h"

namespace kit {

using Attrs = std::vector<std::pair<std::string, std::string>>;

// The statics a board run touches, back to a fresh start (one list, shared with autoplay).
inline void resetBoardStatics() { app::GameSession::resetStatics(); }

// "0 1 0 / 0 0 0" -> {"010", "000"}.
inline std::vector<std::string> rowsOf(const std::string& text) {
  std::vector<std::string> rows(1);
  for (char c : text) {
    if (c == '/')
      rows.emplace_back();
    else if (c != ' ')
      rows.back() += c;
  }
  return rows;
}

struct Level {
  int number = 1;
  std::string panels = "000 / 000 / 000";
  std::string strengths;  // default: all 1
  std::string pieces;     // default: all 0
  std::string colours;    // pieceColor, written only when given
  std::string gravity = "1";
  Attrs attrs;  // replace or add level attributes
};

inline std::string rowAttr(const std::vector<std::string>& rows, size_t r, const std::string& name, char fill,
                           size_t width) {
  const std::string value = r < rows.size() && !rows[r].empty() ? rows[r] : std::string(width, fill);
  return " " + name + "=\"" + value + "\"";
}

// A level document with one level and its one board.
inline std::string document(const Level& lv) {
  Attrs all = {{"activeObj", "4"}, {"bid", "g"},      {"score", "1000"}, {"moves", "30"},      {"timebase", "0"},
               {"showhelp", "0"},  {"preMatch", "1"}, {"treasures", ""}, {"collecttarget", ""}};
  for (auto& [k, v] : lv.attrs) {
    auto it = std::find_if(all.begin(), all.end(), [&](auto& p) { return p.first == k; });
    if (it != all.end())
      it->second = v;
    else
      all.push_back({k, v});
  }
  const std::string tag = "lv" + std::to_string(lv.number);
  std::string d = "<choco><totallevels count=\"30\" dccount=\"5\"/><" + tag;
  for (auto& [k, v] : all) d += " " + k + "=\"" + v + "\"";
  d += "/><g>";
  const auto panels = rowsOf(lv.panels), strengths = rowsOf(lv.strengths), pieces = rowsOf(lv.pieces),
             colours = rowsOf(lv.colours);
  for (size_t r = 0; r < panels.size(); ++r) {
    const size_t w = panels[r].size();
    d += "<r panels=\"" + panels[r] + "\"" + rowAttr(strengths, r, "pStrength", '1', w) +
         rowAttr(pieces, r, "piecpowerary", '0', w);
    if (!lv.colours.empty()) d += rowAttr(colours, r, "pieceColor", '0', w);
    if (r == 0) d += " gravity=\"" + lv.gravity + "\"";
    d += "/>";
  }
  return d + "</g></choco>";
}

// What a run does with the goal hint that opens every level and starts play when it closes, 4.5 s in:
// TakeDown takes it down at once and leaves play to the test (BoardCheckStart, ShowUIElements), the level
// as it stood before the hint (only a timed level waits, paused, for ShowUIElements); Run lets it run.
enum class Hint { TakeDown, Run };

// One run of the in-level scene on a fresh engine.
class BoardRun {
 public:
  // A level written as strings: the document goes where the level loader finds its cached copy.
  explicit BoardRun(const Level& lv, uint64_t seed = 1, Hint hint = Hint::TakeDown) : h_(seed), hint_(hint) {
    resetBoardStatics();
    std::ofstream(StoreManager::APP_PERSISTENT_PATH(), std::ios::binary) << document(lv);
    open(lv.number);
  }
  // A level of the built-in document.
  explicit BoardRun(int builtInLevel, uint64_t seed = 1, Hint hint = Hint::TakeDown) : h_(seed), hint_(hint) {
    resetBoardStatics();
    open(builtInLevel);
  }
  ~BoardRun() { resetBoardStatics(); }

  harness::Harness& h() { return h_; }
  GameManager& gm() { return *GameManager::mee; }
  Board& cell(int x, int y) {
    Board* c = gm().iBoard(x, y);
    if (!c) throw std::out_of_range("no cell " + std::to_string(x) + "," + std::to_string(y));
    return *c;
  }
  // Opens another built-in level in the same engine.
  // The player of a run has seen the teddy balloons' one-time hint, which stops the clock at a first win.
  void open(int level) {
    engine::PlayerPrefs::setInt(balloonMovement::kHintKey, 1);
    TeskLevelParserXML::currentLevel = level;
    scenes::registerAll(h_.engine());
    h_.engine().loadScene("InGame");
    h_.frames(2);  // built and woken in the first frame, started in the second
    ASSERT_TRUE(GameManager::mee) << "no board for level " << level;
    if (hint_ == Hint::TakeDown) takeDownHint();
  }
  // The hint's popup down at once, its closing dropped; the level as it stood when the board started. On a
  // level of several boards the hint opens with the last board made (0.1 s and more in): not yet here.
  void takeDownHint() {
    WinningConditions* wc = WinningConditions::obj.get();
    if (!wc || !wc->hintOpen()) return;
    wc->closeHintNow(false);
    WinningConditions* goals = WinningConditions::inPlay();
    GameManager::gamePaused = goals && goals->isTimerGame;
  }

 private:
  harness::Harness h_;
  Hint hint_;
};

}  // namespace kit
