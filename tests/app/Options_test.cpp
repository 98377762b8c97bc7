#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "support/Harness.h"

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

// --verbose is taken out before the options are read; with or without it, game.log takes the debug lines
// (the board's traces), which stderr shows only with it.
TEST(Options, VerboseIsTakenOutAndGameLogKeepsTheDebugLines) {
  std::vector<std::string> args = {"--autoplay", "--verbose", "--games", "2"};
  EXPECT_TRUE(app::takeVerbose(args));
  EXPECT_EQ(args, (std::vector<std::string>{"--autoplay", "--games", "2"}));
  EXPECT_FALSE(app::takeVerbose(args));
  std::string error;
  EXPECT_TRUE(app::parseOptions(args, error)) << error;

  const std::filesystem::path dir = harness::makeTempFolder("match3-verbose");
  const engine::log::Level was = engine::log::level();
  engine::log::setFile(dir);
  app::setLogLevels(false, true);
  engine::log::debug("--------- specialFive 33333333");
  engine::log::setFile({});
  engine::log::setLevel(was);
  engine::log::setStderrLevel(engine::log::Level::Warning);
  std::ifstream in(dir / "game.log");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("[debug] --------- specialFive 33333333"), std::string::npos) << all;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
