#include "shell/loadingHelp.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* g = object.get()) g->setActive(active);
}
}  // namespace

loadingHelp* loadingHelp::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<loadingHelp>(true);
  return instance_.get();
}

void loadingHelp::resetStatics() {
  helpIndex = 0;
  instance_ = nullptr;
}

void loadingHelp::awake() {
  if (!instance_) instance_ = this;
}

void loadingHelp::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

int loadingHelp::shownHelp() const {
  if (helpImages.empty()) return -1;
  return std::clamp(helpIndex, 0, static_cast<int>(helpImages.size()) - 1);
}

void loadingHelp::showHelp() {
  setActive(titleImage, false);
  setActive(helpBG, true);
  const int shown = shownHelp();
  for (size_t i = 0; i < helpImages.size(); ++i) setActive(helpImages[i], static_cast<int>(i) == shown);
}

void loadingHelp::showTitleOnly() {
  setActive(helpBG, false);
  for (const auto& image : helpImages) setActive(image, false);
  setActive(titleImage, true);
}
