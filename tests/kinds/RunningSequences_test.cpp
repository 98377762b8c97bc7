// The count of colour-bomb sequences that holds the board's settle.
#include <gtest/gtest.h>

#include <utility>

#include "kinds/SpecialRules.h"

using specials::RunningSequences;

TEST(RunningSequences, OverlappingSequencesHoldUntilTheLastEnds) {
  RunningSequences running;
  auto first = running.begin();
  auto second = running.begin();
  EXPECT_TRUE(running);
  first.release();
  EXPECT_TRUE(running) << "the second sequence still runs";
  // The same ticket is released a second time on purpose: the count went from 2 to 1 and has to
  // stay there, or the second sequence would lose its hold.
  first.release();
  EXPECT_EQ(running.count(), 1) << "a ticket lowers the count once";
  second.release();
  EXPECT_FALSE(running);
}

TEST(RunningSequences, ALevelStartFreesTheBoardAndOldTicketsChangeNothing) {
  RunningSequences running;
  auto cutShort = running.begin();
  running.levelStarts();
  EXPECT_FALSE(running) << "a sequence of the level before cannot hold this one";
  auto fresh = running.begin();
  // The count is 1 through `fresh` alone. Were the ticket from before levelStarts still to lower
  // it, the board would settle in mid-sequence.
  cutShort.release();
  EXPECT_TRUE(running) << "the old ticket does not lower the new level's count";
  fresh.release();
  EXPECT_FALSE(running);
}

TEST(RunningSequences, ATicketEndingWithItsRoutineLowersTheCount) {
  RunningSequences running;
  {
    auto t = running.begin();
    // Two ticket objects leave this block but they stand for one sequence. The moved-from ticket
    // must not lower the count again.
    RunningSequences::Ticket moved = std::move(t);
    EXPECT_EQ(running.count(), 1);
  }
  EXPECT_FALSE(running);
  running = true;
  EXPECT_TRUE(running);
  running = false;
  EXPECT_FALSE(running);
}
