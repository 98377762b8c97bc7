/*
 * Starts loading the target scene as soon as the screen opens, then copies the operation's
 * progress to the bar and the percent text each frame. Tips run beside it on a timer that re-arms
 * itself.
 */
#include "shell/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "shell/services/FadeImage.h"
#include "shell/ProgressBar.h"

Loading::Loading() { expose("Randomtext", &Loading::Randomtext); }

void Loading::start() {
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
  Randomtext();
  if (engine::GameObject* bar = LoadingBar.get()) bar->transform()->setLocalScale(progressBarLocalScale);
  // The target is copied first, because LoadScene goes back to its default two lines below.
  loading = LoadScene;
  AsyncOperationObj = engine::SceneManager::loadSceneAsync(loading, minimumSeconds);
  LoadScene = kDefaultScene;
}

// A tip at random (the same one may come twice), and the next one in 3.2 s for as long as the scene lives.
void Loading::Randomtext() {
  if (!Loadtext.empty())
    if (engine::TextMesh* t = Loadingtxt.get())
      t->text = Loadtext[static_cast<size_t>(engine::Random::range(0, static_cast<int>(Loadtext.size())))];
  invoke("Randomtext", kTipSeconds);
}

void Loading::update() {
  if (!AsyncOperationObj) return;
  const float shown = ProgressBar::shownFraction(AsyncOperationObj->progress);
  if (engine::GameObject* bar = LoadingBar.get()) {
    // Only the width follows progress: a shown fraction of 0.4 gives x = 0.4, with y and z kept.
    engine::Vector3 scale = progressBarLocalScale;
    scale.x = shown;
    bar->transform()->setLocalScale(scale);
  }
  if (engine::TextMesh* t = ProgressStatus.get()) t->text = ProgressBar::percentText(shown);
}
