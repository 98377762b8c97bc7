// The level's girl as the level scene makes her: she is the level's character, a swap that makes nothing
// shows her wrong-move clip, and the clip's end brings her back to an idle loop.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "effects/GirlAnimController.h"
#include "engine/anim/Animator.h"

namespace {

TEST(LevelGirl, AReturnedSwapShowsHerWrongMoveClipAndItsEndSendsHerBackToIdle) {
  kit::BoardRun run(1);
  ASSERT_TRUE(WinningConditions::obj->isGirlCharacter) << "the level scene's character is the girl";
  // Shown on the levels whose goals leave her room in the heads-up display.
  ASSERT_NE(WinningConditions::obj->InGameChar.get(), nullptr);
  WinningConditions::obj->InGameChar->setActive(true);
  run.h().frames(1);
  GirlAnimController* girl = GirlAnimController::Instance();
  ASSERT_NE(girl, nullptr);
  auto* clips = girl->gameObject()->getComponent<engine::Animator>();
  ASSERT_NE(clips, nullptr);
  run.gm().startRoutine(run.gm().revertMove(0, 0, 1, 0));
  run.h().advance(0.1);
  EXPECT_EQ(girl->currentState, GirlStates::WrongMove);
  EXPECT_EQ(clips->currentStateName(), "WrongMove");
  run.h().advance(1.3);
  EXPECT_TRUE(girl->currentState == GirlStates::IdleNorm || girl->currentState == GirlStates::IdleTwo)
      << "the clip's end picked an idle loop";
  EXPECT_TRUE(clips->currentStateName() == "IdleNorm" || clips->currentStateName() == "IdleTwo")
      << clips->currentStateName();
}

}  // namespace
