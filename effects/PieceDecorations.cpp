/*
 * Animates decorations by starting tweens with staggered delays, so that one call lays out a whole
 * grow, hold and shrink sequence. Loops continue by invoking a method under the name its
 * constructor exposed, so a renamed method needs its string changed in both places. The pause
 * passed to invoke has to fit the length of the tweens it follows. Where a loop is stopped, both
 * the pending call and the running tweens are ended, since either could go on without the other.
 */
#include "effects/PieceDecorations.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"

using engine::Ease;
using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

namespace {

// The axis mask leaves z out, so the 1 passed for it is a filler and the object keeps its own
// depth scale.
engine::Tween& scaleXY(GameObject* g, float x, float y, float time) {
  return TweenEngine::scale(g, {x, y, 1}, time).setAxes(true, true, false).setEase(Ease::Linear);
}

engine::Tween& scaleX(GameObject* g, float x, float time) {
  return TweenEngine::scale(g, {x, 0, 0}, time).setAxes(true, false, false).setEase(Ease::Linear);
}

engine::Tween& scaleY(GameObject* g, float y, float time) {
  return TweenEngine::scale(g, {0, y, 0}, time).setAxes(false, true, false).setEase(Ease::Linear);
}

// Children 0 and 1 of a beam variant fade together.
void fadeChildren(GameObject* g, float alpha, float time, float delay) {
  for (int i = 0; i < 2; ++i)
    if (engine::Transform* c = g->transform()->getChild(i))
      TweenEngine::fade(c->gameObject(), alpha, time).setDelay(delay).setEase(Ease::OutExpo);
}

}  // namespace

// ---- climbing character ----

climbingPieceAnimation::climbingPieceAnimation() {
  expose("toungueAnim", &climbingPieceAnimation::toungueAnim);
  expose("wingsAnim", &climbingPieceAnimation::wingsAnim);
  expose("eyeAnim", &climbingPieceAnimation::eyeAnim);
}

// Draws whole seconds, with b + 1 passed so that b itself can come up. The generator is seeded
// from the instance id at the first draw and keeps its sequence through later enablings.
float climbingPieceAnimation::someSeconds(int a, int b) {
  if (!random_.seeded()) random_.seedFrom(static_cast<uint64_t>(instanceId()));
  return static_cast<float>(random_.range(a, b + 1));
}

// The wing pause is drawn once per enabling and reused by every later flap, while the tongue draws
// a new pause each time. The eye loop is not started here.
void climbingPieceAnimation::onEnable() {
  invoke("toungueAnim", someSeconds(10, 19));
  wingsAnimDelayTime = someSeconds(9, 15);
  invoke("wingsAnim", wingsAnimDelayTime);
}

void climbingPieceAnimation::onDisable() { stopLoops(); }

// Cancels the queued calls as well as the tweens, so that enabling again does not leave two chains
// running for the same part. The eye loop is left alone.
void climbingPieceAnimation::stopLoops() {
  cancelInvoke("toungueAnim");
  cancelInvoke("wingsAnim");
  for (auto* part : {&toungue, &leftWing, &rightWing})
    if (GameObject* g = part->get()) TweenEngine::stop(g);
}

void climbingPieceAnimation::toungueAnim() {
  const float t = toungueAnimTime;
  if (GameObject* g = toungue.get()) {
    scaleXY(g, 1, 1, t);
    // Both tweens count from now: with t = 0.2 the tongue is out at 0.2 s, rests until 0.4 s and
    // is back in at 0.6 s.
    scaleXY(g, 0, 0, t).setDelay(2 * t);
  }
  invoke("toungueAnim", someSeconds(10, 19));
}

void climbingPieceAnimation::wingsAnim() {
  const float t = wingAnimTime;
  // Six strokes run end to end, stroke i starting at t * i. Even strokes open to 20 degrees and
  // odd ones return to 0, so at t = 0.2 this is three flaps in 1.2 s, with the left wing mirrored.
  for (int i = 0; i < 6; ++i) {
    const float angle = i % 2 == 0 ? 20.0f : 0.0f;
    if (GameObject* l = leftWing.get())
      TweenEngine::rotate(l, {0, 0, -angle}, t).setAxes(false, false, true).setDelay(t * i).setEase(Ease::Linear);
    if (GameObject* r = rightWing.get())
      TweenEngine::rotate(r, {0, 0, angle}, t).setAxes(false, false, true).setDelay(t * i).setEase(Ease::Linear);
  }
  invoke("wingsAnim", wingsAnimDelayTime);
}

void climbingPieceAnimation::eyeAnim() {
  const float e = eyeAnimTime;
  for (auto* eye : {&leftEye, &rightEye})
    if (GameObject* g = eye->get()) {
      scaleY(g, 1, e);
      scaleY(g, 0, e).setDelay(e);
    }
  invoke("eyeAnim", 3);
}

void climbingPieceAnimation::stopAllAnimations() {
  // The loops must end before the timing changes. Wing time 0.2 becomes 0.1 and the pause 0.5 s; a
  // further call halves them again.
  stopLoops();
  wingAnimTime /= 2;
  wingsAnimDelayTime = 5 * wingAnimTime;
}

void climbingPieceAnimation::stopAnimation() {
  stopAllAnimations();
  invoke("wingsAnim", 0);
}

// ---- beams ----

void horizontalAnimScript::onEnable() {
  scaleXY(gameObject(), 7, 0.65f, 0.3f);
  // The delay counts from enabling, so the full bar holds for 0.1 s after its 0.3 s growth.
  scaleXY(gameObject(), 0, 0, 0.1f).setDelay(0.4f);
}

void verticalAnimScript::onEnable() {
  scaleXY(gameObject(), 0.65f, 7, 0.3f);
  scaleXY(gameObject(), 0, 0, 0.1f).setDelay(0.4f);
}

horizontalAnimScript1::horizontalAnimScript1() { expose("init", &horizontalAnimScript1::init); }

void horizontalAnimScript1::onEnable() {
  scaleX(gameObject(), 0.7f, 0.3f);
  // The fade starts as the growth ends at 0.3 s and is done at 0.5 s, just when init runs.
  fadeChildren(gameObject(), 0, 0.2f, 0.3f);
  invoke("init", 0.5f);
}

void horizontalAnimScript1::init() {
  // Clears the object's remaining tweens before collapsing it. The children turn opaque again only
  // after 0.1 s, when the bar has no width left and the change cannot be seen.
  TweenEngine::stop(gameObject());
  scaleX(gameObject(), 0, 0.1f);
  fadeChildren(gameObject(), 1, 0.1f, 0.1f);
}

verticalAnimScript1::verticalAnimScript1() { expose("init", &verticalAnimScript1::init); }

void verticalAnimScript1::onEnable() {
  scaleY(gameObject(), 0.53f, 0.3f);
  fadeChildren(gameObject(), 0, 0.1f, 0.3f);
  invoke("init", 0.4f);
}

void verticalAnimScript1::init() {
  TweenEngine::stop(gameObject());
  scaleY(gameObject(), 0, 0.1f);
  fadeChildren(gameObject(), 1, 0.1f, 0.1f);
}

// ---- swinging effect ----

rotateHVEffect::rotateHVEffect() {
  expose("rotatePositive", &rotateHVEffect::rotatePositive);
  expose("rotateNegative", &rotateHVEffect::rotateNegative);
}

void rotateHVEffect::onEnable() {
  canRotate = true;
  // Direction picks the first swing, 1 s after enabling; a value other than 0 or 1 leaves the
  // object still.
  if (direction == 1) invoke("rotatePositive", 1);
  if (direction == 0) invoke("rotateNegative", 1);
}

void rotateHVEffect::onDisable() {
  canRotate = false;
  cancelInvoke("rotatePositive");
  cancelInvoke("rotateNegative");
  TweenEngine::stop(gameObject());
}

void rotateHVEffect::rotatePositive() {
  if (!canRotate) return;
  // The opposite swing is queued for the moment this one ends, which keeps the motion going. Once
  // canRotate is false the early return queues nothing and the chain dies.
  invoke("rotateNegative", timeValue);
  TweenEngine::rotateLocal(gameObject(), {100, 200, 0}, timeValue).setAxes(true, true, false).setEase(Ease::Linear);
}

void rotateHVEffect::rotateNegative() {
  if (!canRotate) return;
  invoke("rotatePositive", timeValue);
  TweenEngine::rotateLocal(gameObject(), {80, 180, 0}, timeValue).setAxes(true, true, false).setEase(Ease::Linear);
}

// ---- pulse and blink ----

surpriseEnemyAnimation::surpriseEnemyAnimation() { expose("ScaleAnim", &surpriseEnemyAnimation::ScaleAnim); }

// Records the resting scale the pulse returns to, so it has to run before the first ScaleAnim.
void surpriseEnemyAnimation::awake() {
  defaultScaleX = transform()->localScale().x;
  defaultScaleY = transform()->localScale().y;
}

void surpriseEnemyAnimation::ScaleAnim() {
  const float t = enemyAnimTime;
  scaleXY(gameObject(), defaultScaleX - scaleDiff, defaultScaleY - scaleDiff, t);
  scaleXY(gameObject(), defaultScaleX, defaultScaleY, t).setDelay(t);
  // Repeats when both halves are done: at 0.5 s each, a scale of 1 shrinks to 0.8 and is back
  // after 1 s.
  invoke("ScaleAnim", 2 * t);
}

resqueObjEyeAnimation::resqueObjEyeAnimation() { expose("eyeAnim", &resqueObjEyeAnimation::eyeAnim); }

// Plays a single blink and queues no repeat, unlike the climbing character's eyeAnim.
void resqueObjEyeAnimation::eyeAnim() {
  const float e = eyeAnimTime;
  for (auto* eye : {&leftEye, &rightEye})
    if (GameObject* g = eye->get()) {
      scaleY(g, 0.9f, e);
      scaleY(g, 0, e).setDelay(e);
    }
}

// ---- copies and floors ----

generateEffect::generateEffect() { expose("loopEffect", &generateEffect::loopEffect); }

void generateEffect::loopEffect() {
  GameObject* t = effect.get();
  if (!t) return;
  if (GameObject* copy = engine::instantiate(t, t->transform()->position(), t->transform()->eulerAngles(),
                                             transform()->parent()))
    copy->transform()->setPosition(t->transform()->position());
}

// Shows one floor and hides the other. The flag is read here once, so changing isBreak later does
// not swap them.
void FloorBreak::start() {
  if (GameObject* b = BreckFloor.get()) b->setActive(isBreak);
  if (GameObject* f = FullFloor.get()) f->setActive(!isBreak);
}

// ---- arrows ----

ArrowAnim::ArrowAnim() {
  expose("moveIn", &ArrowAnim::moveIn);
  expose("moveOut", &ArrowAnim::moveOut);
}

void ArrowAnim::start() {
  // Both moves aim at heights computed from this stored value, so repeated bobbing cannot drift.
  defaultPosY = transform()->localPosition().y;
  moveIn();
}

void ArrowAnim::moveIn() {
  TweenEngine::moveLocalY(gameObject(), defaultPosY - 0.03f, timevalue).setEase(Ease::Linear);
  invoke("moveOut", timevalue);
}

void ArrowAnim::moveOut() {
  TweenEngine::moveLocalY(gameObject(), defaultPosY, timevalue).setEase(Ease::Linear);
  invoke("moveIn", timevalue);
}

void ArrowPanelAnimation::update() {
  // Computed from the clock instead of summed per frame, so the scroll speed does not depend on
  // frame rate: at 10 s and speed 0.5 the offset is 5, or -5 when reversed.
  offset = static_cast<float>(engine::Time::time) * AnimationSpeed;
  auto* look = gameObject()->getComponent<engine::SpriteRenderer>();
  if (!look) return;
  auto& materialOffsets = look->materialOffsets;
  if (indexValue < 0 || indexValue >= static_cast<int>(materialOffsets.size())) return;
  const engine::Vector2 current = materialOffsets[0];
  engine::Vector2 next;
  if (front) {
    if (backward) offset = -offset;
    next = {current.x, offset};
  } else {
    if (ToLeft) offset = -offset;
    next = {offset, current.y};
  }
  materialOffsets[static_cast<size_t>(indexValue)] = next;
}
