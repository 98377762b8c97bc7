#include "effects/ShuffleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

ShuffleAnimation* ShuffleAnimation::Instance() {
  if (instance_) return instance_.get();
  if (auto* found = engine::GameObject::findObjectOfType<ShuffleAnimation>(true)) {
    instance_ = found;
    return found;
  }
  instance_ = engine::GameObject::create("ShuffleAnimation")->addComponent<ShuffleAnimation>();
  return instance_.get();
}

void ShuffleAnimation::awake() {
  instance_ = this;
  Reset(false);
}

void ShuffleAnimation::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void ShuffleAnimation::Reset() {
  engine::TweenEngine::stop(gameObject(), engine::TweenKind::Scale);
  transform()->setLocalScale({0, 0, 0});
}

void ShuffleAnimation::Reset(bool) {
  defaultScale = transform()->localScale();
  Reset();
}

void ShuffleAnimation::hideShuffleObject() { gameObject()->setActive(false); }

void ShuffleAnimation::resetStatics() { instance_ = nullptr; }
