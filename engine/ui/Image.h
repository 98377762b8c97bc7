#pragma once
// A UI image showing a named sprite, optionally filled in part (progress bars, radial timers).
#include <string>

#include "engine/ui/Canvas.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the start edge
  bool fillClockwise = true;
  // Read freely; set through setFillAmount so it stays within 0..1.
  float fillAmount = 1;
  bool preserveAspect = false;

  void setFillAmount(float amount);
};

}  // namespace engine
