/*
 * Plays the opening of the older map and then switches cameras. Everything begins in start:
 * markers are placed, the opening camera is moved onto the map camera's position, and the clouds
 * begin to move. The switch itself is CamAnim2, reached through the second cloud's completion
 * callback or directly when that cloud is absent.
 */
#include "level_map/LsCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LController.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "social/FBMainMenu.h"
#include "social/parseScoreLoaderScript.h"
#include "services/inhouse/gameConfigs.h"

using engine::TweenEngine;

// The completion callback finds the method by this name.
LsCam::LsCam() { expose("CamAnim2", &LsCam::CamAnim2); }

void LsCam::start() {
  if (gameConfigs::IsFBLoggedIn) placeFriends();
  // The opening camera looks where the map stands.
  if (cam1 && cam2) cam1->transform()->setPosition(cam2->transform()->position());
  if (engine::GameObject* c = Cloud1.get()) {
    TweenEngine::moveY(c, -10, 1).setDelay(1);
    TweenEngine::fade(c, 1, 1).setDelay(1);
  }
  if (engine::GameObject* c = Cloud2.get()) {
    // This move ends after 1 + 1.2 = 2.2 seconds, later than the first cloud's 2, so both have
    // finished moving when the cameras switch.
    TweenEngine::moveY(c, 12, 1.2f).setDelay(1).setOnComplete(gameObject(), "CamAnim2");
    TweenEngine::fade(c, 1, 1).setDelay(1);
  } else {
    // With no tween to report completion, the switch has to be made here.
    CamAnim2();
  }
  // Not held back for the clouds: the pieces are requested while the tweens are still waiting.
  if (LController* map = LController::obj.get()) map->ShowPieces();
}

// A marker for each friend the legacy loader lists, on the friend's level: never the player, nor a friend on
// the player's own unlocked level.
void LsCam::placeFriends() {
  const std::vector<AppFriends>* friends = parseScoreLoaderScript::CurrentPlayingFriends();
  LController* map = LController::obj.get();
  if (!friends || !map || CustomProfile.empty()) return;
  FBMainMenu* layer = FBMainMenu::existing();
  // Stays empty when no social layer exists, and then only the level test filters the list.
  const std::string me = layer ? layer->client().token().userId : std::string();
  const int unlocked = LController::unlockedLevel();
  for (const AppFriends& f : *friends) {
    if (f.FBUserID == me || f.CurrentLevel == unlocked) continue;
    engine::GameObject* marker = engine::instantiate(CustomProfile);
    // Every marker uses the same template, so one failure ends the loop.
    if (!marker) return;
    if (auto* face = marker->getComponent<FBFriendLevelSelection>())
      if (engine::SpriteRenderer* pic = face->ProfilePic.get()) pic->sprite = FBMainMenu::GetProfilePic(f.FBUserID);
    map->MoveIcon(marker, f.CurrentLevel, f.CurrentLevel, kFriendBufferZ);
  }
}

void LsCam::CamAnim2() {
  // The opening camera goes off before the map's comes on, so this step never leaves both active.
  if (engine::GameObject* c = cam1.get()) {
    if (auto* cam = c->getComponent<engine::Camera>()) cam->setEnabled(false);
    c->setActive(false);
  }
  engine::setActive(cam2, true);
}
