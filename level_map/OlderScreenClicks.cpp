// The dispatcher's rows for the older menu, the older map and its pages: each name acts on the page it
// belongs to. Names of the exit page, the menu's popup and the map's social popup act always; the others
// not while the more-games page or a social popup is showing.
#include <functional>
#include <string>
#include <unordered_map>

#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/WinningConditions.h"
#include "level_map/LController.h"
#include "level_map/LoadLevel.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/onMouseDownFun.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/AboutPage.h"
#include "shell/ExitPage.h"
#include "shell/FadeImage.h"
#include "shell/MainMenu.h"
#include "shell/Menu.h"
#include "shell/RPlayer.h"
#include "shell/SettingPageAnim.h"
#include "social/FBMainMenu.h"
#include "social/GSConfig.h"

using engine::platform::GameServices;

namespace {

struct Row {
  bool alwaysActs;  // tested before the more-games and social-popup guards
  std::function<void()> act;
};

void fadeOn() {
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(true);
}

// Starts the scene load in the background, then puts up the loader. Without a gameConfigs only the
// loader is lost, not the load.
void load(const std::string& scene) {
  engine::SceneManager::loadSceneAsync(scene);
  if (gameConfigs* config = gameConfigs::mee.get()) config->showAsyncLoader();
}

void click() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(0, 1000);
}

void closeSound() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlaySource5Clip(0, 1000);
}

// Wraps a call on the board as a row's action. The board is looked up at each tap, not when the
// table is built, because the table lives for the whole run while boards come and go with their
// scenes. With no board the tap does nothing, yet OlderScreenClick still counts it as handled.
template <class F>
std::function<void()> onBoard(F f) {
  return [f] {
    if (TargetBoard* board = TargetBoard::obj.get()) f(*board);
  };
}

template <class F>
std::function<void()> onSettings(F f) {
  return [f] {
    if (SettingPageAnim* pages = SettingPageAnim::obj.get()) f(*pages);
  };
}

template <class F>
std::function<void()> onMenu(F f) {
  return [f] {
    if (Menu* menu = Menu::obj.get()) f(*menu);
  };
}

void showPieces() {
  if (LController* map = LController::obj.get()) map->ShowPieces();
}

// Built on the first call and kept for the run, so an action must capture no page object and look
// it up when it runs. A switch row names the state being left: Sound_On calls SoundOff and
// Sound_Off calls SoundOn, and music, notifications and hints cross over the same way. The booster
// rows pass slot numbers 1 to 3, which are places on the board and not booster numbers.
const std::unordered_map<std::string, Row>& rows() {
  static const std::unordered_map<std::string, Row> table = {
      {"Unlimited_close", {true, onMenu([](Menu& m) { m.HideUnlimitedPopup(); })}},
      {"ExtiYes", {true, [] { engine::Application::quit(); }}},
      {"ExitNo", {true, [] {
                    if (ExitPage* page = ExitPage::Obj.get()) page->hideNewExitU5();
                  }}},
      {"FBpopClose", {true, onBoard([](TargetBoard& b) { b.HideFbPopup(); })}},

      {"Menu_Play", {false, [] {
                       click();
                       if (Menu* menu = Menu::obj.get()) menu->CloudAnim();
                     }}},
      {"ACH BT", {false, [] {
                    click();
                    GSConfig::ShowAchievements();
                  }}},
      {"Leader Button", {false, [] {
                           click();
                           GSConfig::ShowLeaderBoard();
                         }}},
      {"G_signin", {false, [] {
                      // A player who is already signed in is not asked again.
                      if (!GameServices::isSignedIn()) GameServices::authenticate();
                    }}},
      {"G_signout", {false, [] {
                       GameServices::signOut();
                       // The stored key goes together with the session, before the menu's delayed
                       // check runs.
                       engine::PlayerPrefs::deleteKey(MainMenu::kSignedInKey);
                       if (Menu* menu = Menu::obj.get()) menu->invoke("waitAndCheckImage", 1);
                     }}},

      {"TR_Play", {false, [] {
                     // The level is not read again here: ShowElements loaded its board when the
                     // panel opened. The booster flags also stay as they are, where ReplayLevel
                     // sets them to 0.
                     showPieces();
                     fadeOn();
                     load("InGame");
                   }}},
      {"TR_Close", {false, [] {
                      // HideTarget leaves map dragging as it is, so this row turns it back on
                      // itself.
                      LController::isEnabled = true;
                      showPieces();
                      closeSound();
                      if (TargetBoard* board = TargetBoard::obj.get()) board->HideTarget();
                    }}},
      {"ChallengeClose", {false, [] {
                            // Must come before HideChallengeMode, which opens the level panel
                            // after its shrink if this flag is still true and a life is left.
                            // Cleared first, the close just returns to the map.
                            LController::ChallengeMode = false;
                            if (TargetBoard* board = TargetBoard::obj.get()) board->HideChallengeMode();
                          }}},
      {"CoinsPlus", {false, [] {
                       // Ignored while the flag is set, because showTargetBoard is still due to
                       // open the level panel and clear it, and the store would get in its way.
                       // The tap still counts as handled.
                       if (WinningConditions::Maxlevelplayed) return;
                       click();
                       if (TargetBoard* board = TargetBoard::obj.get()) board->ShowStorepage();
                     }}},
      {"LifesPlus", {false, onBoard([](TargetBoard& b) { b.OpenLivesPage(); })}},
      {"ColorBomb", {false, onBoard([](TargetBoard& b) { b.BoosterSlotTapped(1); })}},
      {"Hpower", {false, onBoard([](TargetBoard& b) { b.BoosterSlotTapped(2); })}},
      {"Vpower", {false, onBoard([](TargetBoard& b) { b.BoosterSlotTapped(3); })}},
      {"FreeDownloadClose", {false, onBoard([](TargetBoard& b) { b.HideFreeDownloadGames(); })}},
      {"FreeLivesClose", {false, onBoard([](TargetBoard& b) { b.HideFreeLivesPage(); })}},
      {"Setting_Btn", {false, [] {
                         // Same wait as CoinsPlus: the settings stay shut until showTargetBoard
                         // has cleared the flag.
                         if (WinningConditions::Maxlevelplayed) return;
                         click();
                         if (SettingPageAnim* pages = SettingPageAnim::obj.get()) pages->ShowSettingPage();
                       }}},
      {"Setting_Close", {false, [] {
                           showPieces();
                           closeSound();
                           if (SettingPageAnim* pages = SettingPageAnim::obj.get()) pages->HideSettingPage();
                         }}},
      {"Setting_HomeBT", {false, [] {
                            fadeOn();
                            load("Menu");
                          }}},
      {"About_Btn", {false, [] {
                       closeSound();
                       if (SettingPageAnim* pages = SettingPageAnim::obj.get()) {
                         pages->HideSettingPage();
                         pages->ShowAboutPage();
                       }
                     }}},
      {"About_Close", {false, [] {
                         if (AboutPage* page = AboutPage::obj.get()) page->HideAboutPage();
                       }}},
      {"LS_Help", {false, onSettings([](SettingPageAnim& p) { p.ShowHelp(); })}},
      {"Moregames", {false, onSettings([](SettingPageAnim& p) { p.ShowMgPage(); })}},
      {"Sound_On", {false, onBoard([](TargetBoard& b) { b.SoundOff(); })}},
      {"Sound_Off", {false, onBoard([](TargetBoard& b) { b.SoundOn(); })}},
      {"Music_On", {false, onBoard([](TargetBoard& b) { b.MusicOff(); })}},
      {"Music_Off", {false, onBoard([](TargetBoard& b) { b.MusicOn(); })}},
      {"Notific_On", {false, onBoard([](TargetBoard& b) { b.Notific_Off(); })}},
      {"Notific_Off", {false, onBoard([](TargetBoard& b) { b.Notific_On(); })}},
      {"Hints_On", {false, onBoard([](TargetBoard& b) { b.HintsOff(); })}},
      {"Hints_Off", {false, onBoard([](TargetBoard& b) { b.HintOn(); })}},

      {"LF_Replay", {false, [] { onMouseDownFun::ReplayLevel(); }}},
  };
  return table;
}

}  // namespace

// Returns true when the name was dealt with here, which includes taps that were held back or found
// no page, and false when the name is not one of these rows.
bool onMouseDownFun::OlderScreenClick(const std::string& objectName) {
  // The store's close belongs to the map here; in a level it is the in-level page's.
  if (objectName == "LS_PUR_Close") {
    // Answered ahead of the table, so neither the more-games page nor a social popup holds this
    // close back.
    if (engine::SceneManager::activeSceneName() != "LevelSelection") return false;
    closeSound();
    if (TargetBoard* board = TargetBoard::obj.get()) board->HideStorepage();
    return true;
  }
  const auto& table = rows();
  auto it = table.find(objectName);
  if (it == table.end()) return false;
  // A held-back name returns true, so the caller sees it as handled. With IsFBPopupOpened true,
  // TR_Play ends here and loads nothing, while FBpopClose goes on because its row has alwaysActs.
  if (!it->second.alwaysActs && (gameConfigs::ismoreGamesShowing || FBMainMenu::IsFBPopupOpened)) return true;
  it->second.act();
  return true;
}

void onMouseDownFun::ReplayLevel() {
  // The level picked on the map, with its record and its board read afresh: the game scene plays exactly
  // the level the page names, whichever lists an earlier start left behind.
  TargetBoard::Resettarget();
  // The current level and the board both come from LoadThisLevel::lvlnum, so the two agree when
  // the scene starts.
  TeskLevelParserXML::currentLevel = LoadThisLevel::lvlnum;
  TargetBoard::LoadBoardOf(LoadThisLevel::lvlnum);
  fadeOn();
  // One life is enough to play. With 0 the map loads instead and the booster flags are left alone.
  if (LoadLevel::lives() >= 1) {
    ResetValues();
    load("InGame");
  } else {
    load("LevelSelection");
  }
}

// Clears the same three flags that TargetBoard clears when its level panel closes, so a change to
// the set belongs in both places.
void onMouseDownFun::ResetValues() {
  StoreManager::isBooster1_selected = 0;
  StoreManager::isBooster2_selected = 0;
  StoreManager::isBooster3_selected = 0;
}
