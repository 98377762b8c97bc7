/*
 * Turns a score raise into the bar's fill and, once per star, into an effect, a sound and a glow.
 * Control passes from scoreRaised to ShowStar, which makes the effect object and starts the
 * routine that shows the glow; update spins the glow for as long as that routine leaves
 * starRotateOn set. The flags of the stars still to come live in GameManager and are cleared here.
 */
#include "goals/GameProgressBar.h"

#include <algorithm>

#include "board/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "shell/services/AudioClipManager.h"

using engine::GameObject;
using engine::TweenEngine;

GameProgressBar* GameProgressBar::Instance() {
  // A new level scene brings a new bar: look again once the stored one is gone.
  if (!instance_) instance_ = GameObject::findObjectOfType<GameProgressBar>();
  return instance_.get();
}

void GameProgressBar::awake() { instance_ = this; }

void GameProgressBar::start() {
  if (engine::Image* fill = ProgressBarImage.get()) fill->fillAmount = 0;
}

void GameProgressBar::update() {
  if (!starRotateOn) return;
  if (GameObject* glow = StarBG.get()) {
    engine::Vector3 e = glow->transform()->localEulerAngles();
    // The step is per frame, not per second: at a Speed of 5 a full turn takes 72 frames.
    e.z += Speed;
    glow->transform()->setLocalEulerAngles(e);
  }
}

float GameProgressBar::fillFor(float score, int starScore) {
  // A level without a star score shows an empty bar and lights no star.
  if (starScore <= 0) return 0;
  // A score of 500 against 2000 fills 0.25; one of 2500 stays at 1.
  return std::clamp(score / static_cast<float>(starScore), 0.0f, 1.0f);
}

void GameProgressBar::scoreRaised(float score, int starScore) {
  const float fraction = fillFor(score, starScore);
  if (engine::Image* fill = ProgressBarImage.get()) fill->fillAmount = fraction;
  // A flag is true while its star is still to come, so clearing it keeps later raises from
  // lighting the star again. One big raise can light several stars in the same pass.
  bool* stillToCome[] = {&GameManager::starOne, &GameManager::starTwo, &GameManager::starThree};
  for (int i = 0; i < 3; ++i)
    if (fraction >= GameManager::kStarFractions[static_cast<size_t>(i)] && *stillToCome[i]) {
      ShowStar(i);
      *stillToCome[i] = false;
    }
}

void GameProgressBar::onDestroy() {
  // A newer bar may have registered itself already; its entry must survive the end of this one.
  if (instance_.get() == this) instance_ = nullptr;
}

void GameProgressBar::ShowStar(int index) {
  if (index < 0 || index >= static_cast<int>(Stars.size())) return;
  StarCount = index + 1;
  const size_t i = static_cast<size_t>(index);
  GameObject* slot = Stars[i].get();
  if (slot && !StarEffect.empty() && engine::Engine::current().hasTemplate(StarEffect)) {
    GameObject* effect = engine::instantiate(StarEffect, slot->transform()->position());
    starEffects[i] = effect;
    effect->transform()->setParent(transform()->parent());
    effect->transform()->setLocalScale({0, 0, 0});
    TweenEngine::scale(effect, {2, 2, 2}, 0.5f).setEase(engine::Ease::Linear);
    TweenEngine::rotateLocal(effect, {0, 0, 720}, 1).setEase(engine::Ease::Linear);
    // Growth to 2 fills the first half second and this shrink to 1 the next, while the effect
    // makes two turns. Without overwriting, both scale tweens can wait on the same object.
    TweenEngine::scale(effect, {1, 1, 1}, 0.5f).setDelay(0.5f).setEase(engine::Ease::Linear).setOverwrite(false);
  }
  startRoutine(ShowStarEffect(index, 1));
}

engine::Routine GameProgressBar::ShowStarEffect(int index, float waitTime) {
  GameObject* glow = StarBG.get();
  if (glow) {
    if (GameObject* effect = starEffects[static_cast<size_t>(index)].get())
      glow->transform()->setLocalPosition(effect->transform()->localPosition());
    glow->setActive(true);
  }
  starRotateOn = true;
  AudioClipManager::Instance()->Play(InGameSounds::GamePlayStar);
  co_await engine::wait(waitTime);
  starRotateOn = false;
  // Fetched again because the glow may have gone during the wait.
  if (GameObject* g = StarBG.get()) g->setActive(false);
}
