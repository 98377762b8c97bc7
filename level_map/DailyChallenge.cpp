/*
 * Animates the daily-challenge button with endless tweens begun at start, and on a press opens the
 * challenge list, or the lives page when no lives are left. Both pages are reached through
 * TargetBoard, so without one a press does nothing.
 */
#include "level_map/DailyChallenge.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LoadLevel.h"
#include "level_map/TargetBoard.h"

using engine::TweenEngine;

namespace {
constexpr float kPulse = 1.1f;
constexpr float kPulseSeconds = 0.6f;
// Whole turns, so each restart of the loop lands on the same angle: -5 times 360 is -1800 degrees
// in 25 seconds, or 72 degrees a second.
constexpr float kRayTurns = -5;
constexpr float kRaySeconds = 25;
constexpr float kRayDelay = 0.4f;

// Swings between 1.1 and the scale the object has at the call, leaving z alone.
void pulse(engine::GameObject* g) {
  if (!g) return;
  TweenEngine::scale(g, {kPulse, kPulse, 1}, kPulseSeconds)
      .setAxes(true, true, false)
      .setEase(engine::Ease::Linear)
      .setLoop(engine::LoopType::PingPong)
      .from();
}
}  // namespace

void DailyChallenge::start() {
  pulse(gameObject());
  pulse(DaillyText.get());
  if (engine::GameObject* rays = Rays.get())
    TweenEngine::rotateLocal(rays, {0, 0, 360 * kRayTurns}, kRaySeconds)
        .setRelative()
        .setDelay(kRayDelay)
        .setEase(engine::Ease::Linear)
        .setLoop(engine::LoopType::Restart);
}

void DailyChallenge::onMouseDown() {
  if (LoadLevel::lives() <= 0) {
    if (TargetBoard* board = TargetBoard::obj.get()) board->OpenLivesPage();
    return;
  }
  if (TargetBoard* board = TargetBoard::obj.get()) board->ShowChallengeMode();
}
