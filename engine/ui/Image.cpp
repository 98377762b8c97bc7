#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::setFillAmount(float amount) {
  // NaN would pass through a plain clamp; treat it as empty.
  fillAmount = std::isnan(amount) ? 0.0f : mathf::clamp01(amount);
}

}  // namespace engine
