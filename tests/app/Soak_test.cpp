// The short soak under the sanitizers: a spread of the built-in levels (the map's levels and the daily levels
// from 1001, as many as the built-in document counts) played by both bots, every invariant checked, so memory
// faults on every kind of board show up here. Every level gets its games on the release build in CI
// (scripts/soak, from .ci/run), where they are cheap. A fault names level, seed and move and leaves a replay
// file in the test's folder (kept, so it can be played back with match3 --replay).
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/Autoplay.h"
#include "support/BuiltInLevels.h"
#include "support/Harness.h"

namespace {

class Soak : public ::testing::TestWithParam<int> {};

// Every twelfth built-in level from the first, the daily levels among them.
std::vector<int> sampleOfLevels() {
  std::vector<int> sample;
  const std::vector<int> all = harness::builtInLevels();
  for (size_t i = 0; i < all.size(); i += 12) sample.push_back(all[i]);
  return sample;
}

}  // namespace

TEST_P(Soak, BothBotsPlayTheLevelWithEveryInvariantHolding) {
  const std::filesystem::path dir = harness::makeTempFolder("match3-soak");
  for (app::BotKind bot : {app::BotKind::Random, app::BotKind::Greedy}) {
    app::AutoplaySettings s;
    s.bot = bot;
    s.levels = {GetParam()};
    s.games = 2;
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
  s.games = 1;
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

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, SoakWithBoosters, ::testing::ValuesIn(sampleOfLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, Soak, ::testing::ValuesIn(sampleOfLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
