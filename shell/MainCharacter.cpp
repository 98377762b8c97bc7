/*
 * Finds the character on first use, caches it, and forgets it once it is destroyed.
 */
#include "shell/MainCharacter.h"

#include "engine/core/GameObject.h"

MainCharacter* MainCharacter::Instance() {
  if (!_instance) _instance = engine::GameObject::findObjectOfType<MainCharacter>();
  return _instance.get();
}

void MainCharacter::onDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}
