/*
 * Turns a press on a sprite button into a call of Dispatch with the object's name, and holds the
 * larger operations that the rows of the table call. A press normally goes through onMouseDown, a
 * delayed AfterClick and then Dispatch. The replay, store-close and booster operations are static
 * and work on the shared flags and on whichever page objects exist, doing without those that are
 * absent. A second component reacts once, when its scene starts, to the number of lives left.
 */
#include "level_map/onMouseDownFun.h"

#include "board/TeskLevelParserXML.h"
#include "economy/BoosterPanel.h"
#include "economy/CountTimer.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/VideoAds.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "level_map/LoadLevel.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_screens/PopUpNavigator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/FadeImage.h"
#include "shell/services/RPlayer.h"
#include "social/FBMainMenu.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::platform::VideoAds;

namespace {
constexpr uint64_t kClipDelay = 1000;

void fadeOn() {
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(true);
}

void load(const std::string& scene) {
  engine::SceneManager::loadSceneAsync(scene);
  if (gameConfigs* config = gameConfigs::mee.get()) config->showAsyncLoader();
}

void closeSound() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlaySource5Clip(0, kClipDelay);
}

void setCollider(GameObject* button, bool on) {
  if (auto* box = button ? button->getComponent<engine::BoxCollider2D>() : nullptr) box->setEnabled(on);
}
}  // namespace

// invoke looks its targets up by these strings, so they must match the names passed to it in
// onMouseDown and PlayRewardedVideo.
onMouseDownFun::onMouseDownFun() {
  expose("AfterClick", &onMouseDownFun::AfterClickOwn);
  expose("EnableVideoButton", &onMouseDownFun::EnableVideoButton);
}

void onMouseDownFun::awake() {
  // Every page starts unfaded: a fade left by the road that led here must not hide its buttons.
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
}

void onMouseDownFun::AfterClickOwn() { Dispatch(gameObject()->name, this); }

float onMouseDownFun::punchOf(const std::string& objectName) {
  for (const char* small : {"TR_Play", "Menu_Play", "ACH BT", "Leader Button", "G_signin"})
    if (objectName == small) return kSmallPunch;
  return kPunch;
}

void onMouseDownFun::onMouseDown() {
  if (!EnablePress) {
    AfterClickOwn();
    return;
  }
  const float p = punchOf(gameObject()->name);
  TweenEngine::punchScale(gameObject(), {p, p, 0}, kPunchSeconds);
  // Every press has its own dispatch: two presses inside the wait act twice.
  invoke("AfterClick", kDispatchDelay);
}

// ---- the rewarded video ----

void onMouseDownFun::PlayRewardedVideo() {
  if (!VideoAds::isReady()) return;
  // The callback arrives later, when the button may be gone with its scene, so it holds a Ref and
  // tests it. The life and the toast come before that test and do not depend on the button.
  engine::Ref<onMouseDownFun> self(this);
  VideoAds::show([self](VideoAds::ShowResult result) {
    if (result != VideoAds::ShowResult::Finished) return;
    CountTimer::Instance()->AddLives(1);
    gameConfigs::jarToast(kVideoReward);
    onMouseDownFun* button = self.get();
    if (!button) return;
    GameObject* g = button->gameObject();
    // The collider is off during the rest, so a dimmed button cannot start another video.
    // EnableVideoButton turns it on again after 20 seconds.
    setCollider(g, false);
    button->VideoBTn = g;
    TweenEngine::fade(g, kVideoDim, kVideoFade);
    button->invoke("EnableVideoButton", kVideoRest);
  });
}

void onMouseDownFun::EnableVideoButton() {
  GameObject* g = VideoBTn.get();
  if (!g) return;
  setCollider(g, true);
  TweenEngine::fade(g, 1, kVideoFade);
}

// ---- the operations rows and pages call ----

void onMouseDownFun::Resettarget() {
  TargetBoard::Resettarget();
  Extrapack_btns::ClearPurchases();
}

void onMouseDownFun::ReplayLevel() {
  // The level picked on the map, with its record and its board read afresh: the game scene plays exactly
  // the level the page names, whichever lists an earlier start left behind.
  Resettarget();
  TeskLevelParserXML::currentLevel = LoadThisLevel::lvlnum;
  TargetBoard::LoadBoardOf(LoadThisLevel::lvlnum);
  fadeOn();
  // With no life left the replay goes back to the map, and the pre-level booster choices are left
  // as they are. They are cleared only when the game scene is really loaded.
  if (LoadLevel::lives() >= 1) {
    ResetValues();
    load("InGame");
  } else {
    load("LevelSelection");
  }
}

void onMouseDownFun::ResetValues() {
  StoreManager::isBooster1_selected = 0;
  StoreManager::isBooster2_selected = 0;
  StoreManager::isBooster3_selected = 0;
}

void onMouseDownFun::PUR_FUN_CLOSE() {
  PUR_CLOSE_FUN();
  if (!PopUpNavigator::isContinuedGame) return;
  // Cleared before the earlier popup is shown, so the flag serves a single close of the purchase
  // page.
  PopUpNavigator::isContinuedGame = false;
  if (PopUpNavigator* pages = PopUpNavigator::obj.get()) pages->ShowPrevPopup();
}

void onMouseDownFun::PUR_CLOSE_FUN() {
  closeSound();
  if (PopUpNavigator* pages = PopUpNavigator::obj.get()) pages->HidePurchases();
}

void onMouseDownFun::LS_PUR_CLOSE() {
  // The store's close belongs to the map there; in a level it is the in-level purchase page's.
  if (engine::SceneManager::activeSceneName() == "LevelSelection") {
    closeSound();
    if (TargetBoard* board = TargetBoard::obj.get()) board->HideStorepage();
  } else if (PopUpNavigator* pages = PopUpNavigator::obj.get()) {
    pages->HidePurchases();
  }
}

void onMouseDownFun::ShowBooster() {
  if (BoosterPanel* panel = BoosterPanel::obj.get()) panel->DisplayBooster(clickBtName);
}

void onMouseDownFun::resetStatics() {
  // EndCLick is a reference to the flag in GameFlags, so this resets the shared flag itself.
  EndCLick = false;
  clickBtName.clear();
  recorder = nullptr;
}

// ---- the older map's empty-lives reaction ----

randomFBPopup::randomFBPopup() { expose("showFreeLives", &randomFBPopup::showFreeLives); }

void randomFBPopup::start() {
  randomValue = engine::Random::range(0, kDrawRange);
  TargetBoard* board = TargetBoard::obj.get();
  const int lives = LoadLevel::lives();
  // An empty stock takes precedence over the draw: the challenge list and the level panel are
  // hidden, the free-games page opens and the overlay goes up behind it. The social popup is then
  // not considered.
  if (lives <= 0) {
    if (board) {
      board->HideChallengeMode();
      board->HideTarget();
      board->ShowFreeDownloadGames();
      board->ShowBlackImage();
    }
    return;
  }
  // Only a draw of 29 qualifies, and only with at least one life.
  if (offersFreeLives(randomValue, lives)) invoke("showFreeLives", kFreeLivesDelay);
}

void randomFBPopup::showFreeLives() {
  TargetBoard* board = TargetBoard::obj.get();
  // Tested when the 1.5 seconds are over, not when the call is queued, because the board may have
  // gone or a booster note may have opened in between.
  if (!board || gameConfigs::IsFBLoggedIn || WinningConditions::Maxlevelplayed || board->powerupUnlock) return;
  board->ShowFBpopup();
}

void randomFBPopup::showInvitePop() {
  // The login test is the reverse of the one in showFreeLives: inviting needs a player who is
  // logged in.
  if (!gameConfigs::IsFBLoggedIn || WinningConditions::Maxlevelplayed || FBMainMenu::IsFBPopupOpened) return;
  if (FBMainMenu* social = FBMainMenu::existing()) social->OpenPopup();
}
