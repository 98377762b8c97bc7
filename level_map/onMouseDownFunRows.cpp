// The dispatcher's table: every button name of the older screens with the row of steps it runs, and the
// one library of steps the rows are written in.
#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BoosterPanel.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/SpinWheelAnim.h"
#include "economy/Spinit.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level_screens/LcFBShare.h"
#include "economy/BoosterPopups.h"
#include "economy/inlevel/BoosterStrip.h"
#include "social/FriendsList.h"
#include "social/SliderControlHorizontal.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "level_map/onMouseDownFun.h"
#include "level_screens/GoldCoinBox.h"
#include "level_screens/LcAnim.h"
#include "level_screens/PausePanel.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/AboutPage.h"
#include "shell/services/AudioClipManager.h"
#include "shell/ExitPage.h"
#include "shell/services/FadeImage.h"
#include "shell/MainMenu.h"
#include "shell/Menu.h"
#include "shell/services/RPlayer.h"
#include "shell/SettingPageAnim.h"
#include "social/FBMainMenu.h"
#include "social/GSConfig.h"
#include "social/InitializeParseUser.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::platform::GameServices;

namespace {

constexpr uint64_t kClipDelay = 1000;
constexpr float kFreeGameSwap = 2;
constexpr float kFreeGameSwapSeconds = 0.2f;

// What a step is given: the pressed button, null for a dispatch by name alone, and the text after
// the colon. arg is a view into the row's own string, so a step that hands it on as a string makes
// a copy.
struct Click {
  onMouseDownFun* button;
  std::string_view arg;
};
using Step = std::function<bool(const Click&)>;

int number(std::string_view text) {
  int v = 0;
  // "135" gives 135. With no digits, or with a number too large for an int, from_chars leaves v
  // untouched, so a step written without its argument reads 0. A leading plus sign or space also
  // gives 0.
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

bool paused(bool on) {
  // The step compares its argument with the exact text "true", so "paused:false" and a bare
  // "paused" both let the game run.
  GameManager::gamePaused = on;
  return true;
}

// A step that only runs its body.
template <class F>
Step act(F f) {
  // The wrapper answers true whatever the body did, so an action can never end a row; that is left
  // to conditions. The body is stored by value, which lets the library pass temporary lambdas.
  return [f](const Click& c) {
    f(c);
    return true;
  };
}
// Builds a step for a page object that may or may not exist. The Ref is captured by reference and
// read on each run: the library is built once and outlives the scenes, so a pointer taken at that
// time would soon be stale. For the same reason ref must be a static such as TargetBoard::obj, not
// a local. When it is empty the step does nothing and the row goes on.
template <class T, class F>
Step on(engine::Ref<T>& ref, F f) {
  return act([&ref, f](const Click&) {
    if (T* t = ref.get()) f(*t);
  });
}
// The same for the in-level pages. Outside a level, where no PopUpNavigator is set, such a step is
// passed over and the steps after it still run.
template <class F>
Step onPages(F f) {
  return on(PopUpNavigator::obj, f);
}
// A step of the edition's social layer that does nothing here.
Step nothing() {
  // Keeps the step's name in the library, so rows can go on naming it without the warning that
  // runStep logs for an unknown step.
  return act([](const Click&) {});
}

bool levelRunning() {
  const WinningConditions* goals = WinningConditions::obj.get();
  // A missing WinningConditions counts as not over, so only the tutorial's help or a finished game
  // makes this false.
  return !TargetBoard::IsHelpShowing && !(goals && goals->isGameOver);
}

const std::unordered_map<std::string, Step>& library() {
  // Built on first use and kept for the rest of the run. A key is the step's text up to the colon,
  // so "load:InGame" is found under "load". "LController.ChallengeMode=false" has no colon: the
  // "=false" is part of its name and not an argument.
  static const std::unordered_map<std::string, Step> steps = {
      // ---- conditions ----
      {"?notMovingOn", [](const Click&) { return !WinningConditions::Maxlevelplayed; }},
      {"?levelRunning", [](const Click&) { return levelRunning(); }},
      {"?notPaused", [](const Click&) { return !GameManager::gamePaused; }},
      // A beaten friend's score offers its notice before the page is left.
      {"?notFriendBeaten", [](const Click&) {
         // With no beaten score the row simply goes on. Otherwise the popup takes the place of the
         // rest of the row: LC_Next then neither fades nor loads the map, and the result page
         // stays where it is.
         if (!LcAnim::IsFBscoreBeated) return true;
         if (LcAnim* page = LcAnim::Obj.get()) page->ShowFBpopup();
         return false;
       }},

      // ---- shared steps ----
      {"fadeOn", act([](const Click&) {
         // Nothing in the row lifts the fade again. That happens in onMouseDownFun::awake, when a
         // button of the next scene wakes up.
         if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(true);
       })},
      {"load", act([](const Click& c) {
         // The load is asynchronous, so the present scene is still there when this returns. The
         // rows that load a scene name this step last, after fadeOn and after whatever they still
         // need from the pages of the present scene.
         engine::SceneManager::loadSceneAsync(std::string(c.arg));
         if (gameConfigs* config = gameConfigs::mee.get()) config->showAsyncLoader();
       })},
      {"click", act([](const Click&) {
         if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(0, kClipDelay);
       })},
      {"sound5", act([](const Click& c) {
         if (RPlayer* player = RPlayer::obj.get()) player->PlaySource5Clip(number(c.arg), kClipDelay);
       })},
      {"buttonSound", act([](const Click&) { AudioClipManager::Instance()->Play(InGameSounds::Button); })},
      {"paused", act([](const Click& c) { paused(c.arg == "true"); })},
      // The plus-one overlay is a native control this edition does not have.
      {"hidePlusOne", nothing()},
      {"hideStrip", on(SliderControlHorizontal::mee, [](SliderControlHorizontal& strip) { strip.HideMe(); })},
      // The older board plays with the friend-beaten check off: no earlier best bounds it.
      {"forgetFriendBest", act([](const Click&) { BeatenFriends::CurrentPlayerLevelBestScore = -1; })},
      {"coins", act([](const Click& c) { StoreManager::AddCoins(number(c.arg), true); })},

      // ---- the menu, the exit page and the quit board ----
      {"Menu.HideUnlimitedPopup", on(Menu::obj, [](Menu& m) { m.HideUnlimitedPopup(); })},
      {"Menu.CloudAnim", on(Menu::obj, [](Menu& m) { m.CloudAnim(); })},
      {"quit", act([](const Click&) { engine::Application::quit(); })},
      {"ExitPage.hideNewExitU5", on(ExitPage::Obj, [](ExitPage& p) { p.hideNewExitU5(); })},
      {"ExitPage.HideInviteOnly", on(ExitPage::Obj, [](ExitPage& p) { p.HideInviteOnly(); })},
      {"FBMainMenu.InviteFriendsOnExitPage", act([](const Click&) {
         if (FBMainMenu* social = FBMainMenu::existing()) social->InviteFriendsOnExitPage();
       })},
      {"QuitBoard.HideQuitBoard", act([](const Click&) {
         if (QuitBoard* board = QuitBoard::Instance()) board->HideQuitBoard();
       })},
      {"QuitBoard.ShowQuitBoard", act([](const Click&) {
         if (QuitBoard* board = QuitBoard::Instance()) board->ShowQuitBoard();
       })},
      {"PopUpNavigator.ShowLevelFail", onPages([](PopUpNavigator& p) { p.ShowLevelFail(); })},
      {"quitEvent", act([](const Click&) {
         // Quitting level 12 logs "L12". In Quit_Yes this follows ShowLevelFail, so the event is
         // sent once the fail page has been asked for.
         engine::platform::WebAnalytics::logEvent("Quit", "L" + std::to_string(TeskLevelParserXML::currentLevel));
       })},

      // ---- game services ----
      {"GSConfig.ShowAchievements", act([](const Click&) { GSConfig::ShowAchievements(); })},
      {"GSConfig.ShowLeaderBoard", act([](const Click&) { GSConfig::ShowLeaderBoard(); })},
      {"signIn", act([](const Click&) {
         // A player who is already signed in does not go through authentication a second time.
         if (!GameServices::isSignedIn()) GameServices::authenticate();
       })},
      {"signOut", act([](const Click&) {
         GameServices::signOut();
         // The stored mark goes together with the session; left behind, it would still be found
         // under the key after signing out.
         engine::PlayerPrefs::deleteKey(MainMenu::kSignedInKey);
         // The menu's check is queued for one second later instead of being run at once, and is
         // skipped when no menu is open.
         if (Menu* menu = Menu::obj.get()) menu->invoke("waitAndCheckImage", 1);
       })},

      // ---- the older map and its pages ----
      {"LController.ShowPieces", on(LController::obj, [](LController& m) { m.ShowPieces(); })},
      {"LController.HidePieces", on(LController::obj, [](LController& m) { m.HidePieces(); })},
      {"LController.isEnabled", act([](const Click&) { LController::isEnabled = true; })},
      {"LController.lcpause", act([](const Click& c) { LController::lcpause = c.arg == "true"; })},
      {"LController.isnextClicked", act([](const Click&) { LController::isnextClicked = true; })},
      {"LController.ChallengeMode=false", act([](const Click&) { LController::ChallengeMode = false; })},
      {"TargetBoard.HideTarget", on(TargetBoard::obj, [](TargetBoard& b) { b.HideTarget(); })},
      {"TargetBoard.HideChallengeMode", on(TargetBoard::obj, [](TargetBoard& b) { b.HideChallengeMode(); })},
      {"TargetBoard.ShowStorepage", on(TargetBoard::obj, [](TargetBoard& b) { b.ShowStorepage(); })},
      {"TargetBoard.ShowLifespage", on(TargetBoard::obj, [](TargetBoard& b) { b.OpenLivesPage(); })},
      {"TargetBoard.HideFbPopup", on(TargetBoard::obj, [](TargetBoard& b) { b.HideFbPopup(); })},
      {"TargetBoard.HideFreeDownloadGames", on(TargetBoard::obj, [](TargetBoard& b) { b.HideFreeDownloadGames(); })},
      // The board's own pre-level slots (the pick or buy rules of the start popup).
      {"TargetBoard.BoosterSlot1", on(TargetBoard::obj, [](TargetBoard& b) { b.BoosterSlotTapped(1); })},
      {"TargetBoard.BoosterSlot2", on(TargetBoard::obj, [](TargetBoard& b) { b.BoosterSlotTapped(2); })},
      {"TargetBoard.BoosterSlot3", on(TargetBoard::obj, [](TargetBoard& b) { b.BoosterSlotTapped(3); })},
      {"TargetBoard.HideFreeLivesPage", on(TargetBoard::obj, [](TargetBoard& b) { b.HideFreeLivesPage(); })},
      {"GameConfigs2015.cliamNow", act([](const Click&) { GameConfigs2015::cliamNow(); })},
      {"GameConfigs2015.downLoadNewGame", act([](const Click&) { GameConfigs2015::downLoadNewGame(); })},
      {"swapFreeGameButtons", on(TargetBoard::obj, [](TargetBoard& b) {
         // The claim button takes the download button's place once the download has had time to start.
         if (GameObject* down = b.FreeLiveDownLoad.get())
           TweenEngine::scale(down, {0, 0, 1}, kFreeGameSwapSeconds)
               .setAxes(true, true, false)
               .setDelay(kFreeGameSwap)
               .setEase(engine::Ease::Linear);
         // It has the same delay and length as the shrinking of the download button, so one grows
         // while the other shrinks: both start 2 seconds after the tap and end at 2.2. Each tween
         // is made only if its own button is set.
         if (GameObject* claim = b.FreeLiveClaim.get())
           TweenEngine::scale(claim, {1, 1, 1}, kFreeGameSwapSeconds)
               .setAxes(true, true, false)
               .setDelay(kFreeGameSwap)
               .setEase(engine::Ease::Linear);
       })},
      {"SpinWheelAnim.ShowSpinWheel", on(SpinWheelAnim::obj, [](SpinWheelAnim& w) { w.ShowSpinWheel(); })},
      {"SpinWheelAnim.HideSpinWheel", on(SpinWheelAnim::obj, [](SpinWheelAnim& w) { w.HideSpinWheel(); })},
      {"Spinit.bet", act([](const Click& c) {
         // The stake changes only while raising is allowed and the spin count is not zero.
         // "Spinit.bet:+" adds one increment; any other argument takes one away.
         if (Spinit::raisemoney && Spinit::spincount != 0)
           Spinit::betAmount += c.arg == "+" ? Spinit::betIncrement : -Spinit::betIncrement;
       })},
      {"SettingPageAnim.ShowSettingPage", on(SettingPageAnim::obj, [](SettingPageAnim& p) { p.ShowSettingPage(); })},
      {"SettingPageAnim.HideSettingPage", on(SettingPageAnim::obj, [](SettingPageAnim& p) { p.HideSettingPage(); })},
      {"SettingPageAnim.ShowAboutPage", on(SettingPageAnim::obj, [](SettingPageAnim& p) { p.ShowAboutPage(); })},
      {"SettingPageAnim.ShowHelp", on(SettingPageAnim::obj, [](SettingPageAnim& p) { p.ShowHelp(); })},
      {"SettingPageAnim.ShowMgPage", on(SettingPageAnim::obj, [](SettingPageAnim& p) { p.ShowMgPage(); })},
      {"SettingPageAnim.HideMgPage", on(SettingPageAnim::obj, [](SettingPageAnim& p) { p.HideMgPage(); })},
      {"AboutPage.HideAboutPage", on(AboutPage::obj, [](AboutPage& p) { p.HideAboutPage(); })},
      // The social like and shares have no effect in this edition; the legacy record is still kept.
      {"FBMainMenu.LikeONFB", nothing()},
      {"FBMainMenu.share", nothing()},
      {"storeAnlyticsData", act([](const Click& c) { InitializeParseUser::storeAnlyticsData(std::string(c.arg)); })},
      {"LS_PUR_CLOSE", act([](const Click&) { onMouseDownFun::LS_PUR_CLOSE(); })},
      {"PUR_FUN_CLOSE", act([](const Click&) { onMouseDownFun::PUR_FUN_CLOSE(); })},
      {"clickBtName", act([](const Click& c) {
         // The buttons that open a booster's page share the name "Plus", so the parent's name is
         // what tells the boosters apart. This step must come before BoosterPanel.DisplayBooster
         // in the row, because ShowBooster passes on the name stored here. A dispatch without a
         // button, or a button without a parent, stores an empty name, so the name of an earlier
         // click is not reused.
         GameObject* parent = nullptr;
         if (c.button)
           if (engine::Transform* up = c.button->transform()->parent()) parent = up->gameObject();
         onMouseDownFun::clickBtName = parent ? parent->name : std::string{};
       })},
      {"BoosterPanel.DisplayBooster", act([](const Click&) { onMouseDownFun::ShowBooster(); })},
      {"BoosterPanel.HideSelectBooster", on(BoosterPanel::obj, [](BoosterPanel& p) { p.HideSelectBooster(); })},
      {"BoosterPanel.HidePanel", on(BoosterPanel::obj, [](BoosterPanel& p) { p.HidePanel(false, false); })},
      {"BoosterPanel.PurchaseBooster", on(BoosterPanel::obj, [](BoosterPanel& p) { p.PurchaseBooster(); })},
      {"BoosterLockPopup.HideBoosterLockpopup", act([](const Click&) {
         if (BoosterLockPopup* popup = BoosterLockPopup::Instance()) popup->HideBoosterLockpopup();
       })},
      {"rewardedVideo", act([](const Click& c) {
         // The video belongs to a particular button, which is dimmed and rested after the reward.
         // A dispatch by name alone has none and plays nothing.
         if (c.button) c.button->PlayRewardedVideo();
       })},

      // ---- the in-level pages ----
      {"PausePanel.Open", act([](const Click&) {
         if (PausePanel* panel = PausePanel::Instance()) panel->Open();
       })},
      {"EndCLick", act([](const Click&) { onMouseDownFun::EndCLick = true; })},
      {"isContinuedGame", act([](const Click&) { PopUpNavigator::isContinuedGame = true; })},
      {"PopUpNavigator.KeepPlayingClicked", onPages([](PopUpNavigator& p) { p.KeepPlayingClicked(); })},
      {"PopUpNavigator.TimekeepPlayin", onPages([](PopUpNavigator& p) { p.TimekeepPlayin(); })},
      {"PopUpNavigator.hideNoMovesPop", onPages([](PopUpNavigator& p) { p.hideNoMovesPop(); })},
      {"PopUpNavigator.hideNoTimePop", onPages([](PopUpNavigator& p) { p.hideNoTimePop(); })},
      {"PopUpNavigator.ShowSkipLevelBoard", onPages([](PopUpNavigator& p) { p.ShowSkipLevelBoard(); })},
      {"PopUpNavigator.HideSkipLevelBoard", onPages([](PopUpNavigator& p) { p.HideSkipLevelBoard(); })},
      {"skipLevel", onPages([](PopUpNavigator& p) {
         // The price is taken only when it can be paid; otherwise the coins page opens instead.
         if (!StoreManager::GETSKIPLEVEL()) {
           p.ShowPurchasePage();
           // Leaving here keeps the skip board as it is and ends no level: the player has only
           // been shown the coins page.
           return;
         }
         p.HideSkipLevelBoard();
         const WinningConditions* goals = WinningConditions::obj.get();
         // A timed level passes on 50 seconds, other levels 10 moves. Without a WinningConditions
         // object the level counts as one of moves.
         p.OkClicked(goals && goals->isTimerGame ? onMouseDownFun::kSkipSeconds : onMouseDownFun::kSkipMoves);
       })},
      {"Extrapack_btns.ConformPurchasesBooster", act([](const Click&) { Extrapack_btns::ConformPurchasesBooster(); })},
      {"Extrapack_btns.ClearPurchases", act([](const Click&) { Extrapack_btns::ClearPurchases(); })},
      {"BoosterStrip.HidePurchaseConform", act([](const Click&) {
         // Declining the purchase closes both the buy panel and the strip's own confirmation, each
         // on its own, so it does not matter which of the two is present.
         if (BoosterBuyPanel* panel = BoosterBuyPanel::Instance()) panel->Close();
         if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HidePurchaseConform();
       })},

      // ---- the result pages ----
      {"replay", act([](const Click&) { onMouseDownFun::ReplayLevel(); })},
      {"GoldCoinBox.ShowGoldBox", on(GoldCoinBox::obj, [](GoldCoinBox& b) { b.ShowGoldBox(); })},
      {"LcFBShare.Close", act([](const Click&) {
         if (LcFBShare* page = LcFBShare::Instance()) page->Close();
       })},

      // ---- switches and the update page ----
      {"UpdatePopup.off", act([](const Click&) {
         // Looked up by name at the time of the tap, since no static reference to this popup is
         // kept here. If it is not found, the step does nothing.
         if (GameObject* popup = GameObject::find("UpdatePopup")) popup->setActive(false);
       })},
  };
  return steps;
}

// Steps that take their argument into the call.
bool parameterised(std::string_view head, const Click& c) {
  // These heads are tried before the library and have no entry in it. true means that the head was
  // recognised, even if the page is absent or the argument matches nothing, so runStep looks no
  // further. A head added here must also go into the list in stepKnown, or that function will
  // report it as unknown.
  if (head == "PopUpNavigator.OkClicked") {
    // The rows "endgame" and "Skip_Level_No" pass 0 and raise EndCLick in the step before, so the
    // flag is already up when this call ends the level. The paid skip calls OkClicked itself with
    // 10 or 50 and leaves the flag alone.
    if (PopUpNavigator* p = PopUpNavigator::obj.get()) p->OkClicked(number(c.arg));
    return true;
  }
  if (head == "PopUpNavigator.switch") {
    if (PopUpNavigator* p = PopUpNavigator::obj.get()) {
      // The in-level pages have switches for sound and music only. An argument that is none of
      // these four does nothing and logs no warning.
      if (c.arg == "SoundOn") p->SoundOn();
      else if (c.arg == "SoundOff") p->SoundOff();
      else if (c.arg == "MusicOn") p->MusicOn();
      else if (c.arg == "MusicOff") p->MusicOff();
    }
    return true;
  }
  if (head == "TargetBoard.switch") {
    if (TargetBoard* b = TargetBoard::obj.get()) {
      // The arguments follow the spelling of the methods, which is uneven: HintOn but HintsOff,
      // and an underscore in Notific_On. A misspelt one is passed over silently, because the head
      // alone counts as handled.
      if (c.arg == "SoundOn") b->SoundOn();
      else if (c.arg == "SoundOff") b->SoundOff();
      else if (c.arg == "MusicOn") b->MusicOn();
      else if (c.arg == "MusicOff") b->MusicOff();
      else if (c.arg == "Notific_On") b->Notific_On();
      else if (c.arg == "Notific_Off") b->Notific_Off();
      else if (c.arg == "HintOn") b->HintOn();
      else if (c.arg == "HintsOff") b->HintsOff();
    }
    return true;
  }
  return false;
}

using Row = onMouseDownFun::Row;

// The rows by button name. The map is filled once and constant afterwards, so the Row pointers
// that rowOf gives out stay valid for the whole run.
const std::unordered_map<std::string, Row>& table() {
  static const std::unordered_map<std::string, Row> rows = [] {
    // Steps run from left to right, and conditions stand first so that a row which is stopped has
    // changed nothing yet. Ingame_Exit shows why the order counts: it tests ?notPaused and only
    // then sets paused:true; the other way round it would stop itself on every tap. The flag
    // before the steps is alwaysActs. The loops after this list assign by name, so they would
    // replace a row written here under the same name.
    std::unordered_map<std::string, Row> t = {
        // Group A: tested before the guards.
        {"Unlimited_close", {true, {"Menu.HideUnlimitedPopup"}}},
        {"ExtiYes", {true, {"quit"}}},
        {"ExitNo", {true, {"ExitPage.hideNewExitU5"}}},
        {"Exit_Invite", {true, {"FBMainMenu.InviteFriendsOnExitPage"}}},
        {"FBpopClose", {true, {"TargetBoard.HideFbPopup"}}},
        {"InviteClose", {true, {"ExitPage.HideInviteOnly"}}},
        {"Quit_No", {true, {"paused:false", "QuitBoard.HideQuitBoard", "paused:false"}}},
        {"Quit_Yes",
         {true, {"fadeOn", "QuitBoard.HideQuitBoard", "paused:true", "PopUpNavigator.ShowLevelFail", "quitEvent"}}},

        // The menu and its game-services buttons.
        {"Menu_Play", {false, {"hidePlusOne", "click", "Menu.CloudAnim"}}},
        {"ACH BT", {false, {"click", "GSConfig.ShowAchievements"}}},
        {"Leader Button", {false, {"click", "GSConfig.ShowLeaderBoard"}}},
        {"G_signin", {false, {"signIn"}}},
        {"G_signout", {false, {"signOut"}}},

        // The older map and its pages.
        {"TR_Play", {false, {"LController.ShowPieces", "hideStrip", "forgetFriendBest", "fadeOn", "load:InGame"}}},
        {"TR_Close",
         {false, {"hideStrip", "LController.isEnabled", "LController.ShowPieces", "sound5:0", "TargetBoard.HideTarget"}}},
        {"ChallengeClose", {false, {"LController.ChallengeMode=false", "TargetBoard.HideChallengeMode"}}},
        {"CoinsPlus", {false, {"?notMovingOn", "click", "TargetBoard.ShowStorepage"}}},
        {"LifesPlus", {false, {"TargetBoard.ShowLifespage"}}},
        {"ColorBomb", {false, {"TargetBoard.BoosterSlot1"}}},
        {"Hpower", {false, {"TargetBoard.BoosterSlot2"}}},
        {"Vpower", {false, {"TargetBoard.BoosterSlot3"}}},
        {"VideoBtn", {false, {"rewardedVideo"}}},
        {"FreeDownloadClose", {false, {"TargetBoard.HideFreeDownloadGames"}}},
        {"FreeLivesClose", {false, {"TargetBoard.HideFreeLivesPage"}}},
        {"freeLivesClaim", {false, {"GameConfigs2015.cliamNow"}}},
        {"freeLivesDownload", {false, {"GameConfigs2015.downLoadNewGame", "swapFreeGameButtons"}}},
        {"SpinWheelBtn",
         {false, {"click", "LController.lcpause:true", "LController.HidePieces", "SpinWheelAnim.ShowSpinWheel"}}},
        {"Spin_Close",
         {false, {"LController.lcpause:false", "SpinWheelAnim.HideSpinWheel", "LController.ShowPieces", "sound5:0"}}},
        {"Spin_Plus", {false, {"Spinit.bet:+"}}},
        {"Spin_Minus", {false, {"Spinit.bet:-"}}},
        {"Setting_Btn", {false, {"?notMovingOn", "click", "SettingPageAnim.ShowSettingPage"}}},
        {"Setting_Close", {false, {"LController.ShowPieces", "sound5:0", "SettingPageAnim.HideSettingPage"}}},
        {"Setting_HomeBT", {false, {"fadeOn", "load:Menu"}}},
        {"About_Btn", {false, {"sound5:0", "SettingPageAnim.HideSettingPage", "SettingPageAnim.ShowAboutPage"}}},
        {"About_Close", {false, {"AboutPage.HideAboutPage"}}},
        {"LS_Help", {false, {"SettingPageAnim.ShowHelp"}}},
        {"Moregames", {false, {"SettingPageAnim.ShowMgPage"}}},
        {"MG_Close", {false, {"SettingPageAnim.HideMgPage"}}},
        {"FBLikeNew", {false, {"FBMainMenu.LikeONFB", "storeAnlyticsData:Like"}}},
        {"LS_PUR_Close", {false, {"LS_PUR_CLOSE"}}},
        {"Plus", {false, {"clickBtName", "BoosterPanel.DisplayBooster"}}},
        {"SPClose", {false, {"sound5:0", "BoosterPanel.HideSelectBooster"}}},
        {"BPClose", {false, {"sound5:0", "BoosterPanel.HidePanel"}}},
        {"BOOSTER_BUY", {false, {"BoosterPanel.PurchaseBooster"}}},
        {"DiscriptPopupClose", {false, {"BoosterLockPopup.HideBoosterLockpopup"}}},

        // The in-level pages.
        {"Ingame_Exit", {false, {"?levelRunning", "?notPaused", "paused:true", "buttonSound", "PausePanel.Open"}}},
        {"Exit", {false, {"?levelRunning", "buttonSound", "QuitBoard.ShowQuitBoard", "paused:true"}}},
        {"HomeBT", {false, {"QuitBoard.HideQuitBoard", "paused:false", "fadeOn", "load:Menu"}}},
        {"endgame", {false, {"EndCLick", "PopUpNavigator.OkClicked:0"}}},
        {"keepmoving", {false, {"isContinuedGame", "PopUpNavigator.KeepPlayingClicked"}}},
        {"Time_keepmoving", {false, {"isContinuedGame", "PopUpNavigator.TimekeepPlayin"}}},
        {"SkipMoveLevel", {false, {"PopUpNavigator.hideNoMovesPop", "PopUpNavigator.ShowSkipLevelBoard"}}},
        {"SkipTimeLevel", {false, {"PopUpNavigator.hideNoTimePop", "PopUpNavigator.ShowSkipLevelBoard"}}},
        {"Skip_Level_No", {false, {"PopUpNavigator.HideSkipLevelBoard", "EndCLick", "PopUpNavigator.OkClicked:0"}}},
        {"Skip_Level_Yes", {false, {"skipLevel"}}},
        {"PUR_Close", {false, {"PUR_FUN_CLOSE"}}},
        {"Boo_Conf_Yes", {false, {"Extrapack_btns.ConformPurchasesBooster"}}},
        {"Boo_Conf_No", {false, {"Extrapack_btns.ClearPurchases", "BoosterStrip.HidePurchaseConform"}}},

        // The result pages.
        {"LC_Next", {false, {"?notFriendBeaten", "hidePlusOne", "hideStrip", "LController.isnextClicked", "fadeOn", "load:LevelSelection"}}},
        {"LC_Close",
         {false, {"?notFriendBeaten", "hidePlusOne", "sound5:0", "hideStrip", "fadeOn", "LController.ChallengeMode=false",
                  "load:LevelSelection"}}},
        {"LF_Replay", {false, {"hideStrip", "replay"}}},
        {"LF_Close",
         {false, {"sound5:0", "hideStrip", "fadeOn", "LController.ChallengeMode=false", "load:LevelSelection"}}},
        {"GoldBoxCLose", {false, {"GoldCoinBox.ShowGoldBox", "sound5:8"}}},
        {"FBpopup_close", {false, {"LcFBShare.Close"}}},

        // The update page.
        {"CancelBT", {false, {"UpdatePopup.off"}}},
        {"UpdateBT", {false, {"storeAnlyticsData:updating"}}},
    };
    // The store's coin packs.
    for (auto [name, coins] : {std::pair{"buy_0.99", 25}, {"buy_4.99", 135}, {"buy_9.99", 275}, {"buy_19.99", 575},
                               {"buy_49.99", 1475}, {"buy_99.99", 3175}})
      t[name] = {false, {"coins:" + std::to_string(coins)}};
    // Each switch shows the state it is in and turns to the other.
    for (auto [name, step] : {std::pair{"Sound_On", "SoundOff"}, {"Sound_Off", "SoundOn"}, {"Music_On", "MusicOff"},
                              {"Music_Off", "MusicOn"}, {"Notific_Off", "Notific_On"}, {"Notific_On", "Notific_Off"},
                              {"Hints_Off", "HintOn"}, {"Hints_On", "HintsOff"}})
      t[name] = {false, {std::string("TargetBoard.switch:") + step}};
    // The names with a leading i go to PopUpNavigator, those without it to TargetBoard. The button
    // "iSound_On" is the one showing while the sound is on, so its row is
    // "PopUpNavigator.switch:SoundOff".
    for (auto [name, step] : {std::pair{"iSound_On", "SoundOff"}, {"iSound_Off", "SoundOn"}, {"iMusic_On", "MusicOff"},
                              {"iMusic_Off", "MusicOn"}})
      t[name] = {false, {std::string("PopUpNavigator.switch:") + step}};
    // The shares have no effect in this edition.
    for (const char* name : {"Twitter", "Messanger", "Whatsup"}) t[name] = {false, {"FBMainMenu.share"}};
    return t;
  }();
  return rows;
}

// Runs one step; false ends the row.
bool runStep(const std::string& text, onMouseDownFun* button) {
  // Only the first colon splits the text: "coins:25" gives the head "coins" and the argument "25".
  // Without a colon find returns npos, the head is then the whole text and the argument is empty.
  const size_t colon = text.find(':');
  const std::string_view head = std::string_view(text).substr(0, colon);
  // Both parts are views into text and are valid only as long as it is. The strings of the table
  // live for the whole run, so a row's steps meet this.
  const Click click{button, colon == std::string::npos ? std::string_view{} : std::string_view(text).substr(colon + 1)};
  // The '?' stays in the head, since the library lists conditions with it.
  const bool condition = !head.empty() && head.front() == '?';
  // Conditions still run under a recorder because they decide how far the row goes, so a recorded
  // row ends where a real one would. ?notFriendBeaten therefore still opens its popup. The
  // recorder gets the full text, argument included, and sees a step before it is looked up, so an
  // unknown one is recorded as well.
  if (!condition && onMouseDownFun::recorder) {
    onMouseDownFun::recorder(text);
    return true;
  }
  if (parameterised(head, click)) return true;
  const auto& steps = library();
  auto it = steps.find(std::string(head));
  // An unknown step costs only itself: it is logged and the row goes on. Answering false here
  // would make a misspelt action act like a failed condition and cut off the steps after it.
  if (it == steps.end()) {
    engine::log::warning("click dispatcher: no step \"" + text + "\"");
    return true;
  }
  // Actions made by act always give true, so a false at this point comes from a condition.
  return it->second(click);
}

}  // namespace

const onMouseDownFun::Row* onMouseDownFun::rowOf(const std::string& objectName) {
  const auto& rows = table();
  auto it = rows.find(objectName);
  // Null marks a name without a row. The pointer leads into the constant table and must not be
  // deleted by the caller.
  return it == rows.end() ? nullptr : &it->second;
}

std::vector<std::string> onMouseDownFun::names() {
  std::vector<std::string> all;
  // The names made by the loops, such as the coin packs and the switches, are included. The order
  // is that of a hash map, so a caller who needs a fixed one has to sort.
  for (const auto& [name, row] : table()) all.push_back(name);
  return all;
}

void onMouseDownFun::Dispatch(const std::string& objectName, onMouseDownFun* button) {
  const Row* row = rowOf(objectName);
  // A name without a row is ignored without a log entry, unlike an unknown step inside a row.
  if (!row) return;
  // With the more-games page or a social friends popup over the screen, only the names that act always do.
  if (!row->alwaysActs && (gameConfigs::ismoreGamesShowing || FBMainMenu::IsFBPopupOpened)) return;
  // The guards are tested once, before the first step, so a step that itself opens a social popup
  // does not stop the steps behind it. All steps run within this one call; the first condition
  // that fails returns from it and leaves the earlier steps done.
  for (const std::string& step : row->steps)
    if (!runStep(step, button)) return;
}

bool onMouseDownFun::stepKnown(const std::string& text) {
  // Cut at the first colon, as in runStep, so a full step such as "load:Menu" can be passed in.
  // Without a colon the whole text is the head.
  const std::string head = text.substr(0, text.find(':'));
  // Must name the same heads as parameterised, which has no list that could be read from here.
  static const char* const kParameterised[] = {"PopUpNavigator.OkClicked", "PopUpNavigator.switch", "TargetBoard.switch"};
  for (const char* p : kParameterised)
    if (head == p) return true;
  // Only the head is checked. "TargetBoard.switch:Nothing" counts as known although it would do
  // nothing, so a true answer does not vouch for the argument.
  return library().count(head) > 0;
}
