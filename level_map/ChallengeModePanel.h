#pragma once
// The daily-challenge list: one entry per challenge level (1001 onwards), labelled with its coins and
// locked until the earlier challenges are won. A tap starts the challenge through the level-start popup.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/services/Popup.h"

namespace engine {
class Button;
class GameObject;
class Slider;
}  // namespace engine

class ChallengeModePanel : public Popup {
 public:
  // Template of an entry: a button (with an image and a text label among its children).
  std::string ChallengeLevelPrefab = "ChallengeEntry";
  engine::Ref<engine::GameObject> ScrollPanel;
  std::string LevelUnlockSprite = "map_level_locked";
  engine::Ref<engine::Slider> scrollBar;
  std::vector<engine::Ref<engine::GameObject>> Buttons;
  // Where entries stand in ScrollPanel: rows of `columns`, cell apart, the first at firstCell.
  int columns = 4;
  engine::Vector2 cell{130, 140};
  engine::Vector2 firstCell{-195, 200};
  // The entries made, in order (challenge k at k - 1).
  std::vector<engine::Ref<engine::Button>> entries;

  ChallengeModePanel();
  static ChallengeModePanel* Instance();

  // The reward label of challenge k.
  static std::string rewardLabel(int k);
  // The unlocked challenge (default 1).
  static int unlockedChallenge();

  void Open();
  engine::Routine Open(float waitTime);
  void Close();
  void OpenLevel(int levelNo);
  void SetChallengeLevels();
  void SetLockStatus(engine::Button* button, int levelNo);
  engine::Routine ShowButtons(float waitTime);
  void setScroll();

  void awake() override;
  void onDestroy() override;
  static void resetStatics() { instance_ = nullptr; }

 protected:
  void opened() override;
  void followUp() override;

 private:
  bool built_ = false;
  static inline engine::Ref<ChallengeModePanel> instance_;
};
