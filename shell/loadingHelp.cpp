/*
 * Switches the loading screen between title and help picture by activating one set of objects and
 * deactivating the other. Callers reach the scene's object through a shared reference that is
 * dropped when that object goes.
 */
#include "shell/loadingHelp.h"

#include <algorithm>

#include "engine/core/GameObject.h"

loadingHelp* loadingHelp::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<loadingHelp>(true);
  return instance_.get();
}

void loadingHelp::resetStatics() {
  helpIndex = 0;
  instance_ = nullptr;
}

void loadingHelp::awake() {
  // The first object to wake keeps the place; a later one does not replace it.
  if (!instance_) instance_ = this;
}

void loadingHelp::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

int loadingHelp::shownHelp() const {
  if (helpPrefabs.empty()) return -1;
  // With three pictures, an index of 5 gives 2 and -1 gives 0.
  return std::clamp(helpIndex, 0, static_cast<int>(helpPrefabs.size()) - 1);
}

void loadingHelp::showHelp() {
  setActive(titleImg, false);
  setActive(helpBackImg, true);
  const int shown = shownHelp();
  for (size_t i = 0; i < helpPrefabs.size(); ++i) setActive(helpPrefabs[i], static_cast<int>(i) == shown);
}

void loadingHelp::showTitleOnly() {
  setActive(helpBackImg, false);
  for (const auto& image : helpPrefabs) setActive(image, false);
  setActive(titleImg, true);
}
