/*
 * Keeps the latest loader in obj and, when asked for a level's scores, only resets the strip and
 * notes the level.
 */
#include "social/parseScoreLoaderScript.h"

#include "engine/core/Log.h"
#include "services/inhouse/gameConfigs.h"
#include "social/SliderControlHorizontal.h"

const std::vector<AppFriends>* parseScoreLoaderScript::CurrentPlayingFriends() {
  if (currentPlayingFriends) return &*currentPlayingFriends;
  engine::log::info("No Friends are playing this game");
  return nullptr;
}

void parseScoreLoaderScript::getAllScoresFromParse(int missionNo) {
  if (SliderControlHorizontal* strip = SliderControlHorizontal::mee.get()) strip->destroyObjects();
  // Logged out, the tiles are already gone, but IsForcedHide and LevelNo keep their values.
  if (!gameConfigs::IsFBLoggedIn) return;
  SliderControlHorizontal::IsForcedHide = false;
  LevelNo = missionNo;
}

void parseScoreLoaderScript::awake() { obj = this; }

void parseScoreLoaderScript::onDestroy() {
  // An older loader's end must not clear a newer one.
  if (obj.get() == this) obj = nullptr;
}

void parseScoreLoaderScript::resetStatics() {
  obj = nullptr;
  currentPlayingFriends.reset();
}
