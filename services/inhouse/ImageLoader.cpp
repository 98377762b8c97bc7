/*
 * Starts the menu scene's load and moves a bar and a percent text along with it. Each frame
 * update() reads the progress from AsyncOperationObj, which is filled here or by gameConfigs, and
 * does nothing while it is empty. Both classes check gameConfigs::LoadedNextScene, so whichever
 * asks first starts the load and later asks do nothing. Deciding on the menu ad, closing it and
 * following its link lead to that same guarded load.
 */
#include "services/inhouse/ImageLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/ui/Text.h"
#include "services/inhouse/gameConfigs.h"

ImageLoader::ImageLoader() {
  expose("loadmenusomedelay", &ImageLoader::loadmenusomedelay);
  expose("menuClickFun", &ImageLoader::menuClickFun);
}

void ImageLoader::awake() {
  mee = this;
  gameConfigs::gamePackageID = gamePackageName;
  if (auto* bar = ProgressBar.get()) {
    defaultProgressBarPos = bar->transform()->localPosition();
    // The bar travels from its starting x to 0, so the size of that x is the whole distance.
    distanceProgressbar = std::fabs(defaultProgressBarPos.x);
  }
}

void ImageLoader::start() {
  gameConfigs::gamePackageID = gamePackageName;
  if (auto* bar = ProgressBar.get()) {
    defaultProgressBarPos = bar->transform()->localPosition();
    distanceProgressbar = std::fabs(defaultProgressBarPos.x);
  }
}

void ImageLoader::onDestroy() {
  // A newer instance may have taken mee over, and its entry must stay.
  if (mee.get() == this) mee = nullptr;
}

void ImageLoader::loadmenusomedelay() {
  if (gameConfigs::LoadedNextScene) return;
  AsyncOperationObj = engine::SceneManager::loadSceneAsync(menuLevelName);
  gameConfigs::LoadedNextScene = true;
}

void ImageLoader::askForMenuAfterDelay() {
  if (menuLevelLoadTime <= 0)
    loadmenusomedelay();
  else
    invoke("loadmenusomedelay", static_cast<float>(menuLevelLoadTime));
}

// The factor makes the display run ahead of the load: 0.5 shows as 0.575, and from about 0.87 on
// the bar is full.
float ImageLoader::shownProgress(float shownSoFar, float loadProgress) {
  return std::clamp(std::max(shownSoFar, loadProgress * 1.15f), 0.0f, 1.0f);
}

// The cast cuts off and does not round: 0.575 gives "57%".
std::string ImageLoader::percentText(float shown) { return std::to_string(static_cast<int>(shown * 100)) + "%"; }

void ImageLoader::update() { showProgress(); }

void ImageLoader::showProgress() {
  if (!AsyncOperationObj) return;
  progressVal = shownProgress(progressVal, AsyncOperationObj->progress);
  if (auto* bar = ProgressBar.get()) {
    // With a start at x = -400 and progress 0.5 the bar stands at -400 + 200 = -200. A start right
    // of 0 makes both clamp limits 0.
    const float x = defaultProgressBarPos.x + progressVal * distanceProgressbar;
    bar->transform()->setLocalPosition(
        {std::clamp(x, std::min(defaultProgressBarPos.x, 0.0f), 0.0f), defaultProgressBarPos.y, defaultProgressBarPos.z});
  }
  if (auto* text = ProgressStatusText.get()) text->text = percentText(progressVal);
}

void ImageLoader::loadImageForMenuAd(const std::string& menuAdVal, const std::string& imageToLoad) {
  int value = 0;
  // Text that is not a number leaves value at 0, which counts as no ad.
  std::from_chars(menuAdVal.data(), menuAdVal.data() + menuAdVal.size(), value);
  if (value != 1) {
    engine::log::info("no menu ad required");
    askForMenuAfterDelay();
    return;
  }
  if (imageToLoad.size() > 2) {
    isShowingMenuAd = true;
    loadmenusomedelay();
    engine::log::info("menu ad picture not loaded: this edition downloads none");
    return;
  }
  // A menu ad asked for without a picture: nothing to show, and the game still goes on to its menu.
  askForMenuAfterDelay();
}

ImageLoader::Rect ImageLoader::closeButtonRect(int w, bool leftSide) {
  // A width of 1200 gives a side of 80, with x = 100 on the left or 1100 on the right.
  const int side = w / 15;
  return {leftSide ? w / 12 : w - w / 12, 10, side, side};
}

void ImageLoader::menuClickFun() {
  if (auto* img = menuImg.get()) engine::destroy(img);
  setEnabled(false);
  loadmenusomedelay();
  engine::platform::WebAnalytics::logEvent("NewAd", "MenuAdClosed");
}

void ImageLoader::menuAdTapped() {
  if (!menuImg.get()) return;
  engine::platform::WebAnalytics::logEvent("NewAd", "MenuAdClick");
  const std::string& link = gameConfigs::menuAdClickLink;
  if (link.size() > 2) {
    setEnabled(false);
    engine::destroy(menuImg.get());
    engine::platform::WebAnalytics::logEvent("NewAd", "MenuAdClicked");
    // Only the text after the first '=' is passed on; a link without one passes an empty string,
    // for which clickstore opens nothing.
    const auto eq = link.find('=');
    if (gameConfigs* config = gameConfigs::mee.get())
      config->clickstorePHP(eq == std::string::npos ? std::string() : link.substr(eq + 1), "menuad");
    loadmenusomedelay();
  } else {
    engine::log::info("the menu ad has no link");
    engine::destroy(menuImg.get());
    setEnabled(false);
    askForMenuAfterDelay();
    engine::platform::WebAnalytics::logEvent("NewAd", "MenuAdNotfound");
  }
}
