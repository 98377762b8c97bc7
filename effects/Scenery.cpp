/*
 * Moves scenery with tweens, delayed calls and routines, most of them started in awake. The
 * endless motions are pairs of methods that schedule each other by name, through invoke or a
 * tween's completion, so the name exposed in the constructor and the string used later must match.
 * The map reveal is driven from outside: awake stores and zeroes the scales that scaleObjs later
 * restores. The teddy balloons share static state: the registered root, the moves left that set
 * their rise, and a stored hint key. Their hint stops the global clock, which a touch or leaving
 * the balloons starts again.
 */
#include "effects/Scenery.h"

#include <algorithm>

#include "board/GameManager.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "board/ScreenCalls.h"
#include "services/inhouse/gameConfigs.h"

using engine::Ease;
using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

// ---- clouds over a map block ----
lvlCloudsAnim::lvlCloudsAnim() { expose("hideClouds", &lvlCloudsAnim::hideClouds); }

// Slides the two layers apart while the first layer's children fade. With timeValue 2 and
// delayTime 1 the fades end at 2.5 s, the slides at 3 s, and hideClouds runs at 3.2 s.
void lvlCloudsAnim::showCloudAnimation(float timeValue, float delayTime) {
  if (cloudLayer1) TweenEngine::moveLocalX(cloudLayer1.get(), -30, timeValue).setDelay(delayTime).setEase(engine::Ease::Linear);
  if (cloudLayer2) TweenEngine::moveLocalX(cloudLayer2.get(), 30, timeValue).setDelay(delayTime).setEase(engine::Ease::Linear);
  invoke("hideClouds", timeValue + 0.2f + delayTime);
  if (!cloudLayer1) return;
  for (engine::Transform* child : cloudLayer1->transform()->children())
    TweenEngine::fade(child->gameObject(), 0, timeValue - 0.5f).setDelay(delayTime).setEase(Ease::OutExpo);
}

void lvlCloudsAnim::hideClouds() {
  if (cloudLayer1) cloudLayer1->setActive(false);
  if (cloudLayer2) cloudLayer2->setActive(false);
}

// ---- theme objects of a map block ----
themeObjsAnimation::themeObjsAnimation() { expose("callProfilPicMove", &themeObjsAnimation::callProfilPicMove); }

// An empty entry still stores a zero scale, so index i means the same object in both lists. This
// must run before either scaleObjs, which takes its sizes from here.
void themeObjsAnimation::awake() {
  for (auto& o : objList) {
    scaleValues.push_back(o ? o->transform()->localScale() : Vector3{});
    if (o) o->transform()->setLocalScale({});
  }
}

namespace {
engine::Routine enableComponents(GameObject* obj, float waitTime) {
  co_await engine::wait(waitTime);
  for (engine::Component* c : obj->getComponents<engine::Component>())
    if (c) c->setEnabled(true);
}
}  // namespace

// Covers the object and its listed children without going deeper. The routines run on this
// component, not on the objects they enable.
void themeObjsAnimation::enableAfter(GameObject* obj, float waitTime) {
  startRoutine(enableComponents(obj, waitTime));
  for (engine::Transform* child : obj->transform()->children()) startRoutine(enableComponents(child->gameObject(), waitTime));
}

void themeObjsAnimation::scaleObjs(float, float) {
  for (size_t i = 0; i < objList.size() && i < scaleValues.size(); ++i) {
    GameObject* o = objList[i].get();
    if (!o) continue;
    o->transform()->setLocalScale(scaleValues[i]);
    enableAfter(o, 0.1f);
  }
}

// The pan lengths follow the object count: with 4 objects the camera moves out for 1.5 s after
// waitTime and starts back 2.5 s after the call. The return delay leaves waitTime out, so the two
// moves stay apart only while waitTime is at most 1.
void themeObjsAnimation::scaleObjs(float timeValue, float waitTime, GameObject* cam, float defaultCamPosX) {
  startRoutine(popIn(waitTime, timeValue));
  if (!cam) return;
  const float n = static_cast<float>(objList.size());
  TweenEngine::moveLocalX(cam, defaultCamPosX + 8, (n + 1) * 0.3f).setDelay(waitTime).setEase(engine::Ease::Linear);
  TweenEngine::moveLocalX(cam, defaultCamPosX, 3).setDelay((n + 1) * 0.3f + 1).setEase(engine::Ease::Linear);
}

// Pops the objects one by one, 0.2 s apart. With waitTime 1 and 5 entries the pops start at 0.7,
// 0.9, 1.1, 1.3 and 1.5 s, and the avatar is told to move at 5.5 s.
engine::Routine themeObjsAnimation::popIn(float waitTime, float scaleTime) {
  co_await engine::wait(waitTime * 0.5f);
  for (size_t i = 0; i < objList.size(); ++i) {
    co_await engine::wait(0.2f);
    GameObject* o = objList[i].get();
    // The pause comes before this test, so an empty entry still takes up its 0.2 s.
    if (!o || i >= scaleValues.size()) continue;
    TweenEngine::scale(o, scaleValues[i], scaleTime).setEase(Ease::Spring);
    // The components wake up when the pop has run its scaleTime, not while the object is still
    // growing.
    enableAfter(o, scaleTime);
  }
  co_await engine::wait(4);
  callProfilPicMove();
}

void themeObjsAnimation::callProfilPicMove() {
  // The callback is optional; with none set the reveal simply ends here.
  if (ScreenCalls::moveProfilePic) ScreenCalls::moveProfilePic();
}

// ---- drifting clouds ----
cloudsMovement::cloudsMovement() { expose("resetPosition", &cloudsMovement::resetPosition); }

void cloudsMovement::awake() {
  // Only the first crossing depends on cloudIndex: timeValue 20 and cloudIndex 3 give 60 s, while
  // later crossings take 40 s for any index.
  const float t = static_cast<float>(timeValue * cloudIndex);
  TweenEngine::moveLocalX(gameObject(), -900, t).setEase(engine::Ease::Linear);
  invoke("resetPosition", t);
}

void cloudsMovement::resetPosition() {
  // The crossing that ends this frame would otherwise land after the jump and leave the cloud at the left.
  TweenEngine::stop(gameObject());
  Vector3 p = transform()->localPosition();
  p.x = 900;
  transform()->setLocalPosition(p);
  // Twice timeValue because the full crossing is 1800 units, against 900 for a cloud that starts
  // at x 0.
  const float t = 2.0f * static_cast<float>(timeValue);
  TweenEngine::moveLocalX(gameObject(), -900, t).setEase(engine::Ease::Linear);
  invoke("resetPosition", t);
}

// ---- flying teddy ----
flyteddyAnimation::flyteddyAnimation() {
  expose("Rotate1", &flyteddyAnimation::Rotate1);
  expose("Rotate2", &flyteddyAnimation::Rotate2);
}

// The climb happens once; the rocking between 6 and -6 degrees goes on after it.
void flyteddyAnimation::awake() {
  TweenEngine::moveLocalY(gameObject(), 150, 2.0f * static_cast<float>(timeValue)).setEase(engine::Ease::Linear);
  Rotate1();
}

void flyteddyAnimation::Rotate1() {
  // Whole-number division: timeValue 100 and 109 both give 10 s. Rotate2 must use the same figure
  // to keep the rocking even.
  const float t = static_cast<float>(timeValue / 10);
  TweenEngine::rotateLocal(gameObject(), {0, 0, 6}, t).setAxes(false, false, true).setEase(engine::Ease::Linear);
  invoke("Rotate2", t);
}

void flyteddyAnimation::Rotate2() {
  const float t = static_cast<float>(timeValue / 10);
  TweenEngine::rotateLocal(gameObject(), {0, 0, -6}, t).setAxes(false, false, true).setEase(engine::Ease::Linear);
  invoke("Rotate1", t);
}

// ---- rope swings ----
RopeJarAnimScript::RopeJarAnimScript() {
  expose("onComp1", &RopeJarAnimScript::onComp1);
  expose("onComp2", &RopeJarAnimScript::onComp2);
  expose("onComp3", &RopeJarAnimScript::onComp3);
  expose("onComp4", &RopeJarAnimScript::onComp4);
}

void RopeJarAnimScript::awake() {
  // Picks one of two endless pairs: movefrom and moveto about moveaxis, or -80 and 80 degrees
  // about axis.
  if (ismoveto)
    onComp3();
  else
    onComp2();
}

void RopeJarAnimScript::turn(const std::string& about, float angle, float seconds, const char* next) {
  // Any text other than "x" or "y" means z. The same flags limit the tween to that axis, so the
  // zeros given for the other two are not applied.
  const bool x = about == "x", y = about == "y", z = !x && !y;
  TweenEngine::rotateLocal(gameObject(), {x ? angle : 0, y ? angle : 0, z ? angle : 0}, seconds)
      .setAxes(x, y, z)
      .setEase(Ease::InOutQuad)
      .setOnComplete(gameObject(), next);
}

// ---- backdrop zoom ----
void bgAnim::awake() {
  if (bg1) {
    const Vector3 s = bg1->transform()->localScale();
    TweenEngine::scale(bg1.get(), {s.x + 3, s.y + 3, s.z}, timeStep).setEase(engine::Ease::Linear);
    TweenEngine::moveY(bg1.get(), bg1->transform()->localPosition().y - 30, timeStep).setEase(engine::Ease::Linear);
  }
  if (bg2) {
    // The negative x scale leaves this layer mirrored. Its end values are fixed, while bg1 grows
    // and sinks relative to where it starts.
    TweenEngine::scale(bg2.get(), {-3, 3, bg2->transform()->localScale().z}, timeStep).setEase(engine::Ease::Linear);
    TweenEngine::moveY(bg2.get(), -8.7f, timeStep).setEase(engine::Ease::Linear);
    TweenEngine::rotate(bg2.get(), {0, 0, 0}, timeStep).setAxes(true, false, false).setEase(engine::Ease::Linear);
  }
  if (bg3) {
    TweenEngine::scale(bg3.get(), {3.3f, 3.3f, bg3->transform()->localScale().z}, timeStep).setEase(engine::Ease::Linear);
    TweenEngine::moveY(bg3.get(), 2, timeStep).setEase(engine::Ease::Linear);
  }
}

// ---- fly to the player ----
MOveObj::MOveObj() { exposeRoutine("Check", &MOveObj::Check); }

void MOveObj::awake() {
  t1 = GameObject::findWithTag("Player");
  // Without a player neither routine starts, so the object stays where it is and is not destroyed.
  if (!t1) return;
  // The player's position is read once; a player who moves during the flight is not followed.
  startRoutine(MoveObject(transform()->position(), t1->transform()->position(), 0.5f));
  startRoutine("Check");
}

engine::Routine MOveObj::MoveObject(Vector3 startPos, Vector3 endPos, float time) {
  // Progress per second, so time must not be 0. For 0.5 s the rate is 2, and a 0.1 s frame adds
  // 0.2, which makes five steps.
  const float rate = 1 / time;
  for (float i = 0; i < 1;) {
    i += engine::Time::deltaTime * rate;
    // The last step can carry i past 1; the clamp makes the object land exactly on endPos.
    transform()->setPosition(Vector3::lerpUnclamped(startPos, endPos, std::clamp(i, 0.0f, 1.0f)));
    co_await engine::nextFrame();
  }
}

engine::Routine MOveObj::Check() {
  // Longer than the 0.5 s flight, so the object rests at its goal for about 1.5 s before it goes.
  co_await engine::wait(2);
  engine::destroy(gameObject());
}

// ---- lights ----
LightEffect::LightEffect() {
  expose("LightOn", &LightEffect::LightOn);
  expose("LightOff", &LightEffect::LightOff);
}

// Each half waits 0.5 s and fades for 1 s, so a full cycle with LightOff lasts 3 s.
void LightEffect::LightOn() {
  TweenEngine::fade(gameObject(), 1, 1).setDelay(0.5f).setEase(Ease::OutExpo).setOnComplete(gameObject(), "LightOff");
}

void LightEffect::LightOff() {
  TweenEngine::fade(gameObject(), 0, 1).setDelay(0.5f).setEase(Ease::OutExpo).setOnComplete(gameObject(), "LightOn");
}

LightsEffect::LightsEffect() {
  expose("LightOn", &LightsEffect::LightOn);
  expose("LightOff", &LightsEffect::LightOff);
  expose("stopeffect", &LightsEffect::stopeffect);
  expose("stopp", &LightsEffect::stopp);
}

void LightsEffect::LightOn() {
  TweenEngine::fade(gameObject(), 1, 0.15f).setDelay(0.01f).setEase(Ease::OutExpo).setOnComplete(gameObject(), "LightOff");
}

void LightsEffect::LightOff() {
  TweenEngine::fade(gameObject(), 0, 0.15f).setDelay(0.01f).setEase(Ease::OutExpo).setOnComplete(gameObject(), "LightOn");
}

// Stops the flicker, then uses a zero-length fade to reach alpha 0, so the object is already
// invisible when stopp switches it off.
void LightsEffect::stopeffect() {
  TweenEngine::stop(gameObject());
  TweenEngine::fade(gameObject(), 0, 0).setOnComplete(gameObject(), "stopp");
}

void LightsEffect::stopp() {
  TweenEngine::stop(gameObject());
  gameObject()->setActive(false);
}

// ---- teddy balloons ----
void balloonMovement::awake() {
  // The latest root to wake becomes the one that balloons and touches talk to.
  obj = this;
  engine::log::info("---- balloon movement start---------");
  for (int i = 0; i < totalTeddys; ++i) {
    // The first balloon has its own template and the rest queue below it: with distance 4 they
    // start at y -5, -9 and -13.
    GameObject* b = engine::instantiate(i == 0 ? teddyObj2 : teddyObj,
                                        {0, -5 - distance * static_cast<float>(i), 0});
    if (b) b->transform()->setParent(transform(), true);
  }
}

void balloonMovement::CloseHint() {
  // Closed is seen, as a touched teddy is: else the next balloon frame above the line brings the hint back and
  // stops the clock again, and only a press held across that frame would get through.
  engine::PlayerPrefs::setInt(kHintKey, 1);
  if (balloonHint) balloonHint->setActive(false);
  engine::Time::timeScale = 1;
}

void balloonMovement::onDisable() {
  // Acts only for the registered root and only on a stopped clock, so a clock running at another
  // speed is left alone.
  if (obj.get() == this && engine::Time::timeScale == 0) CloseHint();
}

void balloonMovement::onDestroy() {
  // Restores the clock alone; unlike onDisable it does not mark the hint as seen.
  if (obj.get() == this && engine::Time::timeScale == 0) engine::Time::timeScale = 1;
}

int balloonMovement::boardMovesLeft() {
  const WinningConditions* wc = WinningConditions::inPlay();
  if (!wc || wc->isTimerGame) return 0;
  // Clamped, so 22 moves made out of 20 allowed count as 0 left.
  return std::max(0, WinningConditions::allowedMoves - GameManager::moves);
}

// The order of the tests matters, as 0 must be caught before the test for under 5. 4 moves give
// 0.07, 5 and 14 give 0.055, and 15 gives 0.04.
float balloonMovement::riseFor(int moves) {
  if (moves == 0) return 0.12f;
  if (moves < 5) return 0.07f;
  if (moves < 15) return 0.055f;
  return 0.04f;
}

lvlCompleteBalloonAnim::lvlCompleteBalloonAnim() {
  expose("swingA", &lvlCompleteBalloonAnim::swingA);
  expose("swingB", &lvlCompleteBalloonAnim::swingB);
}

float lvlCompleteBalloonAnim::swingTime() const {
  // Whole-number division before the cast: 30 / 20 gives 1 s, not 1.5. A ratio of 0 gives 0
  // instead of dividing by zero.
  return rotateTimeRation != 0 ? static_cast<float>(timeValue / rotateTimeRation) : 0.0f;
}

void lvlCompleteBalloonAnim::awake() {
  swingA();
  Vector3 p = transform()->localPosition();
  p.x = static_cast<float>(engine::Random::range(-2, 3));
  transform()->setLocalPosition(p);
}

void lvlCompleteBalloonAnim::swingA() {
  TweenEngine::rotateLocal(gameObject(), {0, 0, 10}, swingTime()).setAxes(false, false, true).setEase(engine::Ease::Linear);
  invoke("swingB", swingTime());
}

void lvlCompleteBalloonAnim::swingB() {
  TweenEngine::rotateLocal(gameObject(), {0, 0, -10}, swingTime()).setAxes(false, false, true).setEase(engine::Ease::Linear);
  invoke("swingA", swingTime());
}

void lvlCompleteBalloonAnim::update() {
  // Worked out anew each frame, so the field's starting value has no effect and a change in the
  // moves left shows at once.
  balloonMoveMentSpeed = balloonMovement::riseFor(balloonMovement::remainingMoves) + gameConfigs::pluss;
  // The step is per frame and not scaled by deltaTime, so a stopped clock would not hold the
  // balloon without this test. Turning the step by the rotation lets the swing bend its path.
  if (engine::Time::timeScale != 0) transform()->translate(transform()->rotation() * Vector3{0, balloonMoveMentSpeed, 0});
  // The height first: it is a field, and the store's look-up is wanted only once a balloon is over the line.
  if (transform()->localPosition().y >= 0 && !engine::PlayerPrefs::hasKey(balloonMovement::kHintKey)) {
    // The clock stops only when a root is registered, since the root is what closes the hint and
    // starts time again.
    if (balloonMovement* root = balloonMovement::obj.get()) {
      if (root->balloonHint) root->balloonHint->setActive(true);
      engine::Time::timeScale = 0;
    }
  }
}

void teddyTouchEvent::onMouseDown() {
  if (gameObject()->name.find("teddy") == std::string::npos) return;
  balloonMovement* root = balloonMovement::obj.get();
  // The first touch counts as having seen the hint. Without a root there is nothing to hide, so
  // only the clock is restarted.
  if (!engine::PlayerPrefs::hasKey(balloonMovement::kHintKey)) {
    engine::PlayerPrefs::setInt(balloonMovement::kHintKey, 1);
    if (root)
      root->CloseHint();
    else
      engine::Time::timeScale = 1;
  }
  if (root && !root->coinEffect.empty()) {
    const Vector3 at = transform()->localPosition() + Vector3{-0.3f, 1.5f, 10};
    if (GameObject* fx = engine::instantiate(root->coinEffect, at, {270, 0, 0}))
      fx->transform()->setParent(root->transform(), true);
  }
  // The coin is paid even when no effect could be shown. Destroying comes last because the effect
  // is placed from this object's position.
  StoreManager::AddCoins(1, true);
  engine::destroy(gameObject());
}
