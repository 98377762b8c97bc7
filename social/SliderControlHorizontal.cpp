#include "social/SliderControlHorizontal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/input/ColliderPointer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRaycast.h"
#include "social/FBMainMenu.h"
#include "social/FriendsList.h"
#include "social/PlayFabInit.h"

using engine::Input;

namespace {
float normalised(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360 : a;
}
}  // namespace

std::string SliderControlHorizontal::placeholderPushToken() {
  const char* set = std::getenv("MATCH3_PUSH_PLACEHOLDER");
  return set && *set ? set : "APA91bX";
}

SliderControlHorizontal::SliderControlHorizontal() {
  expose("HideMe", &SliderControlHorizontal::HideMe);
  expose("destroyObjects", &SliderControlHorizontal::destroyObjects);
  expose("SetPosition", &SliderControlHorizontal::SetPosition);
}

void SliderControlHorizontal::awake() {
  mee = this;
  if (beatedPushtoken.empty()) beatedPushtoken = placeholderPushToken();
  // The wheel reads one finger; a second would turn it in jumps. Remembered so the app gets back what
  // it had once the last strip is gone.
  if (living_++ == 0) touchesBefore_ = Input::multiTouchEnabled();
  Input::setMultiTouchEnabled(false);
}

void SliderControlHorizontal::onDestroy() {
  if (--living_ == 0) Input::setMultiTouchEnabled(touchesBefore_);
  if (mee.get() == this) mee = nullptr;
}

void SliderControlHorizontal::resetStatics() {
  mee = nullptr;
  IsForcedHide = false;
  ScoreScrollerY = 0;
  beatedPushtoken.clear();
}

float SliderControlHorizontal::angle() const {
  const engine::GameObject* wheel = ProfilePicRotateObj.get();
  return wheel ? normalised(wheel->transform()->localEulerAngles().z) : 0;
}

bool SliderControlHorizontal::downOnBand() const {
  if (!Input::getMouseButtonDown(0)) return false;
  const engine::Vector3 p = Input::mousePosition();
  // The band is a picture on the popup's canvas, or a collider seen through the strip's camera.
  if (const engine::GameObject* ui = engine::UIRaycast::hit({p.x, p.y})) return ui->name == kBandName;
  const engine::Camera* cam = ScrollCamera ? ScrollCamera.get() : engine::Camera::main();
  const engine::GameObject* hit = engine::ColliderPointer::hitAt({p.x, p.y}, cam);
  return hit && hit->name == kBandName;
}

float SliderControlHorizontal::stepWheel(bool onBand, bool released, float x) {
  if (onBand) {
    pressed = true;
    initX = x;
  }
  if (released) {
    pressed = false;
    offset *= kCoast;
  } else if (pressed) {
    xdiff = x - initX;
    initX = x;
    // A drag to the right turns the wheel back toward 0.
    offset = -(xdiff * smoothFactor);
  } else {
    offset *= kCoast;
  }
  engine::GameObject* wheel = ProfilePicRotateObj.get();
  if (!wheel) return 0;
  const float now = angle();
  // A coast that would pass the lower stop ends there, rather than wrapping round to 360.
  if (now + offset < 0) offset = 0;
  // Clamped before it is read back as an angle: a fast flick past 360 must stop at the end, not wrap
  // round to near 0.
  const float turned = std::clamp(now + offset, 0.0f, maxRotationValue);
  wheel->transform()->setLocalEulerAngles({0, 0, turned});
  return turned;
}

void SliderControlHorizontal::update() {
  stepWheel(downOnBand(), Input::getMouseButtonUp(0), Input::mousePosition().x);
}

void SliderControlHorizontal::ShowingFriendsProfiles(bool hideFirst) {
  if (SliderControlHorizontal* strip = mee.get(); strip && hideFirst) strip->HideMe();
  if (PlayFabInit* backend = PlayFabInit::Instance())
    backend->showScoresOn(engine::GameObject::findObjectOfType<FriendsList>());
  if (SliderControlHorizontal* strip = mee.get()) strip->SetPosition();
}

void SliderControlHorizontal::HideMe() {
  FBMainMenu::ShoouldShowScores = false;
  IsForcedHide = true;
  destroyObjects();
  if (FriendsList* board = FriendsList::Instance.get()) board->HideFriends();
}

void SliderControlHorizontal::destroyObjects() {
  if (engine::Transform* parent = ScrollParent.get())
    for (engine::Transform* child : std::vector<engine::Transform*>(parent->children()))
      engine::destroy(child->gameObject());
  totalButtons = 0;
  resultIndex = -1;
  itemsCreated = false;
}
