#pragma once
// The banner that shows while the board reshuffles. It sits hidden at scale 0 from creation; the end of the
// level switches it off for good.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ShuffleAnimation : public engine::Component {
 public:
  // The banner's local scale when it was created: the scale it shows at.
  engine::Vector3 defaultScale{1, 1, 1};

  // The registered banner, else the first found, else a new empty object "ShuffleAnimation" with one.
  static ShuffleAnimation* Instance();

  // Hides the banner at once (scale 0).
  void Reset();
  // Keeps the current scale as defaultScale, then hides; the argument changes nothing.
  void Reset(bool reset);
  // Switches the banner object off.
  void hideShuffleObject();

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  static inline engine::Ref<ShuffleAnimation> instance_;
};
