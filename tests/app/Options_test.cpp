#include <gtest/gtest.h>

#include "app/Options.h"

TEST(Options, ParsesTheCommandLine) {
  std::string error;
  auto o = app::parseOptions({"--headless", "--seconds", "2.5", "--data", "/tmp/x", "--seed", "42"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  EXPECT_EQ(*o->data, "/tmp/x");
  EXPECT_EQ(*o->seed, 42u);
  EXPECT_FALSE(o->help);
}

TEST(Options, RefusesBadInputWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{{{"--seconds"}, "needs a value"},
                                         {{"--seconds", "soon"}, "number of seconds"},
                                         {{"--seconds", "-1"}, "number of seconds"},
                                         {{"--seed", "1.5"}, "whole number"},
                                         {{"--from-start"}, "goes with --autoplay"},
                                         {{"--autoplay", "--older"}, "goes with --from-start"},
                                         {{"--boosters"}, "goes with --autoplay"},
                                         {{"--autoplay", "--from-start", "--boosters"}, "not --from-start"},
                                         {{"--explore"}, "goes with --autoplay"},
                                         {{"--autoplay", "--explore", "--from-start"}, "not --from-start"},
                                         {{"--bogus"}, "unknown option"}}) {
    std::string error;
    EXPECT_FALSE(app::parseOptions(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Options, FromStartGoesWithAutoplayAndPlaysGreedyUnlessTheBotIsNamed) {
  std::string error;
  auto o = app::parseOptions({"--autoplay", "--from-start", "--games", "3"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->fromStart);
  EXPECT_EQ(o->games, 3);
  EXPECT_FALSE(o->botGiven);
  o = app::parseOptions({"--autoplay", "--from-start", "--bot", "random"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->botGiven);
  EXPECT_FALSE(o->olderScreens);
  o = app::parseOptions({"--autoplay", "--from-start", "--older"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->olderScreens);
}

TEST(Options, BoostersGoWithAutoplay) {
  std::string error;
  auto o = app::parseOptions({"--autoplay", "--boosters", "--games", "2"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->boosters);
  o = app::parseOptions({"--autoplay"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->boosters);
}

TEST(Options, TheExplorerTakesItsSecondsSeedDataAndTheOlderScreens) {
  std::string error;
  auto o = app::parseOptions({"--autoplay", "--explore", "--seconds", "30", "--seed", "7", "--older", "--keep-going"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->explore);
  EXPECT_TRUE(o->olderScreens);
  EXPECT_TRUE(o->keepGoing);
  EXPECT_DOUBLE_EQ(*o->seconds, 30);
  // The older screens without a bot: the game itself starts on them.
  o = app::parseOptions({"--headless", "--older"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->olderScreens);
}
