#pragma once
// Plays the sound of a page animation a little after the page starts to move, so the sound meets the motion.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class PopUpSoundAnim : public engine::Component {
 public:
  // The one of the scene: set when it wakes, else found by type on first use; null when there is none.
  static PopUpSoundAnim* Instance();

  // Routine for the caller to run: after waitTime plays SlideOut for index 0, Popup for index 1, nothing
  // for any other index.
  engine::Routine playPageAnimSound(float waitTime, int index);

  void awake() override;
  void onDestroy() override;

  static void resetStatics() { instance_ = nullptr; }

 private:
  static inline engine::Ref<PopUpSoundAnim> instance_;
};
