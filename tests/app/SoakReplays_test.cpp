// Games in which a long soak saw the board break, played back swap for swap with every invariant holding.
// They were recorded before special pieces formed (and levels 2 and 16 had a colour fewer), so the same start
// and swaps now play another game: the swaps go in as soon as the board is ready and no score is compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "app/Autoplay.h"

namespace {

struct SoakReplay {
  const char* file;
  const char* seen;  // what the soak saw
};

const SoakReplay kReplays[] = {
    {"match3-replay-2-777004357.txt", "a cascade of 43 s taken for a refill that stalls"},
    {"match3-replay-16-777018677.txt", "a cascade of 31 s taken for a refill that stalls"},
    {"match3-replay-29-777031678.txt", "a board settled while a shuffle's last visuals flew back"},
    {"match3-replay-1004-779015407.txt", "a board settled while a shuffle's last visuals flew back"},
};

void PrintTo(const SoakReplay& r, std::ostream* os) { *os << r.file; }

std::filesystem::path fixture(const char* name) {
  // Beside this file. The build compiles it by its full path, unless a compiler cache made the path
  // relative to the build folder: then it is found from the folder the test runs in or one above it.
  const std::filesystem::path beside = std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
  if (beside.is_absolute()) return beside;
  for (auto at = std::filesystem::current_path(); !at.empty(); at = at.parent_path()) {
    if (std::filesystem::exists(at / beside)) return at / beside;
    if (at == at.parent_path()) break;
  }
  return beside;
}

class SoakReplays : public ::testing::TestWithParam<SoakReplay> {};

}  // namespace

TEST_P(SoakReplays, TheGamePlaysToItsLastSwapWithEveryInvariantHolding) {
  std::string error;
  const auto script = app::Replay::load(fixture(GetParam().file), error);
  ASSERT_TRUE(script) << error;
  ASSERT_FALSE(script->note.empty()) << "a replay written at a fault";
  const app::GameResult r = app::Autoplay::playGame(script->level, script->seed, script->bot, script->moves, 30,
                                                    &*script, {}, app::ReplayPace::SwapsOnly);
  EXPECT_FALSE(r.fault) << GetParam().seen << "; move " << r.faultMove << ": " << r.fault.value_or("");
  EXPECT_GT(r.swaps, 0);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakReplays, ::testing::ValuesIn(kReplays),
                         [](const ::testing::TestParamInfo<SoakReplay>& info) {
                           std::string name = info.param.file;
                           name = name.substr(std::string("match3-replay-").size());
                           name = name.substr(0, name.find('-'));
                           return "Level" + name;
                         });
