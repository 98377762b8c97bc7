#pragma once
// The vertical drag of the open tab's list in an older popup: a drag that starts on a collider tagged
// "Scroll" moves the list halfway toward the finger each frame, within the tab's limits; it stops
// where it is on release.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class Scroll : public engine::Component {
 public:
  static inline const std::string kTag = "Scroll";
  static constexpr float kAwayY = 30;
  static constexpr float kAwaySeconds = 0.5f;

  engine::Ref<engine::Camera> ScrollCamera;
  float ScrollSmoothFactor = 1;
  std::vector<engine::Ref<engine::GameObject>> ScrollAreas;
  bool IsRequestPopup = false;
  engine::Ref<engine::GameObject> ScrollArea;
  // Lowest and highest local y of the list.
  engine::Vector2 BoundsInY{0, 0};

  engine::Vector3 position;
  bool isDownInTouchArea = false;
  float startY = 0, stopY = 0, tempY = 0, diffY = 0;
  double startTime = 0;

  // One frame from the pointer: pressed on the list this frame, held, released, and the world y under it.
  void stepDrag(bool downOnList, bool held, bool released, float worldY);

  void SetBoundsEventHandler(int current, engine::Vector2 boundsY);
  void ClosePopupEventHandler();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;
};
