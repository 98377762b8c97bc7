#pragma once
// The banner that shows while the board reshuffles. It sits hidden at scale 0 from creation; the end of the
// level switches it off for good.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace pugi {
class xml_document;
}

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
  // Shows the banner: 1 s to its size, held, 1 s back to nothing, 3 s in all. Nothing once the level is
  // over or outside a level. Runs on whoever starts it (the board's effect spawner).
  engine::Routine PlayAnim();
  // The skip-level switch from the configuration's "gameconfigs/skip" node, attribute "On" (1: on).
  void CheckSkipLevelButton();

  void awake() override;
  void onDestroy() override;

  static void resetStatics();
  // The skip switch a configuration document sets; false for none.
  static bool skipSwitchOf(const pugi::xml_document* doc);

 private:
  static inline engine::Ref<ShuffleAnimation> instance_;
};
