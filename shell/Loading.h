#pragma once
// The loading screen: a random tip every 3.2 s and a bar with its percent while it loads its target scene
// (the level map unless a caller set another target just before).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
struct AsyncOperation;
}  // namespace engine

class Loading : public engine::Component {
 public:
  static inline const std::string kDefaultScene = "LevelSelection";
  // Used once by the next loading screen, then back to the level map.
  static inline std::string LoadScene = kDefaultScene;
  static constexpr float kTipSeconds = 3.2f;

  std::vector<std::string> Loadtext{"Baking the pastries...", "Filling the icing...", "Boxing the treats...",
                                    "Tasting the dough...", "Glazing the donuts..."};
  engine::Ref<engine::TextMesh> Loadingtxt;
  engine::Ref<engine::GameObject> LoadingBar;
  engine::Vector3 progressBarLocalScale{0, 1.268882f, -7.727454f};
  engine::Ref<engine::TextMesh> ProgressStatus;
  std::shared_ptr<engine::AsyncOperation> AsyncOperationObj;
  // The shortest time the screen shows, so its tip can be read (a scene setting).
  float minimumSeconds = 0;
  // The scene actually loaded.
  std::string loading;

  Loading();
  void Randomtext();

  void start() override;
  void update() override;

  static void resetStatics() { LoadScene = kDefaultScene; }
};
