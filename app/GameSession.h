#pragma once
// One game on a fresh engine: its own data folder, the seed, the level-wide statics back to a fresh start,
// the "InGame" scene opened on the level and the goal hint closed, so the board loops run. A fresh engine per
// game keeps a game independent of the ones before it, which is what lets a replay play it back exactly.
// Kept in a header so the benchmarks (which link the game library only) can play too.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "board/Board.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BoosterPanel.h"
#include "economy/BoosterStatus.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/BuyLives.h"
#include "economy/CountTimer.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/SideRewards.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "effects/BoyAnimController.h"
#include "effects/CustomAnimations.h"
#include "effects/Scenery.h"
#include "effects/ShuffleAnimation.h"
#include "effects/bar.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/ColliderPointer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/BoomEffect.h"
#include "goals/MultiGameManager.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "kinds/BombPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/SpecialCharPiece.h"
#include "kinds/SpecialFive.h"
#include "kinds/SpecialSix.h"
#include "kinds/TimerBombPiece.h"
#include "kinds/VerticalPiece.h"
#include "level_map/ChallengeModePanel.h"
#include "level_map/LevelsController.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PausePanel.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/LFAnim.h"
#include "level_screens/LcAnim.h"
#include "level_map/onMouseDownFun.h"
#include "level_screens/QuitBoard.h"
#include "level_screens/TargetPopup.h"
#include "scenes/GameStatics.h"
#include "scenes/Scenes.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/SoundManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/EventManager.h"
#include "shell/services/FadeImage.h"
#include "shell/services/ListenerClass.h"
#include "shell/Loading.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/ProgressBar.h"
#include "shell/services/commonData.h"
#include "shell/services/languageSetup.h"
#include "shell/loadingHelp.h"
#include "level_map/LController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "shell/MainCharacter.h"
#include "shell/Menu.h"
#include "social/GSConfig.h"
#include "social/GameStateManager.h"
#include "social/GetPlayFabData.h"
#include "social/InitializeParseUser.h"
#include "social/PlayFabHandler.h"
#include "social/PlayFabInit.h"
#include "social/services/PushTags.h"
#include "tutorial/ButtonsHandler.h"
#include "tutorial/HelpManager.h"
#include "tutorial/NewUserHelp.h"

namespace app {

class GameSession {
 public:
  static constexpr float kStep = 0.02f;
  // Simulated seconds a level may take to open: the hint's 4 s and the boards made before it.
  static constexpr float kHintBound = 10;
  // An unlocked level at which the strip offers all five of its boosters.
  static constexpr int kAllBoostersUnlocked = 14;
  // And for the level's help, pressed through.
  static constexpr float kHelpBound = 30;

  // With `stockBoosters` the player has every strip booster unlocked and three of each held.
  GameSession(int level, uint64_t seed, bool stockBoosters = false) {
    data_ = makeDataFolder();
    engine::Application::reset();
    engine::Application::setPersistentDataPath(data_);
    engine::Random::setSeed(seed);
    engine::PlayerPrefs::open(data_);
    engine::PlayerPrefs::setWriteBehind(true);  // as the game runs
    resetStatics();
    if (stockBoosters) {
      engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, kAllBoostersUnlocked);
      StoreManager::saveBoosterArray({3, 3, 0, 0, 3, 3, 3, 0});
    }
    engine_ = std::make_unique<engine::Engine>();
    TeskLevelParserXML::currentLevel = level;
    // Opened by its number, as the level map does: the first levels' tutorial follows it.
    LoadThisLevel::lvlnum = level;
    scenes::registerAll(*engine_);
    engine_->loadScene("InGame");
    // Built and woken in the first frame, started in the second.
    frame();
    frame();
    waitForPlay();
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
  GameManager* gm() const { return boardInPlay(); }
  static GameManager* boardInPlay() {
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
    touchTeddyUnderHint(pendingRelease_);
    pressHelp(pendingRelease_, helpPress_);
    engine_->step(kStep);
    ++frames_;
  }
  long frames() const { return frames_; }

  // The balloons of a won level stop the clock under their hint until a teddy is touched, once a data
  // folder: the bot touches one as a player would, pressing on one frame and letting go on the next.
  // `release` holds the point still pressed.
  static void touchTeddyUnderHint(std::optional<engine::Vector2>& release) {
    if (release) {
      engine::Input::pushPointerUp(*release);
      release.reset();
      return;
    }
    balloonMovement* root = balloonMovement::obj.get();
    if (!root || !root->balloonHint || !root->balloonHint->activeInHierarchy()) return;
    // Looked up only under the hint: finding the camera walks every object.
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    for (teddyTouchEvent* t : root->gameObject()->getComponentsInChildren<teddyTouchEvent>()) {
      if (t->gameObject()->isDestroying()) continue;
      const engine::Vector2 at = cam->worldToScreenPoint(t->transform()->position()).xy();
      if (engine::ColliderPointer::hitAt(at) != t->gameObject()) continue;
      release = at;
      engine::Input::pushPointerDown(at);
      return;
    }
    // No teddy to touch where it stands: the hint's close button.
    engine::Transform* close = root->balloonHint->transform()->find("Close");
    auto* rect = close ? close->gameObject()->getComponent<engine::UIRect>() : nullptr;
    if (engine::Canvas* canvas = rect ? rect->canvas() : nullptr) {
      engine::Vector2 lo, hi;
      rect->canvasRect(lo, hi);
      release = canvas->canvasToScreen((lo + hi) * 0.5f);
      engine::Input::pushPointerDown(*release);
    }
  }
  double seconds() const { return static_cast<double>(frames_) * kStep; }

  // A level's help waits for its OK or Continue button: the bot presses it as a player would, once the
  // button has come to rest (a while after it stopped growing), pressing on one frame and letting go on the
  // next. `release` holds the point still pressed.
  struct HelpPress {
    engine::Ref<engine::GameObject> button;
    float size = 0;
    int still = 0;
  };
  static constexpr int kHelpReadFrames = 30;
  static void pressHelp(std::optional<engine::Vector2>& release, HelpPress& press) {
    if (release) return;
    engine::GameObject* button = helpButton();
    const float size = button ? button->transform()->lossyScale().x : 0;
    if (!button || button != press.button.get() || size != press.size) {
      press = {button, size, 0};
      return;
    }
    if (++press.still < kHelpReadFrames) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector2 at = cam->worldToScreenPoint(button->transform()->position()).xy();
    if (engine::ColliderPointer::hitAt(at) != button) return;
    press = {};
    release = at;
    engine::Input::pushPointerDown(at);
  }
  // The help button showing now: the popup's Continue, or a tutorial OK button at its full size.
  static engine::GameObject* helpButton() {
    if (HelpManager* help = HelpManager::Instance(); help && help->shownHelp() != 0)
      if (engine::GameObject* root = help->helpRoot())
        if (engine::Transform* next = root->transform()->find("HelpContinue")) return next->gameObject();
    if (!ButtonsHandler::mee || ButtonsHandler::mee->advancePending()) return nullptr;
    for (ButtonsHandler* b : engine::GameObject::findObjectsOfType<ButtonsHandler>())
      if (b->gameObject()->name == "okBtn" && b->transform()->lossyScale().x > 0.05f) return b->gameObject();
    return nullptr;
  }
  // The level's help is on screen or due.
  static bool helpShowing() {
    HelpManager* help = HelpManager::Instance();
    return ButtonsHandler::showing() || (help && help->inUse());
  }

  // The bot has no coins to spend: an open offer to continue is declined, which loses the level.
  void declineOffer() {
    if (NoMovesPanel* offer = NoMovesPanel::made(); offer && offer->isOpen()) offer->Close();
  }
  // The end of the level has begun (banner, leftover bonus, final pops); the result follows.
  bool ending() const { return WinningConditions::levelEnding.get() != nullptr; }

  // The level ended: the goal checker recorded a result.
  bool ended() const { return WinningConditions::lastResult != WinningConditions::Result::None; }

  // The board is at rest and takes a swap: settled after the last change, no cell on its way, no shuffle.
  bool settled() const { return boardAtRest(); }
  static bool boardAtRest() {
    GameManager* g = boardInPlay();
    if (!g || !BrixRelay::isStabled || SpecialFive::BoardShouldNotStable || Board::IsShuffling) return false;
    if (!g->checkedPossibleMove || !g->canMove || g->isCheckingPossibleMoves) return false;
    bool rest = true;
    g->forEachCell([&](Board& c) { rest = rest && !c.isFalling && !c.isBeingDelayed && !c.isActive; });
    return rest;
  }

  // The goal hint opens the level (with its last board) and play begins when it closes: the frames run
  // through it until the board in play is starting its loops (4 s in; they run half a second later).
  void waitForPlay() {
    const long bound = frames_ + static_cast<long>(kHintBound / kStep);
    while (frames_ < bound && !playing()) frame();
    // The help first, as a player would.
    const long helpBound = frames_ + static_cast<long>(kHelpBound / kStep);
    while (frames_ < helpBound && helpShowing()) frame();
    // A level without a hint (no goal checker built one) starts as the hint would have.
    if (!playing())
      if (WinningConditions* goals = this->goals()) goals->ShowUIElements();
  }
  bool playing() const {
    GameManager* g = gm();
    return g && g->boardCheckStarted;
  }

  // Every static of the game back to a fresh start.
  static void resetStatics() { scenes::resetGameStatics(); }


  // A fresh data folder of its own for a run.
  static std::filesystem::path makeDataFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "match3-autoplay-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a data folder in " + tmpl);
    return tmpl;
  }


 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
  long frames_ = 0;
  std::optional<engine::Vector2> pendingRelease_;
  HelpPress helpPress_;
};

}  // namespace app
