#include "engine/tween/TweenAccessors.h"

#include "engine/ui/Canvas.h"

namespace engine {

std::vector<TweenAccessors::Erased<Color>>& TweenAccessors::colors() {
  // UI graphics fade out of the box; the other drawing components register themselves.
  static std::vector<Erased<Color>> table{erase<Graphic, Color>([](const Graphic& g) { return g.color; },
                                                                [](Graphic& g, Color c) { g.color = c; })};
  return table;
}

std::vector<TweenAccessors::Erased<float>>& TweenAccessors::volumes() {
  static std::vector<Erased<float>> table;
  return table;
}

}  // namespace engine
