#pragma once
// The scrollbar mode of the map: the first time the base scrollbar reaches exactly 0 the avatar is placed;
// every follower scrollbar takes the base scrollbar's value.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

class ScrollValueHandler : public engine::Component {
 public:
  engine::Ref<engine::Slider> BaseScrollbar;
  std::vector<engine::Ref<engine::Slider>> Scrollbars;
  bool cameAlready = false;

  void ValueChanged();
};
