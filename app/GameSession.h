#pragma once
// One game on a fresh engine: its own data folder, the seed, the level-wide statics back to a fresh start,
// the "InGame" scene opened on the level and the goal hint closed, so the board loops run. A fresh engine per
// game keeps a game independent of the ones before it, which is what lets a replay play it back exactly.
// Kept in a header so the benchmarks (which link the game library only) can play too.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "board/Board.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/StoreManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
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

namespace app {

class GameSession {
 public:
  static constexpr float kStep = 0.02f;

  GameSession(int level, uint64_t seed) {
    data_ = makeDataFolder();
    engine::Application::reset();
    engine::Application::setPersistentDataPath(data_);
    engine::Random::setSeed(seed);
    engine::PlayerPrefs::open(data_);
    resetStatics();
    engine_ = std::make_unique<engine::Engine>();
    TeskLevelParserXML::currentLevel = level;
    scenes::registerAll(*engine_);
    engine_->loadScene("InGame");
    // Built and woken in the first frame, started in the second.
    frame();
    frame();
    if (WinningConditions* goals = this->goals()) goals->ShowUIElements();  // the goal hint closes
  }
  ~GameSession() {
    engine_.reset();
    resetStatics();
    engine::PlayerPrefs::close();
    engine::Application::reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  bool loaded() const { return gm() != nullptr; }
  // The board in play: the multi-board manager's active one, else the newest board.
  GameManager* gm() const {
    if (MultiGameManager* boards = MultiGameManager::mee.get())
      if (engine::GameObject* active = boards->activeBoardObject())
        if (auto* g = active->getComponent<GameManager>()) return g;
    return GameManager::mee.get();
  }
  WinningConditions* goals() const {
    WinningConditions* w = WinningConditions::inPlay();
    return w ? w : WinningConditions::obj.get();
  }
  engine::Engine& engine() { return *engine_; }

  void frame() {
    engine_->step(kStep);
    ++frames_;
  }
  long frames() const { return frames_; }
  double seconds() const { return static_cast<double>(frames_) * kStep; }

  // The level ended: the goal checker recorded a result.
  bool ended() const { return WinningConditions::lastResult != WinningConditions::Result::None; }

  // The board is at rest and takes a swap: settled after the last change, no cell on its way, no shuffle.
  bool settled() const {
    GameManager* g = gm();
    if (!g || !BrixRelay::isStabled || SpecialFive::BoardShouldNotStable || Board::IsShuffling) return false;
    if (!g->checkedPossibleMove || !g->canMove || g->isCheckingPossibleMoves) return false;
    bool rest = true;
    g->forEachCell([&](Board& c) { rest = rest && !c.isFalling && !c.isBeingDelayed && !c.isActive; });
    return rest;
  }

  // The statics a board run touches, back to a fresh start.
  static void resetStatics() {
    TeskLevelParserXML::resetStatics();
    TargetPopup::PregameValues.reset();
    GameManager::resetStatics();
    BrixUtils::resetStatics();
    BrixRelay::resetStatics();
    Board::resetStatics();
    PieceTracker::resetStatics();
    WinningConditions::resetStatics();
    MultiGameManager::resetStatics();
    StoreManager::resetStatics();
    ExtraPack::resetStatics();
    Extrapack_btns::resetStatics();
    BoosterStrip::resetStatics();
    GSConfig::resetStatics();
    HorizontalPiece::resetStatics();
    VerticalPiece::resetStatics();
    BombPiece::resetStatics();
    SpecialSix::resetStatics();
    SpecialFive::resetStatics();
    TimerBombPiece::resetStatics();
    Pell_charpiece::resetStatics();
    SpecialCharPiece::resetStatics();
  }

 private:
  static std::filesystem::path makeDataFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "match3-autoplay-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a data folder in " + tmpl);
    return tmpl;
  }

  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
  long frames_ = 0;
};

}  // namespace app
