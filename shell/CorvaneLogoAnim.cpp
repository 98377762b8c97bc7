/*
 * Runs the logo scene in two steps: start() plays the jingle and slides the shadow in, then
 * MoonWalkEnded() drops the box and schedules the scene change. Unset references are skipped, so
 * the loading screen is still asked for when the box or the animator is absent.
 */
#include "shell/CorvaneLogoAnim.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/SETTINGUTILS.h"

CorvaneLogoAnim::CorvaneLogoAnim() {
  // invoke() below finds its target by this string, so the two spellings must match.
  expose("MoonWalkEnded", &CorvaneLogoAnim::MoonWalkEnded);
  expose("showGameConfig", &CorvaneLogoAnim::showGameConfig);
}

void CorvaneLogoAnim::start() {
  // Refreshes the saved switch before it is read on the next line.
  SETTINGUTILS::GetSaved_MusicStatus();
  ismutemusic = !SETTINGUTILS::music;
  if (!ismutemusic) {
    auto* source = gameObject()->getComponent<engine::AudioSource>();
    if (!source) source = gameObject()->addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = Logo_sd;
    source->play();
  }
  // Hidden until MoonWalkEnded() brings it back.
  if (engine::GameObject* box = CorvaneBox.get()) box->setActive(false);
  if (!anim) anim = gameObject()->getComponent<engine::Animator>();
  if (engine::GameObject* shadow = Shadow.get())
    engine::TweenEngine::moveX(shadow, kShadowX, 7).setDelay(0.65f).setEase(engine::Ease::OutExpo);
}

void CorvaneLogoAnim::MoonWalkEnded() {
  if (engine::Animator* a = anim.get()) a->setInteger("BrambleCount", 0);
  if (engine::GameObject* box = CorvaneBox.get()) {
    box->setActive(true);
    engine::TweenEngine::moveY(box, kBoxY, 0.5f).setEase(engine::Ease::OutBounce);
  }
  invoke("showGameConfig", 1);
}

void CorvaneLogoAnim::showGameConfig() { engine::SceneManager::loadSceneAsync("Loading"); }
