#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The older level-fail page: it prepares its parts and shows the free-coins badge while the player has
// never logged in to the social layer; its buttons are the dispatcher's "LF_Replay" and "LF_Close".
class LFAnim : public engine::Component {
 public:
  static inline engine::Ref<LFAnim> obj;
  engine::Ref<engine::GameObject> Board1, Board2, Cake, RetryBtn, FbButton, FreeCoinsImage;

  LFAnim();
  void HidePageAnimation();
  void startPageAnimation();

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics() { obj = nullptr; }
};
