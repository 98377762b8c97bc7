#include "shell/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

ProgressBar* ProgressBar::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<ProgressBar>(true);
  return instance_.get();
}

float ProgressBar::shownFraction(float progress) {
  if (std::isnan(progress)) return 0;
  return std::clamp(progress * 1.15f, 0.0f, 1.0f);
}

std::string ProgressBar::percentText(float fraction) {
  // A hair over the product, so 0.92 does not show as 91 through rounding of the float.
  const int percent = static_cast<int>(std::floor(fraction * 100.0f + 1e-3f));
  return std::to_string(percent) + "%";
}

float ProgressBar::barX(float startX, float fraction) { return startX * (1.0f - fraction); }

void ProgressBar::awake() {
  if (!instance_) instance_ = this;
}

void ProgressBar::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void ProgressBar::update() {
  if (!AsyncOperationObj) return;
  show(shownFraction(AsyncOperationObj->progress));
}

void ProgressBar::show(float fraction) {
  if (engine::GameObject* bar = ProgressBarImage.get()) {
    // The start is where the scene placed the bar, read when the bar first moves.
    if (!hasStart_) {
      defaultProgressBarPos = bar->transform()->localPosition();
      distanceProgressbar = std::fabs(defaultProgressBarPos.x);
      hasStart_ = true;
    }
    engine::Vector3 at = defaultProgressBarPos;
    at.x = barX(defaultProgressBarPos.x, fraction);
    bar->transform()->setLocalPosition(at);
  }
  if (engine::Text* text = ProgressStatusText.get()) text->text = percentText(fraction);
}
