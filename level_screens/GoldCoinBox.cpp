/*
 * Runs the reward chest as a chain of timed steps: start sets the closed chest rocking,
 * ShowGoldBox swaps it for the open one and picks the coin picture, showCongratulation raises that
 * picture 0.3 s later, and ShowLevelCompletepage hands over to the page after 3 s more. The
 * delayed steps are reached by name through invoke, and coinimg carries the choice made at the tap
 * to the rise.
 */
#include "level_screens/GoldCoinBox.h"

#include "level_map/LController.h"

#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "level_screens/LcAnim.h"
#include "shell/services/RPlayer.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
constexpr float kRockSeconds = 0.5f;
constexpr float kRockDegrees = -20;
constexpr float kRockDepth = -1;
constexpr float kBobY = -0.33f;
constexpr float kBobSeconds = 1;
constexpr uint64_t kClipDelay = 1000;

void chestSound() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlaySource5Clip(GoldCoinBox::kChestClip, kClipDelay);
}
}  // namespace

// The names exposed here are the ones invoke uses below, so renaming a step means changing both
// strings.
GoldCoinBox::GoldCoinBox() {
  expose("ShowGoldBox", &GoldCoinBox::ShowGoldBox);
  expose("showCongratulation", &GoldCoinBox::showCongratulation);
  expose("ShowLevelCompletepage", &GoldCoinBox::ShowLevelCompletepage);
}

void GoldCoinBox::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void GoldCoinBox::start() {
  GameObject* closed = GbClose.get();
  if (!closed) return;
  // Rocks to and fro about its own rest, tilting and bobbing in depth, until it is tapped.
  engine::Vector3 tilt = closed->transform()->localEulerAngles();
  tilt.z = kRockDegrees;
  TweenEngine::rotateLocal(closed, tilt, kRockSeconds)
      .setEase(engine::Ease::Linear)
      .setLoop(engine::LoopType::PingPong)
      .from();
  // setOverwrite(false) lets the bob run beside the tilt, which is already running on the same
  // object.
  TweenEngine::moveLocalZ(closed, kRockDepth, kRockSeconds)
      .setEase(engine::Ease::Linear)
      .setLoop(engine::LoopType::PingPong)
      .setOverwrite(false)
      .from();
}

// With level - 999 as the challenge number, level 1004 is challenge 5 and shows 50, while level
// 1005 is challenge 6 and shows 100.
int GoldCoinBox::coinsShown(int levelNumber) { return LController::challengeNode(levelNumber) < 6 ? 50 : 100; }

void GoldCoinBox::ShowGoldBox() {
  // Must be chosen before the delayed showCongratulation reads coinimg.
  coinimg = coinsShown(TeskLevelParserXML::currentLevel) == 50 ? Coins50 : coins100;
  for (GameObject* hidden : {TapImg.get(), GbClose.get()})
    if (hidden) hidden->setActive(false);
  if (GameObject* open = GbOPen.get()) open->setActive(true);
  invoke("showCongratulation", kCongratulationDelay);
  if (GameObject* open = GbOPen.get())
    TweenEngine::moveLocalY(open, kBobY, kBobSeconds)
        .setEase(engine::Ease::Linear)
        .setLoop(engine::LoopType::PingPong)
        .from();
}

void GoldCoinBox::showCongratulation() {
  if (GameObject* coins = coinimg.get()) {
    coins->setActive(true);
    TweenEngine::scale(coins, {1, 1, 1}, 0.2f).setAxes(true, true, false);
    TweenEngine::moveLocalY(coins, kCoinRiseY, 0.5f);
  }
  // Stands outside the picture check, so the page still follows when there is no coin picture.
  invoke("ShowLevelCompletepage", kPageDelay);
  chestSound();
}

void GoldCoinBox::ShowLevelCompletepage() {
  if (GameObject* page = LevelCompletePage.get()) page->sendMessage("ShowLevelCompletepage");
  else if (LcAnim* page = LcAnim::Obj.get()) page->ShowLevelCompletepage();
}
