// The CI soak: every built-in level (the map's levels and the daily levels from 1001, as many as the built-in
// document counts) played by both bots under the
// sanitizers, every invariant checked. A fault names level, seed and move and leaves a replay file in the
// test's folder (kept, so it can be played back with match3 --replay).
#include <gtest/gtest.h>

#include <sstream>

#include "app/Autoplay.h"
#include "support/BuiltInLevels.h"
#include "support/Harness.h"

namespace {

class Soak : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(Soak, BothBotsPlayTheLevelWithEveryInvariantHolding) {
  const std::filesystem::path dir = harness::makeTempFolder("match3-soak");
  for (app::BotKind bot : {app::BotKind::Random, app::BotKind::Greedy}) {
    app::AutoplaySettings s;
    s.bot = bot;
    s.levels = {GetParam()};
    s.games = 4;
    s.moves = 20;
    s.seed = bot == app::BotKind::Random ? 1 : 2;
    s.replayFolder = dir;
    std::ostringstream out, err;
    EXPECT_EQ(app::Autoplay::run(s, out, err), 0) << err.str() << out.str();
  }
  std::error_code ec;
  if (!HasFailure()) std::filesystem::remove_all(dir, ec);
}

// The same levels with every strip booster held and the bot spending them now and then through the strip
// and a piece tap: boosters acting on every kind of board the levels make, every invariant still holding.
class SoakWithBoosters : public ::testing::TestWithParam<int> {};

TEST_P(SoakWithBoosters, TheBotUsesBoostersAndEveryInvariantHolds) {
  const std::filesystem::path dir = harness::makeTempFolder("match3-soak-boosters");
  app::AutoplaySettings s;
  s.levels = {GetParam()};
  s.games = 2;
  s.moves = 20;
  s.seed = 3;
  s.boosters = true;
  s.replayFolder = dir;
  std::ostringstream out, err;
  EXPECT_EQ(app::Autoplay::run(s, out, err), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("boosters used: "), std::string::npos) << out.str();
  std::error_code ec;
  if (!HasFailure()) std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, SoakWithBoosters, ::testing::ValuesIn(harness::builtInLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, Soak, ::testing::ValuesIn(harness::builtInLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
