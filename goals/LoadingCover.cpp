#include "goals/LoadingCover.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/PopUpSoundAnim.h"
#include "board/ScreenCalls.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
// The cover's opening and closing each take this long after their delay.
constexpr float kOpenTime = 0.5f;
// The emblem shows at this scale and shrinks or grows in this time.
constexpr float kEmblemScale = 0.7f;
constexpr float kEmblemTime = 0.1f;
// Sounds of the page animation: the slide when the level opens, the popup when it is left.
constexpr int kSlideSound = 0;
constexpr int kPopupSound = 1;

void setCoverSize(engine::Image* cover, float size) {
  if (!cover) return;
  if (auto* rect = cover->gameObject()->getComponent<engine::UIRect>()) rect->sizeDelta = {size, size};
}

// While the level opens touches reach the level under the loading screen; once leaving has begun they stop
// there, so a result page's buttons cannot be pressed twice.
void blockTouches(const engine::Ref<GameObject>& panel, bool block) {
  if (GameObject* g = panel.get())
    if (auto* group = g->getComponent<engine::CanvasGroup>()) group->blocksRaycasts = block;
}
}  // namespace

void LoadingCover::ShowLoading() {
  if (engine::Image* cover = LoadingBG.get()) cover->setEnabled(true);
  wc_->invoke("playBG", 1.5f);
  if (PopUpSoundAnim* sounds = PopUpSoundAnim::Instance())
    wc_->startRoutine(sounds->playPageAnimSound(0.35f, kSlideSound));
  if (ScreenCalls::showLoadingHelp) ScreenCalls::showLoadingHelp();
  openCover(WinningConditions::delayTimeToStart);
}

void LoadingCover::openCover(float delay) {
  blockTouches(LoadingPanel, false);
  setCoverSize(LoadingBG.get(), kCoverSize);
  TweenEngine::stop(coverTween_);
  coverTween_ = TweenEngine::value(wc_->gameObject(), kCoverSize, 0.0f, kOpenTime)
                   .setDelay(delay)
                   .setEase(engine::Ease::Linear)
                   .setOnUpdate("FillAmountValue")
                   .id();
  if (GameObject* emblem = loadingImage.get()) {
    TweenEngine::stop(emblem);
    emblem->transform()->setLocalScale({kEmblemScale, kEmblemScale, kEmblemScale});
    TweenEngine::scale(emblem, {0, 0, 0}, kEmblemTime)
        .setDelay(delay + 0.2f)
        .setEase(engine::Ease::Linear)
        .setAxes(true, true, false);
  }
}

void LoadingCover::FillAmountValue(float currentVal) {
  engine::Image* cover = LoadingBG.get();
  setCoverSize(cover, currentVal);
  if (currentVal > 0) return;
  // Opened: nothing of the loading screen may stay over the goal hint or the HUD.
  if (cover) cover->setEnabled(false);
  setActive(LoadingBar, true);
  setActive(LoadingPanel, false);
}

void LoadingCover::playBG() {
  AudioClipManager::Instance()->Play(InGameSounds::BG);
}

void LoadingCover::ShowLoadingBG(float waitTime, const std::string& sceneName) {
  setActive(LoadingPanel, true);
  blockTouches(LoadingPanel, true);
  if (engine::Image* cover = LoadingBG.get()) {
    cover->setEnabled(true);
    cover->fillClockwise = true;
  }
  // Asked twice, the level is still left once.
  wc_->stopRoutine("loadNextScene");
  wc_->startRoutine(loadNextScene(waitTime, sceneName), "loadNextScene");
  if (PopUpSoundAnim* sounds = PopUpSoundAnim::Instance())
    wc_->startRoutine(sounds->playPageAnimSound(0.25f, kPopupSound));
  if (ScreenCalls::showLoadingTitle) ScreenCalls::showLoadingTitle();
  TweenEngine::stop(coverTween_);
  coverTween_ = TweenEngine::value(wc_->gameObject(), 0.1f, kCoverSize, waitTime)
                   .setEase(engine::Ease::Linear)
                   .setOnUpdate("FillAmountValue")
                   .id();
  if (GameObject* emblem = loadingImage.get()) {
    TweenEngine::stop(emblem);
    TweenEngine::scale(emblem, {kEmblemScale, kEmblemScale, kEmblemScale}, kEmblemTime)
        .setDelay(0.3f)
        .setEase(engine::Ease::Linear)
        .setAxes(true, true, false);
  }
}

engine::Routine LoadingCover::loadNextScene(float waitTime, std::string sceneName) {
  co_await engine::wait(waitTime);
  // A scene the game lacks would leave the player under the cover for good: open it again over the level.
  if (!engine::Engine::current().hasScene(sceneName)) {
    engine::log::warning("no scene \"" + sceneName + "\" to go to: staying on the level");
    openCover(0);
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::loadSceneAsync(sceneName);
  if (ScreenCalls::followLoad) ScreenCalls::followLoad(std::move(load));
}
