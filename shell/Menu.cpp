/*
 * Runs the sprite-based main menu on delayed tweens, named invokes and routines, all set going in
 * start. Listening for sign-in events follows the component's enabled state, and CheckGoogleSignin
 * redraws the sign-in buttons from the client's own state. The character's play and rest handlers
 * keep scheduling each other. CloudAnim leads to the map by way of a one-frame wait and Loading,
 * which lets a single load through.
 */
#include "shell/Menu.h"

#include "board/TeskLevelParserXML.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/PushNotificator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/FadeImage.h"
#include "shell/MainCharacter.h"
#include "shell/MainMenu.h"
#include "shell/services/UIResolutionSet.h"
#include "social/GSConfig.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::platform::GameServices;

namespace {
constexpr float kWeeklyReminder = 259200;
constexpr float kTitleScale = 0.8f;
constexpr float kCharacterX = -2.252551f;
constexpr float kFanTurns = -7;
constexpr float kFanSeconds = 20;
constexpr float kSlideSeconds = 0.5f;

void slideIn(GameObject* g, float fromX, float delay) {
  if (!g) return;
  g->setActive(true);
  // With from(), the x given is where the slide starts and the object's placed x is where it ends,
  // so the scene's layout decides the resting place.
  TweenEngine::moveX(g, fromX, kSlideSeconds).setDelay(delay).from().setEase(engine::Ease::OutExpo);
}
}  // namespace

Menu::Menu() {
  expose("TittleAnim", &Menu::TittleAnim);
  expose("CharPlayAnim", &Menu::CharPlayAnim);
  expose("StopAnim", &Menu::StopAnim);
  expose("runActionss", &Menu::runActionss);
  expose("Loading", &Menu::Loading);
  expose("CloudAnim", &Menu::CloudAnim);
  expose("HideUnlimitedPopup", &Menu::HideUnlimitedPopup);
  expose("CheckGoogleSignin", &Menu::CheckGoogleSignin);
  expose("waitAndCheckImage", &Menu::waitAndCheckImage);
}

void Menu::awake() {
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
  if (gameConfigs* config = gameConfigs::mee.get()) config->updatePopup = updatePopUpInMenu;
  // Hidden here so that they don't show in place before showPlayGameButtons slides them in.
  for (auto* g : {&GplusParent, &LB, &Ach}) engine::setActive(*g, false);
}

void Menu::onEnable() { listen(true); }
void Menu::onDisable() { listen(false); }

void Menu::onDestroy() {
  listen(false);
  // Cleared only if it still points here, so a menu that has since taken over obj keeps it.
  if (obj.get() == this) obj = nullptr;
}

void Menu::listen(bool on) {
  // Makes repeated calls harmless: onDisable and onDestroy both switch listening off, and a second
  // switch-on would otherwise add the handlers twice.
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    GameServices::authenticationSucceeded.add(this, &Menu::HandleauthenticationSucceededEvent);
    GameServices::authenticationFailed.add(this, &Menu::HandleauthenticationFailedEvent);
    GameServices::signedOut.add(this, &Menu::CheckGoogleSignin);
  } else {
    GameServices::authenticationSucceeded.remove(this, &Menu::HandleauthenticationSucceededEvent);
    GameServices::authenticationFailed.remove(this, &Menu::HandleauthenticationFailedEvent);
    GameServices::signedOut.remove(this, &Menu::CheckGoogleSignin);
  }
}

void Menu::start() {
  obj = this;
  count = 1;
  engine::setActive(Tint, false);
  engine::setActive(PaperParticle, false);
  // The animator stays off while the tween below scales the title. That tween waits 2.5 seconds
  // and runs for 3, so TittleAnim switches the animator on about 5.5 seconds after start.
  if (GameObject* title = Tittle.get())
    if (auto* a = title->getComponent<engine::Animator>()) a->setEnabled(false);
  GameObject* self = gameObject();
  TweenEngine::moveZ(self, -10, 3).setDelay(0.6f);
  if (GameObject* c = Cloud1.get()) {
    TweenEngine::moveY(c, -10, 7);
    TweenEngine::fade(c, 0.2f, 7);
  }
  if (GameObject* c = Cloud2.get()) {
    TweenEngine::moveY(c, 12, 7);
    TweenEngine::fade(c, 0.2f, 7);
  }
  if (GameObject* t = TittleAnimation.get())
    TweenEngine::scale(t, {kTitleScale, kTitleScale, kTitleScale}, 3).setDelay(2.5f).setOnComplete(self, "TittleAnim");
  if (GameObject* p = Play.get()) TweenEngine::move(p, {-0.0233f, -1.9f, -0.96f}, 1).setDelay(3.1f);
  if (GameObject* s = FbShare.get()) TweenEngine::move(s, {-0.042f, -3.14f, -1.16f}, 1).setDelay(3.4f);
  if (GameObject* c = CharAnimation.get()) TweenEngine::moveX(c, UIResolutionSet::newPosX(kCharacterX), 1).setDelay(3.6f);
  // Each loop turns a fan by -7 * 360 = -2520 degrees in 20 seconds, a steady 126 degrees a
  // second. A whole number of turns with linear easing lets the restart pass without a visible
  // jump.
  for (GameObject* fan : {fanL.get(), fanR.get()})
    if (fan)
      TweenEngine::rotate(fan, {0, 0, 360 * kFanTurns}, kFanSeconds)
          .setRelative()
          .setDelay(0.4f)
          .setEase(engine::Ease::Linear)
          .setLoop(engine::LoopType::Restart);
  invoke("CharPlayAnim", 5);
  invoke("runActionss", 4.5f);
  startRoutine(showPlayGameButtons(4));
  PushNotificator::ShowwklylNotification(static_cast<int>(kWeeklyReminder));
  CheckGoogleSignin();
  // The flag is static and outlives this menu, so it is cleared once the popup shows; otherwise
  // each later entry would show it again.
  if (GameConfigs2015::mee && GameConfigs2015::GotUnlimitedLives) {
    engine::setActive(UnlimitedPopup, true);
    GameConfigs2015::GotUnlimitedLives = false;
  }
}

void Menu::TittleAnim() {
  if (GameObject* t = TittleAnimation.get())
    if (auto* a = t->getComponent<engine::Animator>()) a->setEnabled(true);
}

// Starts one round of the idle loop: 2.2 seconds of play, then 2 of rest. With the first call at 5
// seconds, StopAnim comes at 7.2 and the next play at 9.2. The paper particles are switched on in
// the first round only, when count goes from 1 to 2.
void Menu::CharPlayAnim() {
  if (count == 1) {
    count = 2;
    engine::setActive(PaperParticle, true);
  }
  if (MainCharacter* character = MainCharacter::Instance()) character->StartAnimation();
  invoke("StopAnim", kPlaySeconds);
}

void Menu::StopAnim() {
  if (MainCharacter* character = MainCharacter::Instance()) character->StopAnimation();
  invoke("CharPlayAnim", kRestSeconds);
}

// With a wait of 4, the first two buttons start sliding at 4 seconds and LB follows at 4.25. Any
// of the three may be unset, as slideIn skips null.
engine::Routine Menu::showPlayGameButtons(float wait) {
  co_await engine::wait(wait);
  slideIn(GplusParent.get(), -10, 0);
  slideIn(Ach.get(), 10, 0);
  co_await engine::wait(0.25f);
  slideIn(LB.get(), 10, 0);
}

void Menu::runActionss() {
  if (gameConfigs* config = gameConfigs::mee.get())
    config->runActions(gameConfigs::MENU_page, TeskLevelParserXML::currentLevel);
  // The key is stored as soon as sign-in is requested, whatever the answer, so a failed first
  // attempt isn't repeated automatically on the next run. MainMenu's key is used, so the stored
  // mark is the same one.
  if (!engine::PlayerPrefs::hasKey(MainMenu::kFirstRunKey)) {
    GameServices::authenticate();
    engine::PlayerPrefs::setInt(MainMenu::kFirstRunKey, 1);
  }
}

void Menu::CheckGoogleSignin() {
  const bool in = GameServices::isSignedIn();
  engine::setActive(Gsignin, !in);
  engine::setActive(Gsignout, in);
}

void Menu::HandleauthenticationSucceededEvent(const std::string&) {
  CheckGoogleSignin();
  // The two flags are tested separately, so one sign-in can open either page, both or neither.
  if (GameConfigs2015::ShowAchievementsOnSignIn) GSConfig::ShowAchievements();
  if (GameConfigs2015::ShowLeaderBoardsOnSignIn) GSConfig::ShowLeaderBoard();
}

void Menu::HandleauthenticationFailedEvent(const std::string& why) {
  engine::log::info("game services sign-in failed: " + why);
}

void Menu::waitAndCheckImage() {
  // Polls only while the stored key is absent and the client still reports a sign-in. If the key
  // is present, the buttons are refreshed at once, even when signed in.
  if (!engine::PlayerPrefs::hasKey(MainMenu::kSignedInKey) && GameServices::isSignedIn())
    invoke("waitAndCheckImage", 1);
  else
    CheckGoogleSignin();
}

void Menu::HideUnlimitedPopup() { engine::setActive(UnlimitedPopup, false); }

void Menu::CloudAnim() {
  engine::setActive(Tint, true);
  startRoutine(loadNextFrame());
}

engine::Routine Menu::loadNextFrame() {
  // The darkening shows for a frame before the load begins.
  co_await engine::nextFrame();
  Loading();
}

void Menu::Loading() {
  // Further taps during the load can still reach this point through CloudAnim, and stop here. The
  // mark is never reset, so one menu instance starts at most one load.
  if (mapLoadStarted_) return;
  mapLoadStarted_ = true;
  engine::SceneManager::loadSceneAsync(kMapScene);
  if (gameConfigs* config = gameConfigs::mee.get()) config->showAsyncLoader();
}
