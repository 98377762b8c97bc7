// Autoplay plays through a level's help as a player does, pressing its buttons, before it plays the level.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "level_map/TargetBoard.h"
#include "tutorial/ButtonsHandler.h"
#include "tutorial/HelpManager.h"
#include "tutorial/NewUserHelp.h"

namespace {

TEST(HelpAutoplay, TheStepsOfLevelThreeArePressedThroughBeforePlay) {
  app::GameSession session(3, 1);
  ASSERT_TRUE(session.playing());
  EXPECT_EQ(NewUserHelp::CurrenthelpNumber, NewUserHelp::kNone) << "the step was shown and its OK pressed";
  EXPECT_FALSE(TargetBoard::IsHelpShowing);
  EXPECT_FALSE(session.gm()->transparentBg->activeSelf());
  EXPECT_FALSE(app::GameSession::helpShowing());
  EXPECT_FALSE(GameManager::gamePaused);
}

TEST(HelpAutoplay, TheHelpPopupOfTheFirstTimedLevelIsContinuedAndTheClockThenRuns) {
  app::GameSession session(5, 1);
  ASSERT_TRUE(session.playing());
  HelpManager* help = HelpManager::Instance();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->inUse());
  EXPECT_FALSE(GameManager::gamePaused);
  // The help held the level a while: the clock counts from its end, not from the level's start.
  EXPECT_GT(session.seconds(), 5.5);
  EXPECT_LT(session.goals()->timeKeeper, session.seconds() - 5);
  const float before = session.goals()->timeKeeper;
  for (int i = 0; i < 110; ++i) session.frame();
  EXPECT_GT(session.goals()->timeKeeper, before);
}

}  // namespace
