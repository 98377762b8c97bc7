/*
 * Runs three separate effects: a turn on each update, a delayed background fade and a repeating
 * dot counter. The last two start once and are skipped when their object is not set.
 */
#include "shell/loadRotater.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"

loadRotater::loadRotater() { expose("loadingprogress", &loadRotater::loadingprogress); }

void loadRotater::start() {
  if (engine::TextMesh* t = loadingTxt.get()) {
    t->text = word + ".";
    invokeRepeating("loadingprogress", 1, 0.5f);
  }
  if (engine::GameObject* b = bg.get()) {
    if (auto* r = b->getComponent<engine::SpriteRenderer>()) {
      // The scene's own alpha is the fade's target, so it is read before being zeroed.
      const float alpha = r->color.a;
      r->color.a = 0;
      engine::TweenEngine::fade(b, alpha, 2).setDelay(1).setEase(engine::Ease::OutExpo);
    }
  }
}

void loadRotater::update() {
  engine::Vector3 e = transform()->localEulerAngles();
  // A fixed step per frame, so the speed follows the frame rate: 180 degrees a second at 60
  // frames.
  e.z -= 3;
  transform()->setLocalEulerAngles(e);
}

void loadRotater::loadingprogress() {
  engine::TextMesh* t = loadingTxt.get();
  if (!t) return;
  t->text += ".";
  // Three dots at most: the word and its dots start over.
  if (t->text.size() > word.size() + 3) t->text = word + ".";
}
