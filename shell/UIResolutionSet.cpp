#include "shell/UIResolutionSet.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace {
// Aspect ratios are compared at three decimals, so near-identical screens count as the design.
float round3(float v) { return std::nearbyint(v * 1000.0f) / 1000.0f; }
}  // namespace

void UIResolutionSet::awake() {
  if (DefaultRes.y <= 0 || engine::Screen::height <= 0) return;
  defaultAspectRatio = round3(DefaultRes.x / DefaultRes.y);
  currentAspectRatio = round3(static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height));
  if (defaultAspectRatio <= 0) return;
  isDefaultResolution = std::fabs(currentAspectRatio - defaultAspectRatio) < 1e-6f;
  Multiplier = currentAspectRatio / defaultAspectRatio;
}
