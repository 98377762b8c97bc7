#include "level_map/LsCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LController.h"
#include "services/inhouse/gameConfigs.h"

using engine::TweenEngine;

LsCam::LsCam() { expose("CamAnim2", &LsCam::CamAnim2); }

void LsCam::start() {
  // The older map's markers come from the older score loader, which never knows who plays.
  if (gameConfigs::IsFBLoggedIn) engine::log::info("No Friends are playing this game");
  // The opening camera looks where the map stands.
  if (cam1 && cam2) cam1->transform()->setPosition(cam2->transform()->position());
  if (engine::GameObject* c = Cloud1.get()) {
    TweenEngine::moveY(c, -10, 1).setDelay(1);
    TweenEngine::fade(c, 1, 1).setDelay(1);
  }
  if (engine::GameObject* c = Cloud2.get()) {
    TweenEngine::moveY(c, 12, 1.2f).setDelay(1).setOnComplete(gameObject(), "CamAnim2");
    TweenEngine::fade(c, 1, 1).setDelay(1);
  } else {
    CamAnim2();
  }
  if (LController* map = LController::obj.get()) map->ShowPieces();
}

void LsCam::CamAnim2() {
  if (engine::GameObject* c = cam1.get()) {
    if (auto* cam = c->getComponent<engine::Camera>()) cam->setEnabled(false);
    c->setActive(false);
  }
  engine::setActive(cam2, true);
}
