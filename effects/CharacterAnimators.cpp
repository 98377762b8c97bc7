/*
 * Each character is steered by writing its animator's parameter, one integer for most and six
 * flags for CharController, and its clips call back through the names exposed in the constructors
 * to choose what follows. A missing animator turns these writes into no-ops. CharController and
 * the main menu's boy also punch the jump bar, which they reach through its static reference. The
 * fox and the map character change on timers instead of waiting for a clip to end.
 */
#include "effects/CharacterAnimators.h"

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "shell/services/AudioClipManager.h"
#include "board/ScreenCalls.h"
#include "shell/services/RPlayer.h"

using engine::TweenEngine;

engine::Animator* ownAnimator(engine::Component& c, engine::Ref<engine::Animator>& ref) {
  if (!ref) ref = c.gameObject()->getComponent<engine::Animator>();
  return ref.get();
}

namespace {
void setInt(engine::Animator* a, const char* name, int value) {
  if (a) a->setInteger(name, value);
}
// The bar's punch at the end of a jump, as a routine of the character that jumped.
void punchJumpBar(engine::Component& host) {
  // The bar's own awake fills this reference; in a scene without a bar nothing happens.
  if (jumpbarAnimation* bar = jumpbarAnimation::jumpBarObj.get()) host.startRoutine(bar->jumpBarAnim(0.35f));
}
}  // namespace

// ---- dog ----
DogAnimController::DogAnimController() { expose("Finished", &DogAnimController::Finished); }

DogAnimController* DogAnimController::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<DogAnimController>();
  return instance_.get();
}

void DogAnimController::start() { currentAnimator = gameObject()->getComponent<engine::Animator>(); }

void DogAnimController::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void DogAnimController::Finished() {
  // Draws 0, 1 or 2, one of the three idles. The upper bound is not drawn, so Jump (3) comes only
  // through PlayAnim.
  currentState = static_cast<DogStates>(engine::Random::range(0, 3));
  setInt(currentAnimator.get(), "AnimCount", static_cast<int>(currentState));
}

void DogAnimController::PlayAnim(DogStates state) {
  // currentState is left as it was, so after a jump it still names the idle that Finished picked
  // last.
  setInt(currentAnimator.get(), "AnimCount", static_cast<int>(state));
}

// ---- mascot ----
BramblecharAnim::BramblecharAnim() {
  // All seven clip ends share one handler, which puts the count back to 0. MoonWalkEnded has its
  // own because it also moves him.
  for (const char* end :
       {"ClapEnded", "WatchEnded", "HelloEnded", "HintAnimEnded", "JumpAndClapEnded", "BalleBalleEnd", "HappyJumpEnd"})
    expose(end, &BramblecharAnim::clipEnded);
  expose("MoonWalkEnded", &BramblecharAnim::MoonWalkEnded);
  expose("RandomAnim", &BramblecharAnim::RandomAnim);
  expose("HintClip", &BramblecharAnim::HintClip);
  expose("HelloClip", &BramblecharAnim::HelloClip);
  expose("MoonWalk", &BramblecharAnim::MoonWalk);
  expose("JumpAndClap", &BramblecharAnim::JumpAndClap);
}

void BramblecharAnim::awake() {
  obj = this;
  anim = gameObject()->getComponent<engine::Animator>();
  if (TeskLevelParserXML::isanimalRescueGame)
    TweenEngine::move(gameObject(), transform()->localPosition() + engine::Vector3{45, 0, 0}, 0.1f)
        .setEase(engine::Ease::OutExpo);
}

void BramblecharAnim::set(int value) { setInt(anim.get(), "BrambleCount", value); }

void BramblecharAnim::MoonWalkEnded() {
  set(0);
  // start() clears isFoxLevel, so the slide to x = 5 happens unless something sets the flag
  // afterwards.
  if (!isFoxLevel && anim) TweenEngine::moveX(anim->gameObject(), 5, 0.5f).setEase(engine::Ease::OutExpo);
}

void BramblecharAnim::RandomAnim() {
  const int n = engine::Random::range(1, 4);
  // Draws of 1 and 2 are sent as they are and 3 is sent as 8, so this method does not send 3.
  no = n == 3 ? 8 : n;
  set(no);
}

void BramblecharAnim::HintClip() {
  const int n = engine::Random::range(4, 6);
  // The draw is 4 or 5, and 5 is sent as 8, the value HelloClip uses.
  no = n == 5 ? 8 : n;
  set(no);
}

void BramblecharAnim::playStepSound() {
  if (RPlayer* p = RPlayer::obj.get()) p->PlaySource4Clip(0, 1000);
}

void BramblecharAnim::MoonWalk() {
  playStepSound();
  set(7);
}

void BramblecharAnim::JumpAndClap() {
  playStepSound();
  set(6);
}

// ---- fox ----
FoxAnimss::FoxAnimss() { expose("changeAnim", &FoxAnimss::changeAnim); }

void FoxAnimss::set(int value) { setInt(gameObject()->getComponent<engine::Animator>(), "fox_anim", value); }

void FoxAnimss::start() {
  mee = this;
  set(2);
  invoke("changeAnim", 8);
}

void FoxAnimss::changeAnim() {
  // Each call books the next one, so returning here ends the chain: clearing StopAnimating later
  // does not restart it, only a new call or start() does.
  if (StopAnimating) return;
  randomNumm = engine::Random::range(0, 4);
  set(randomNumm);
  invoke("changeAnim", 10);
}

// ---- menu and result character ----
CharController::CharController() {
  expose("playIdleAnim", &CharController::playIdleAnim);
  expose("playIdleWatchAnim", &CharController::playIdleWatchAnim);
  expose("playSadAnim", &CharController::playSadAnim);
  expose("playJumpAnim", &CharController::playJumpAnim);
  expose("playRotationAnim", &CharController::playRotationAnim);
  expose("playHappyAnim", &CharController::playHappyAnim);
  // A clip's start consumes its request.
  expose("IdleClipStart", &CharController::IdleClipStart);
  expose("IdleWatchClipStart", &CharController::IdleWatchClipStart);
  expose("SadClipStart", &CharController::SadClipStart);
  expose("JumpClipStart", &CharController::JumpClipStart);
  expose("RotateClipStart", &CharController::RotateClipStart);
  expose("HappyClipStart", &CharController::HappyClipStart);
  expose("IdleClipEnd", &CharController::IdleClipEnd);
  expose("IdleWatchClipEnd", &CharController::IdleWatchClipEnd);
  expose("SadClipEnd", &CharController::SadClipEnd);
  expose("JumpClipEnd", &CharController::JumpClipEnd);
  expose("RotateClipEnd", &CharController::RotateClipEnd);
  expose("HappyClipEnd", &CharController::HappyClipEnd);
}

void CharController::start() {
  anim = gameObject()->getComponent<engine::Animator>();
  // The latch is static and outlives the component. If a scene were left in the middle of a clip
  // it would stay set, and play() would refuse each request in the next scene.
  isplaying = false;
}

// Writes a flag without touching the latch. The clip ends use it to choose the next clip, while
// outside requests go through play().
void CharController::setFlag(const char* flag, bool value) {
  if (engine::Animator* a = anim.get()) a->setBool(flag, value);
}

// A request made while a played clip holds the latch is dropped, not queued. The clip's end
// handler opens the latch again through ended().
void CharController::play(const char* flag) {
  if (isplaying) return;
  isplaying = true;
  setFlag(flag, true);
}

void CharController::IdleClipEnd() {
  // The latch must be opened first, or the play calls below would be refused.
  ended();
  ++Count;
  ++Count2;
  // The first three idles are each followed by the watch clip. The fourth brings Count2 to 4,
  // which starts the happy clip and the count over.
  if (Count2 == 4) {
    Count = Count2 = 0;
    playHappyAnim();
  } else {
    Count = 0;
    playIdleWatchAnim();
  }
}

void CharController::IdleWatchClipEnd() {
  ended();
  // Set directly and not through playIdleAnim, so the latch stays open and a request can interrupt
  // the idle.
  setFlag("IdleAnim", true);
}

void CharController::SadClipEnd() {
  ended();
  // The sad clip repeats for as long as the game is paused or an object named "LevelFailNew" can
  // be found; the first end after that goes back to idle.
  const bool stillSad = GameManager::gamePaused || engine::GameObject::find("LevelFailNew") != nullptr;
  setFlag(stillSad ? "SadAnim" : "IdleAnim", true);
}

void CharController::JumpClipEnd() {
  ended();
  // In the menu scene he jumps again and again, punching the bar at each landing; in other scenes
  // one jump leads back to idle.
  if (engine::SceneManager::activeSceneName() == "Menu") {
    punchJumpBar(*this);
    setFlag("JumpAnim", true);
  } else {
    setFlag("IdleAnim", true);
  }
}

void CharController::RotateClipEnd() {
  ended();
  // The turn repeats on the result scene in the same way as the jump does in the menu.
  setFlag(engine::SceneManager::activeSceneName() == "LevelComplete" ? "RotationAnim" : "IdleAnim", true);
}

void CharController::HappyClipEnd() {
  ended();
  setFlag("IdleAnim", true);
}

// ---- boy of the main menu ----
menuBoyAnimController::menuBoyAnimController() {
  expose("startCharAnim", &menuBoyAnimController::startCharAnim);
  expose("Finished", &menuBoyAnimController::Finished);
  expose("resetAnimValues", &menuBoyAnimController::resetAnimValues);
}

void menuBoyAnimController::set(int value) { setInt(currentAnimator.get(), "AnimCount", value); }

namespace {
void titleSound(engine::Component& host, MenuSounds sound, float wait) {
  // The sound goes through a hook that may be unset, in which case the call is silent.
  if (ScreenCalls::titleSound) ScreenCalls::titleSound(host, sound, wait);
}
}  // namespace

void menuBoyAnimController::start() {
  currentAnimator = gameObject()->getComponent<engine::Animator>();
  titleSound(*this, MenuSounds::charFall, 3.7f);
  // The fall runs from 0.1 to 0.7 s and leaves z alone. Its end calls startCharAnim by name, so
  // that name must stay exposed.
  TweenEngine::move(gameObject(), {kRest.x, kRest.y, transform()->position().z}, 0.6f)
      .setDelay(0.1f)
      .setEase(engine::Ease::Spring)
      .setAxes(true, true, false)
      .setOnComplete(gameObject(), "startCharAnim");
}

void menuBoyAnimController::Finished() {
  // An unset hook counts as no backdrop, so the bounce sounds are then requested.
  const bool backdrop = ScreenCalls::menuBackdropShows && ScreenCalls::menuBackdropShows();
  if (!backdrop) {
    titleSound(*this, MenuSounds::charBounceUp, 0.2f);
    titleSound(*this, MenuSounds::charBounceDown, 0.6f);
  }
  const float z = transform()->position().z;
  TweenEngine::move(gameObject(), {kHop.x, kHop.y, z}, 0.3f)
      .setDelay(0.2f)
      .setEase(engine::Ease::OutExpo)
      .setAxes(true, true, false);
  // Both moves are booked at once and the delays put them in order: up from 0.2 to 0.5 s, then
  // down from 0.5 to 0.8 s. Changing the first one's delay or length means moving this delay too.
  TweenEngine::move(gameObject(), {kRest.x, kRest.y, z}, 0.3f)
      .setDelay(0.5f)
      .setEase(engine::Ease::OutExpo)
      .setAxes(true, true, false);
  set(2);
  // The bar waits 0.35 s and its punch another 0.25 s, so it gives way at 0.6 s, during his way
  // down.
  punchJumpBar(*this);
}

// ---- level-complete character ----
lvlCompleteCharAnimController::lvlCompleteCharAnimController() {
  expose("showIdle", &lvlCompleteCharAnimController::showIdle);
  expose("showHappy", &lvlCompleteCharAnimController::showHappy);
  expose("resetAnimValues", &lvlCompleteCharAnimController::resetAnimValues);
}

// This class has no start() to fetch the animator, so the first write does it.
void lvlCompleteCharAnimController::set(int value) { setInt(ownAnimator(*this, currentAnimator), "animState", value); }

void lvlCompleteCharAnimController::showIdle() {
  set(0);
  // Idle lasts half a second before the happy value 4 replaces it.
  invoke("showHappy", 0.5f);
}

// ---- level-map character ----
lvlSelectionCharAnim::lvlSelectionCharAnim() {
  expose("showHappy", &lvlSelectionCharAnim::showHappy);
  expose("Finished", &lvlSelectionCharAnim::Finished);
  expose("resetAnimValues", &lvlSelectionCharAnim::resetAnimValues);
}

void lvlSelectionCharAnim::start() {
  currentAnimator = gameObject()->getComponent<engine::Animator>();
  // Happy comes after 1 s and then every 10 s; Finished puts the value back to 0 in between.
  invokeRepeating("showHappy", 1, 10);
}

void lvlSelectionCharAnim::set(int value) { setInt(ownAnimator(*this, currentAnimator), "animState", value); }

// ---- jump bar ----
void jumpbarAnimation::awake() {
  // The rest scale must be read before any punch runs, since jumpBarAnim restores it each time.
  initialScaleValue = transform()->localScale();
  jumpBarObj = this;
  startRoutine(jumpBarAnim(3.6f));
}

engine::Routine jumpbarAnimation::jumpBarAnim(float waitTime) {
  co_await engine::wait(waitTime);
  gameObject()->setActive(true);
  // A punch may still be running when the next jump lands. Stopping it and restoring the rest
  // scale keeps the new punch from starting on a squashed bar, which would change its size little
  // by little.
  TweenEngine::stop(gameObject());
  transform()->setLocalScale(initialScaleValue);
  TweenEngine::punchScale(gameObject(), {-0.1f, 0.1f, 0}, 1.2f).setDelay(0.25f).setEase(engine::Ease::OutElastic);
}
