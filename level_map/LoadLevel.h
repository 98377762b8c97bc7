#pragma once
// A level button of the map: open with its number and stars, or locked. A tap on an open button opens the
// level-start popup of its level (the lives popup when no life is left).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class LoadLevel : public engine::Component {
 public:
  static constexpr float kTapDelay = 0.2f;

  int CurrentLevelNo = 0;
  int StarsGot = 0;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  engine::Ref<engine::TextMesh> levelText;

  LoadLevel();

  // Open or locked by the lock rule.
  static bool isOpen(int level, int unlockedDefault1, int unlockedDefault0, bool nextClicked, bool challenge);
  void SetLockStatus();
  void SetLockStatus(int status);
  void Unlock();
  void Lock();
  void SetStars(int starsGot);
  void showUnlcokEffect();
  void AfterClickUp();
  void ShowLevelData();
  // The stars of level n in a stars string (0 when it has no digit there).
  static int starsIn(const std::string& stars, int level);

  void awake() override;
  void onMouseDown() override;
  void onMouseUp() override;

  // The life count the map reads; no stored count is a full set until the lives clock stores one.
  static int lives();
};
