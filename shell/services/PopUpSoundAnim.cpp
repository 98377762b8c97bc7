/*
 * Waits and then plays one of two sounds, in a routine that callers can start on the shared
 * instance so that it outlasts their own routines.
 */
#include "shell/services/PopUpSoundAnim.h"

#include "engine/core/GameObject.h"
#include "shell/services/AudioClipManager.h"

PopUpSoundAnim* PopUpSoundAnim::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<PopUpSoundAnim>(true);
  return instance_.get();
}

void PopUpSoundAnim::awake() {
  if (!instance_) instance_ = this;
}

void PopUpSoundAnim::onDestroy() {
  // A second instance going away leaves the registered one in place.
  if (instance_.get() == this) instance_ = nullptr;
}

engine::Routine PopUpSoundAnim::playPageAnimSound(float waitTime, int index) {
  co_await engine::wait(waitTime);
  if (index == 0)
    AudioClipManager::Instance()->Play(InGameSounds::SlideOut);
  else if (index == 1)
    AudioClipManager::Instance()->Play(InGameSounds::Popup);
}
