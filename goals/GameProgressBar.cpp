#include "goals/GameProgressBar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "shell/AudioClipManager.h"

using engine::GameObject;
using engine::TweenEngine;

GameProgressBar* GameProgressBar::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<GameProgressBar>();
  return instance_.get();
}

void GameProgressBar::start() {
  if (engine::Image* fill = ProgressBarImage.get()) fill->fillAmount = 0;
}

void GameProgressBar::onDestroy() {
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
    TweenEngine::scale(effect, {2, 2, 2}, 0.5f);
    TweenEngine::rotateLocal(effect, {0, 0, 720}, 1);
    TweenEngine::scale(effect, {1, 1, 1}, 0.5f).setDelay(0.5f);
  }
  AudioClipManager::Instance()->Play(InGameSounds::GamePlayStar);
}
