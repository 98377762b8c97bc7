#include "app/FromStart.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/GameSession.h"
#include "app/Headless.h"
#include "app/Invariants.h"
#include "app/StartRun.h"
#include "engine/core/NotBuilt.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "level_map/LController.h"
#include "level_map/LoadLevel.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/TargetPage.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/TargetPopup.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vector2;

class Bot {
 public:
  explicit Bot(const FromStartSettings& s) : s_(s), run_(s.seed, s.prepare, s.data, s.olderScreens), swaps_(s.bot, s.seed) {}

  FromStartResult play() {
    while (static_cast<int>(r_.games.size()) < s_.levels && r_.fault.empty() && !outOfLives_) {
      const std::string scene = run_.scene();
      if (scene == "MainMenu" || (scene == "Menu" && !scenes::MapGeneration::older)) {
        menu();
      } else if (scene == "Menu") {
        olderMenu();
      } else if (scene == "LevelSelection" && scenes::MapGeneration::older) {
        olderMap();
      } else if (scene == "LevelSelection") {
        map();
      } else if (scene == "InGame") {
        level();
      } else if (!run_.runWhile([&] { return run_.scene() == scene; }, s_.stageBound)) {
        fail("the scene \"" + scene + "\" was not left within the bound");
      }
    }
    // The older road ends as it began: back from the older map to its menu.
    if (s_.olderScreens && r_.fault.empty()) {
      if (!run_.runWhile([&] { return run_.scene() != "LevelSelection"; }, s_.stageBound))
        fail("the older map did not come back after the last level");
      else
        backToMenu();
    }
    r_.scenes = run_.scenes();
    r_.unlocked = engine::PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
    r_.stars = engine::PlayerPrefs::getString(StoreManager::levelstarsStr);
    r_.lives = LoadLevel::lives();
    r_.frames = run_.frames();
    return r_;
  }

 private:
  void fail(const std::string& why) {
    if (r_.fault.empty()) r_.fault = why + " (at " + std::to_string(static_cast<int>(run_.seconds())) + " s)";
  }

  // The menu's Play button, once its buttons have come in.
  void menu() {
    const int visit = run_.visits();
    const bool left = run_.runWhile(
        [&] {
          if (run_.visits() != visit) return false;
          GameObject* play = GameObject::find("Play");
          auto* button = play ? play->getComponent<engine::Button>() : nullptr;
          if (button && button->isInteractable()) {
            run_.tapUI(play);
            run_.wait(0.5);
          }
          return run_.visits() == visit;
        },
        s_.stageBound);
    if (!left) fail("the menu's Play button did not lead on");
  }

  // The back key, pressed until the map gives way to the menu (a popup the map opened closes first).
  void backToMenu() {
    const int visit = run_.visits();
    run_.wait(1);
    if (!run_.runWhile(
            [&] {
              if (run_.visits() != visit) return false;
              run_.pressBack();
              run_.wait(0.7);
              return run_.visits() == visit;
            },
            30)) {
      fail("the back key did not leave the map");
      return;
    }
    if (!run_.runWhile([&] { return run_.scene() != "Menu"; }, 10)) fail("the back key led to \"" + run_.scene() + "\", not the menu");
  }

  // The older menu's Play, once it has come into place.
  void olderMenu() {
    const int visit = run_.visits();
    const bool left = run_.runWhile(
        [&] {
          if (run_.visits() != visit) return false;
          GameObject* play = GameObject::find("Menu_Play");
          if (play && !engine::TweenEngine::isTweening(play) && run_.tapWorld(play)) run_.wait(0.5);
          return run_.visits() == visit;
        },
        s_.stageBound);
    if (!left) fail("the older menu's Play did not lead on");
  }

  // The older map: once the opening is over and no marker flies, tap the level the marker stands on, then
  // Play on the level-start board once it has popped in.
  void olderMap() {
    const int visit = run_.visits();
    run_.wait(3);
    if (!run_.runWhile([&] { return run_.visits() == visit && (WinningConditions::Maxlevelplayed || !LController::obj || !TargetBoard::obj); },
                       s_.stageBound)) {
      fail("the older map did not become ready");
      return;
    }
    if (run_.visits() != visit) return;
    TargetBoard* board = TargetBoard::obj.get();
    const auto panelOpen = [&] { return board && board->LS_TargetBoard && board->LS_TargetBoard->activeInHierarchy(); };
    if (!panelOpen()) {
      if (LoadLevel::lives() <= 0) {
        outOfLives_ = true;
        return;
      }
      LController* map = LController::obj.get();
      LoadThisLevel* button = map->button(map->currentLevel);
      if (!button || !run_.tapWorld(button->gameObject())) {
        fail("no button of level " + std::to_string(map->currentLevel) + " on the older map");
        return;
      }
    }
    GameObject* play = nullptr;
    const auto playReady = [&] {
      TargetPage* page = TargetPage::obj.get();
      play = page ? page->PlayBtn.get() : nullptr;
      return panelOpen() && play && play->transform()->localScale().x > 0.99f;
    };
    if (!run_.runWhile([&] { return run_.visits() == visit && !playReady(); }, 10)) {
      fail("the older level-start board did not open");
      return;
    }
    if (run_.visits() != visit) return;
    const int level = TeskLevelParserXML::currentLevel;
    run_.tapWorld(play);
    if (!run_.runWhile([&] { return run_.visits() == visit; }, 10)) fail("Play on the older board did not open level " + std::to_string(level));
  }

  // On the map: once the cover is gone and no move runs, tap the current level, then Play on its popup.
  void map() {
    const int visit = run_.visits();
    LevelsController* controller = nullptr;
    TargetPopup* popup = nullptr;
    const auto ready = [&] {
      controller = LevelsController::Instance();
      popup = TargetPopup::Instance();
      const bool covered = !controller || (controller->LoadingBG && controller->LoadingBG->enabled());
      // An offer the map opened holds its chain (the move to the next level) until it is closed.
      if (controller && popup && !covered) closeOtherPopups(popup->gameObject(), visit);
      return controller && popup && !covered && !LevelsController::IsNextClicked;
    };
    if (!run_.runWhile([&] { return run_.visits() == visit && !ready(); }, s_.stageBound)) {
      fail("the map did not become ready");
      return;
    }
    if (run_.visits() != visit) return;
    if (!closeOtherPopups(popup->gameObject(), visit)) {
      fail("a popup the map opened on its own did not close with the back key");
      return;
    }
    // A popup opened by the map itself (the next level's) is taken as it is.
    if (!popup->isOpen()) {
      if (LoadLevel::lives() <= 0) {
        outOfLives_ = true;
        return;
      }
      const int level = std::clamp(LevelsController::unlockedLevel(1), 1, std::max(1, LevelsController::TotalLevels));
      LoadLevel* button = static_cast<size_t>(level - 1) < controller->Levels.size()
                              ? controller->Levels[static_cast<size_t>(level - 1)].get()
                              : nullptr;
      if (!button || !run_.tapWorld(button->gameObject())) {
        fail("no button of level " + std::to_string(level) + " to tap on the map");
        return;
      }
    }
    // The popup takes the back key, and Play, once its buttons are revealed.
    engine::Ref<TargetPopup> ref(popup);
    if (!run_.runWhile([&] { return run_.visits() == visit && !(ref && BackButton::CurrentPopup() == ref->gameObject()); },
                       10)) {
      fail("the level-start popup did not open");
      return;
    }
    if (run_.visits() != visit) return;
    const int level = TeskLevelParserXML::currentLevel;
    if (ref->Buttons.empty() || !run_.tapUI(ref->Buttons.front().get())) {
      fail("no Play button on the level-start popup");
      return;
    }
    if (!run_.runWhile([&] { return run_.visits() == visit; }, 10)) fail("Play on level " + std::to_string(level) + " did not open it");
  }

  // Popups the map opened on its own (a reward, an offer) are closed as a player would, with the back key,
  // until only the level-start popup (or none) is left on top.
  bool closeOtherPopups(const GameObject* levelStart, int visit) {
    return run_.runWhile(
        [&] {
          if (run_.visits() != visit) return false;
          GameObject* top = BackButton::CurrentPopup();
          if (!top || top == levelStart) return false;
          engine::Input::pushKey(engine::KeyCode::Escape);
          run_.wait(BackButton::kIgnoreSeconds + 0.1);
          return true;
        },
        10);
  }

  // A level: play it to its end, then take the result page's button back to the map.
  void level() {
    const int visit = run_.visits();
    const int number = TeskLevelParserXML::currentLevel;
    WinningConditions::lastResult = WinningConditions::Result::None;
    declined_ = false;
    Invariants checks;
    run_.runWhile([&] { return !(GameSession::boardInPlay() && GameSession::boardInPlay()->boardCheckStarted); }, 10);
    const double from = run_.seconds();
    while (WinningConditions::lastResult == WinningConditions::Result::None) {
      if (run_.visits() != visit) return fail("level " + std::to_string(number) + " was left before its end");
      if (run_.seconds() - from > s_.stageBound) return fail("level " + std::to_string(number) + " did not end");
      run_.frame();
      declineOffer();
      if (auto f = checks.checkCounters(); !f.empty()) return fail("level " + std::to_string(number) + ": " + joined(f));
      GameManager* gm = GameSession::boardInPlay();
      WinningConditions* goals = WinningConditions::inPlay();
      if (!gm || !goals || !GameSession::boardAtRest() || !goals->CanMakeMove() || GameManager::gamePaused) continue;
      std::vector<std::string> faults = Invariants::checkBoard(*gm);
      for (auto& f : Invariants::checkVisuals(*gm)) faults.push_back(f);
      if (!faults.empty()) return fail("level " + std::to_string(number) + ": " + joined(faults));
      if (std::optional<Swap> swap = swaps_.choose(*gm)) {
        gm->draggedFromHere(swap->from, swap->to);
        run_.wait(2 * gm->gemSwitchSpeed + GameSession::kStep);
      }
    }
    r_.games.push_back({number, WinningConditions::lastResult, starsReached(), GameManager::scoreToShow});
    const auto resultButton = [] {
      GameObject* page = GameObject::find("LevelComplete");
      if (!page || !page->activeInHierarchy()) page = GameObject::find("LevelFail");
      if (!page || !page->activeInHierarchy()) return static_cast<GameObject*>(nullptr);
      // The page's buttons appear one after the other once it has grown in.
      engine::Transform* t = page->transform()->find("Panel/MapButton");
      return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
    };
    // The older pages: "LC_Next" once it has bounced in, "LF_Close" once the boards have come in.
    const auto olderButton = [] {
      GameObject* page = GameObject::find("LevelCom");
      const bool won = page != nullptr;
      if (!won) page = GameObject::find("LevelFailNew");
      if (!page) return static_cast<GameObject*>(nullptr);
      engine::Transform* t = page->transform()->find(won ? "LcPage/LC_Next" : "Board1/LF_Close");
      engine::Transform* board = page->transform()->find(won ? "LcPage/Board1" : "Board1");
      GameObject* b = t ? t->gameObject() : nullptr;
      if (!b || !board || !b->activeInHierarchy() || engine::TweenEngine::isTweening(b) ||
          engine::TweenEngine::isTweening(board->gameObject()) || std::abs(board->localPosition().x) > 0.01f)
        return static_cast<GameObject*>(nullptr);
      return b->transform()->localScale().x > 0.99f ? b : nullptr;
    };
    const bool older = scenes::MapGeneration::older;
    if (!run_.runWhile([&] { return run_.visits() == visit && !(older ? olderButton() : resultButton()); }, 30)) {
      fail("level " + std::to_string(number) + ": no result page came");
      return;
    }
    if (run_.visits() != visit) return;
    run_.wait(0.5);
    // An offer the page opened over itself (after losses in a row) is closed first, as a player does.
    GameObject* page = older ? olderButton() : resultButton();
    while (page && page->transform()->parent() && !BackButton::OnStack(page)) page = page->transform()->parent()->gameObject();
    if (!closeOtherPopups(page, visit)) return fail("a popup over the result page did not close with the back key");
    if (run_.visits() != visit) return;
    if (!run_.runWhile([&] { return run_.visits() == visit && !(older ? olderButton() : resultButton()); }, 10))
      return fail("the result page's button went away");
    if (run_.visits() != visit) return;
    if (older) run_.tapWorld(olderButton());
    else run_.tapUI(resultButton());
    if (!run_.runWhile([&] { return run_.visits() == visit; }, 10)) fail("the result page's button did not lead to the map");
  }

  // The bot has no coins to spend: an offer to continue is declined, which loses the level. The older scene's
  // offer is its out-of-moves or out-of-time page, given up by its button.
  void declineOffer() {
    if (NoMovesPanel* offer = NoMovesPanel::made(); offer && offer->isOpen()) offer->Close();
    PopUpNavigator* pages = PopUpNavigator::obj.get();
    if (!pages || declined_) return;
    for (GameObject* page : {pages->noMovesPage.get(), pages->noTimePage.get()}) {
      engine::Transform* end = page && page->activeInHierarchy() ? page->transform()->find("endgame") : nullptr;
      if (end && run_.tapWorld(end->gameObject())) declined_ = true;
    }
  }

  const FromStartSettings& s_;
  StartRun run_;
  SwapBot swaps_;
  FromStartResult r_;
  bool outOfLives_ = false;
  // The older offer's give-up was pressed this level; its action follows a moment later.
  bool declined_ = false;
};

const char* resultName(WinningConditions::Result r) {
  switch (r) {
    case WinningConditions::Result::Completed: return "won";
    case WinningConditions::Result::Failed: return "lost";
    default: return "unfinished";
  }
}

}  // namespace

FromStartResult FromStart::play(const FromStartSettings& settings) { return Bot(settings).play(); }

int FromStart::run(const FromStartSettings& s, std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  out << "autoplay from the start: bot " << SwapBot::name(s.bot) << ", " << s.levels << " levels, seed " << s.seed << "\n";
  engine::clearNotBuiltReached();
  const FromStartResult r = play(s);
  std::string road;
  for (const std::string& scene : r.scenes) road += (road.empty() ? "" : " > ") + scene;
  out << "scenes: " << road << "\n";
  for (const FromStartGame& g : r.games)
    out << "level " << g.level << ": " << resultName(g.result) << ", " << g.stars << " stars, score " << g.score << "\n";
  if (static_cast<int>(r.games.size()) < s.levels && r.fault.empty()) out << "no lives left: the run ends early\n";
  out << "stored: unlocked level " << r.unlocked << ", stars \"" << r.stars << "\", lives " << r.lives << "\n";
  const std::vector<std::string> unbuilt = engine::notBuiltReached();
  out << "not built yet, reached:" << (unbuilt.empty() ? " none" : "");
  for (const std::string& name : unbuilt) out << " " << name;
  out << "\n";
  const double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out << "autoplay: " << r.frames << " frames, " << static_cast<double>(r.frames) * GameSession::kStep
      << " simulated seconds in " << cpu << " s\n";
  if (!r.fault.empty()) {
    err << "match3: from the start: " << r.fault << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
