/*
 * Draws one map button and turns a tap on it into a level start. The drawing side runs from
 * SetLockStatus() to Unlock or Lock, which set the number, the sprite and the stars, so
 * CurrentLevelNo must be filled in first. The tap side is spread over time: the press marks the
 * map's click as direct, the release schedules AfterClickUp, and that hands over to ShowLevelData
 * if the level may be played. StarsGot links the two sides, since the value drawn is also the one
 * given to the start popup.
 */
#include "level_map/LoadLevel.h"

#include "board/TeskLevelParserXML.h"
#include "economy/BuyLives.h"
#include "economy/CountTimer.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "level_map/LevelsController.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/TargetPopup.h"
#include "shell/services/SETTINGUTILS.h"

LoadLevel::LoadLevel() {
  expose("AfterClickUp", &LoadLevel::AfterClickUp);
  expose("ShowLevelData", &LoadLevel::ShowLevelData);
}

void LoadLevel::awake() {
  if (!levelText)
    if (auto* t = gameObject()->getComponentInChildren<engine::TextMesh>(true)) levelText = t;
}

int LoadLevel::lives() {
  // Reading the count applies the lives earned since the clock last ran.
  CountTimer::Instance()->SetDefaults();
  return StoreManager::NoOfLives;
}

// The two unlocked values are the same stored progress read with different fallbacks. With 7
// stored, levels 1 to 6 are open and 8 is locked; 7 is open too, except while a next-level move is
// pending outside a challenge.
bool LoadLevel::isOpen(int n, int unlockedDefault1, int unlockedDefault0, bool nextClicked, bool challenge) {
  if (n < unlockedDefault1) return true;
  if (n == unlockedDefault0) return !(nextClicked && !challenge);
  return false;
}

void LoadLevel::SetLockStatus() {
  const bool open = isOpen(CurrentLevelNo, LevelsController::unlockedLevel(1), LevelsController::unlockedLevel(0),
                           LevelsController::IsNextClicked, LevelsController::IsChallengeMode);
  if (open)
    Unlock();
  else
    Lock();
}

// The array holds the open sprite first, so a nonzero status picks index 0. Without a map the
// literal names stand in.
void LoadLevel::SetLockStatus(int status) {
  LevelsController* map = LevelsController::Instance();
  if (auto* r = gameObject()->getComponent<engine::SpriteRenderer>())
    r->sprite = map ? map->levelLock[status != 0 ? 0 : 1] : std::string(status != 0 ? "map_level_open" : "map_level_locked");
}

// Level n sits at index n - 1: in "3120" level 2 has 1 star, and level 5 is past the end and gets
// 0.
int LoadLevel::starsIn(const std::string& stars, int level) {
  if (level < 1 || static_cast<size_t>(level) > stars.size()) return 0;
  const char c = stars[static_cast<size_t>(level - 1)];
  // Anything but a digit 0..3 shows no stars.
  return c >= '0' && c <= '3' ? c - '0' : 0;
}

void LoadLevel::Unlock() {
  if (engine::TextMesh* t = levelText.get()) t->text = std::to_string(CurrentLevelNo);
  SetLockStatus(1);
  // Cleared first, so a button with no popup to read from shows no stars instead of an old count.
  StarsGot = 0;
  if (TargetPopup* popup = TargetPopup::Instance()) StarsGot = starsIn(popup->LevelStars, CurrentLevelNo);
  SetStars(StarsGot);
}

void LoadLevel::Lock() {
  if (engine::TextMesh* t = levelText.get()) t->text.clear();
  SetLockStatus(0);
  SetStars(StarsGot);
}

void LoadLevel::SetStars(int starsGot) {
  // With 2 stars, indices 0 and 1 are switched on and index 2 off, so a redraw also removes stars
  // shown earlier.
  for (size_t i = 0; i < Stars.size(); ++i)
    if (engine::GameObject* s = Stars[i].get()) s->setActive(static_cast<int>(i) < starsGot);
}

void LoadLevel::showUnlcokEffect() {
  LevelsController* map = LevelsController::Instance();
  engine::Transform* parent = gameObject()->transform()->parent();
  if (!map || map->lvlUnlockEffect.empty() || !engine::Engine::current().hasTemplate(map->lvlUnlockEffect)) return;
  engine::Engine::Placement at{{}, {}, nullptr};
  engine::GameObject* effect = engine::Engine::current().instantiateTemplate(map->lvlUnlockEffect, &at);
  if (!effect) return;
  effect->transform()->setParent(parent ? parent : gameObject()->transform(), false);
  // Set after parenting, so the values are relative to the new parent.
  effect->transform()->setLocalPosition({0, 0, 0});
  effect->transform()->setLocalScale({1, 1, 1});
}

// A press that turns into a drag of the map moves the map and opens no level.
void LoadLevel::onMouseDown() {
  if (LevelsController* map = LevelsController::Instance()) map->directClick = true;
}

void LoadLevel::onMouseUp() {
  LevelsController* map = LevelsController::Instance();
  // Without a map there is no drag to rule out, and the tap goes through.
  if (map && !map->directClick) return;
  invoke("AfterClickUp", kTapDelay);
}

void LoadLevel::AfterClickUp() {
  TargetPopup* popup = TargetPopup::Instance();
  const bool popupShows = popup && popup->localTint && popup->localTint->enabled();
  // Tested when the delay ends, so a popup that opened meanwhile still blocks the tap.
  if (CurrentLevelNo <= LevelsController::unlockedLevel(1) && !popupShows) ShowLevelData();
}

void LoadLevel::ShowLevelData() {
  if (LevelsController::IsNextClicked) return;
  // The lives test comes before the writes below, so a refused tap leaves the chosen level and the
  // challenge flag as they were.
  if (lives() <= 0) {
    BuyLives::OpenPage();
    return;
  }
  TeskLevelParserXML::currentLevel = CurrentLevelNo;
  LevelsController::IsChallengeMode = false;
  if (TargetPopup* popup = TargetPopup::Instance()) popup->Open(StarsGot);
}
