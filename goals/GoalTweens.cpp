#include "goals/GoalTweens.h"

#include "engine/tween/TweenEngine.h"
#include "shell/services/BGSoundManager.h"

namespace goals {

void tweenMusicVolume(float to, float time, float delay) {
  BGSoundManager* player = BGSoundManager::Instance();
  // The source exists before its volume is tweened.
  player->source();
  engine::TweenEngine::volume(player->gameObject(), to, time).setDelay(delay).setEase(kDefaultEase);
}

}  // namespace goals
