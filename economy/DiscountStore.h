#pragma once
// The failure discount: an offer over the level-fail page after three failed levels in a row. The fail
// page opens it through OpenOffer; its offer button and the back key close it. It shows the prices of the
// map's offer of this visit (the discount price keys), filled as it opens.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/services/Popup.h"

namespace engine {
class Text;
}

class DiscountStore : public Popup {
 public:
  static DiscountStore* Instance();
  // The fail page's call: opens the scene's offer on the next frame; false when the scene has none.
  static bool OpenOffer();

  DiscountStore();

  // Opens after the wait (0: the next frame).
  engine::Routine Open(float waitTime);
  void openNow();

  // The old and new price labels (any may be missing).
  engine::Ref<engine::Text> OldPrice, NewPrice;

  void awake() override;
  void onDestroy() override;

  static void resetStatics() { instance_ = nullptr; }

 private:
  static inline engine::Ref<DiscountStore> instance_;
};
