#pragma once
// The older menu's character: a group of parts, each with its own idle loop, started and stopped together.
#include "effects/ButtonAnims.h"

class MainCharacter : public ButtonAnimsGroup {
 public:
  // The cached character, or the first one in the loaded scenes.
  static MainCharacter* Instance();
  void awake() override { _instance = this; }
  void onDestroy() override;
  static void resetStatics() { _instance = nullptr; }

 private:
  static inline engine::Ref<MainCharacter> _instance;
};
