#include "shell/type3Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/tween/TweenEngine.h"

using engine::TweenEngine;

type3Script::type3Script() {
  expose("scaleOut", &type3Script::scaleOut);
  expose("scaleIn", &type3Script::scaleIn);
  expose("moveTo1", &type3Script::moveTo1);
  expose("moveTo2", &type3Script::moveTo2);
  expose("moveTo3", &type3Script::moveTo3);
  expose("moveTo4", &type3Script::moveTo4);
}

void type3Script::track() {
  const engine::Vector3 at = transform()->position();
  posX = at.x;
  posY = at.y - 0.9f;
}

void type3Script::start() {
  track();
  engine::log::info("pos::" + engine::shortNumber(posX) + "::" + engine::shortNumber(posY));
  scaleOut();
  sparkMoveSpeed = 1;
  moveTo1();
}

void type3Script::scaleOut() {
  if (engine::GameObject* icon = MGIcon.get())
    TweenEngine::scale(icon, {0.7f, 0.7f, 1}, 0.5f).setEase(engine::Ease::Linear).setAxes(true, true, false);
  invoke("scaleIn", 0.5f);
}

void type3Script::scaleIn() {
  if (engine::GameObject* icon = MGIcon.get())
    TweenEngine::scale(icon, {1, 1, 1}, 0.5f).setEase(engine::Ease::Linear).setAxes(true, true, false);
  invoke("scaleOut", 0.5f);
}

void type3Script::step(bool xAxis, float one, float two, float time, const char* next) {
  auto move = [&](engine::GameObject* spark, float to) {
    if (!spark) return;
    // A leg starts as the one before ends: it must not cut that one short.
    (xAxis ? TweenEngine::moveX(spark, to, time) : TweenEngine::moveY(spark, to, time))
        .setEase(engine::Ease::Linear)
        .setOverwrite(false);
  };
  move(type3Spark1.get(), one);
  move(type3Spark2.get(), two);
  invoke(next, time);
}

// Each leg aims at where the icon is now: the sparks move in world space, and the icon rides on pages that
// slide and on a camera that scrolls.
void type3Script::moveTo1() {
  track();
  step(true, posX - 1.18f, posX + 1.13f, sparkMoveSpeed, "moveTo2");
}
void type3Script::moveTo2() {
  track();
  step(false, posY + 0.48f, posY + 0.48f, sparkMoveSpeed * 0.5f, "moveTo3");
}
void type3Script::moveTo3() {
  track();
  step(true, posX + 1.13f, posX - 1.18f, sparkMoveSpeed, "moveTo4");
}
void type3Script::moveTo4() {
  track();
  step(false, posY + 1.25f, posY + 1.25f, sparkMoveSpeed * 0.5f, "moveTo1");
}
