#pragma once
// The close control of an older popup: hides the exit page's friend invite, lets the map take input
// again and sends the popup away (a requests popup is destroyed at once).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class ClosePopup : public engine::Component {
 public:
  static constexpr float kAwayY = 30;
  static constexpr float kAwaySeconds = 0.5f;

  engine::Ref<engine::GameObject> Popup;
  engine::Ref<engine::GameObject> ScrollCamera;
  bool IsRequestPopup = false;

  ClosePopup();
  void HidePopup();
  void DestroyThis();
  void onMouseUpAsButton() override { HidePopup(); }
};
