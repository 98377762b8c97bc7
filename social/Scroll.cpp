/*
 * Drags a list up and down with the pointer. update turns the input into a world height and a test
 * of whether the press hit the list, and stepDrag keeps the drag's state between frames: a press
 * on the list begins it, held frames move the list and the release ends it. TabSelector's event
 * sets which list moves and its range, and the friends popup's close event slides the object away.
 */
#include "social/Scroll.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ColliderPointer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "social/FBMainMenu.h"
#include "social/FBPopups.h"
#include "social/TabSelector.h"

using engine::Input;

void Scroll::onEnable() {
  TabSelector::SetBoundsEvent.add(this, &Scroll::SetBoundsEventHandler);
  // The requests popup's open and close events are never raised; only the friends popup's close is.
  if (!IsRequestPopup) FBPopups::ClosePopupEvent.add(this, &Scroll::ClosePopupEventHandler);
}

void Scroll::onDisable() {
  TabSelector::SetBoundsEvent.removeAll(this);
  FBPopups::ClosePopupEvent.removeAll(this);
}

// Drops the event handlers here as well, so that no event can call a destroyed component.
void Scroll::onDestroy() { onDisable(); }

void Scroll::SetBoundsEventHandler(int current, engine::Vector2 boundsY) {
  if (current >= 0 && static_cast<size_t>(current) < ScrollAreas.size()) ScrollArea = ScrollAreas[static_cast<size_t>(current)];
  BoundsInY = boundsY;
}

void Scroll::ClosePopupEventHandler() {
  FBMainMenu::IsFBPopupOpened = false;
  if (engine::Camera* cam = ScrollCamera.get()) cam->gameObject()->setActive(false);
  engine::TweenEngine::moveY(gameObject(), kAwayY, kAwaySeconds);
}

void Scroll::stepDrag(bool downOnList, bool held, bool released, float worldY) {
  if (downOnList && !isDownInTouchArea) {
    isDownInTouchArea = true;
    // The press frame only records the height; movement is measured from it in the frames after.
    startY = stopY = tempY = worldY;
    startTime = engine::Time::time;
    return;
  }
  if (!isDownInTouchArea) return;
  if (released) {
    isDownInTouchArea = false;
    stopY = worldY;
    return;
  }
  engine::GameObject* list = ScrollArea.get();
  if (!held || !list) return;
  diffY = (worldY - tempY) * ScrollSmoothFactor;
  stopY = tempY = worldY;
  engine::Transform* t = list->transform();
  const engine::Vector3 now = t->localPosition();
  // clamp needs its low limit not above its high one, so reversed bounds shrink to BoundsInY.x.
  const float target = std::clamp(now.y + diffY, BoundsInY.x, std::max(BoundsInY.x, BoundsInY.y));
  // Goes half of the way each frame: from 0 with a step of 4 and bounds 0 to 3, the target is 3
  // and the list moves to 1.5.
  t->setLocalPosition({now.x, now.y + (target - now.y) / 2, now.z});
}

void Scroll::update() {
  if (!ScrollArea) return;
  const bool down = Input::getMouseButtonDown(0), held = Input::getMouseButton(0), up = Input::getMouseButtonUp(0);
  if (!down && !held && !up) return;
  const engine::Camera* cam = ScrollCamera ? ScrollCamera.get() : engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 screen = Input::mousePosition();
  position = cam->screenToWorldPoint({screen.x, screen.y, 0});
  bool onList = false;
  if (down)
    if (const engine::GameObject* hit = engine::ColliderPointer::hitAt({screen.x, screen.y}, cam)) onList = hit->tag == kTag;
  stepDrag(onList, held, up, position.y);
}
