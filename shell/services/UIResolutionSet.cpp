/*
 * Compares the screen's aspect with the design aspect and stretches the listed objects by the
 * ratio. awake measures, which sets the shared Multiplier, and then sends each record through
 * checkResolution to fitComponent, axis by axis. Later frames only measure again: fitting starts
 * from current values, so a second pass would stretch objects already stretched.
 */
#include "shell/services/UIResolutionSet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// 720 / 1280 = 0.5625 becomes 562.5, which rounds to the even 562 and gives 0.562.
float UIResolutionSet::round3(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0); }

float UIResolutionSet::fitted(float v, float k) {
  const float t = v * Multiplier;
  // With v = 2, Multiplier = 1.5 and k = 0.5, t is 3; taking off 0.5 x 3 / 1.5 = 1 leaves 2.
  // Multiplier must not be 0 here, which checkResolution ensures.
  return t + (-1.0f / Multiplier) * (k * t);
}

bool UIResolutionSet::measure() {
  if (DefaultRes.y <= 0) return false;
  defaultAspectRatio = round3(DefaultRes.x / DefaultRes.y);
  if (!UICamera)
    if (engine::GameObject* main = engine::GameObject::findWithTag("MainCamera")) UICamera = main->getComponent<engine::Camera>();
  engine::Camera* cam = UICamera.get();
  // Every camera here is orthographic; without one nothing changes.
  if (!cam || defaultAspectRatio <= 0) return false;
  measuredAspect_ = engine::Camera::aspect();
  currentAspectRatio = round3(measuredAspect_);
  screenHeight = 2 * cam->orthographicSize;
  screenWidth = screenHeight * currentAspectRatio;
  // Both ratios are rounded to thousandths, so the tolerance only absorbs float error.
  isDefaultResolution = std::fabs(currentAspectRatio - defaultAspectRatio) < 1e-6f;
  Multiplier = currentAspectRatio / defaultAspectRatio;
  return true;
}

void UIResolutionSet::awake() {
  if (!measure() || isDefaultResolution) return;
  for (const ObjectCustom& record : UIObjects) checkResolution(record);
}

void UIResolutionSet::update() {
  if (measuredAspect_ > 0 && engine::Camera::aspect() != measuredAspect_) measure();
}

void UIResolutionSet::checkResolution(const ObjectCustom& record) {
  engine::GameObject* g = record.MainObject.get();
  if (!g || Multiplier == 0) return;
  // Rows follow the order of Direction, so XY (3) gives axes 0 and 1; -1 fills the unused places.
  static constexpr int kAxes[][3] = {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {0, 1, -1}, {1, 2, -1}, {0, 2, -1}, {0, 1, 2}};
  for (int axis : kAxes[static_cast<int>(record.direction)])
    if (axis >= 0) fitComponent(g, record.transformPropery, axis, record.Multiply);
}

// Each component is read again, fitted alone and written back.
void UIResolutionSet::fitComponent(engine::GameObject* g, TransformProperty what, int axis, float k) {
  engine::Transform* t = g->transform();
  auto fit = [&](engine::Vector3 v) {
    float* c = axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
    *c = fitted(*c, k);
    return v;
  };
  switch (what) {
    case TransformProperty::POSITION: t->setPosition(fit(t->position())); break;
    case TransformProperty::ROTATION: t->setLocalEulerAngles(fit(t->localEulerAngles())); break;
    case TransformProperty::SCALE: t->setLocalScale(fit(t->localScale())); break;
  }
}
