/*
 * Tests the command line at two levels: the parser alone, and the program's entry with its exit
 * code and printed text. Parser tests pass the words after the program name and get back either a
 * filled result or an empty one with a reason in the error string. Entry tests go through a helper
 * that adds the program name and captures both output streams. Stream buffers and log settings
 * belong to the whole process, so the code that changes them sets them again before later tests
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "support/Harness.h"

namespace {

struct Ran {
  int code;
  std::string out, err;
};

// The executable's entry, as main() calls it, with what it prints.
Ran runMain(std::vector<std::string> args) {
  args.insert(args.begin(), "match3");
  std::vector<char*> argv;
  // The pointers aim into the strings held by args, so the program name has to be inserted first:
  // an insert afterwards could move the strings and leave these pointers dangling.
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  const int code = app::runMain(static_cast<int>(argv.size()), argv.data());
  // The old buffers go back before out and err are destroyed at the return; otherwise std::cout
  // and std::cerr would keep writing into dead objects.
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {code, out.str(), err.str()};
}

}  // namespace

TEST(Options, ParsesTheCommandLine) {
  std::string error;
  auto o = app::parseOptions({"--headless", "--seconds", "2.5", "--data", "/tmp/x", "--seed", "42"}, error);
  // An assert, not an expect, because the lines below dereference the result and must not run when
  // it is empty.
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
  // Each row pairs arguments with a fragment the error must contain. The rows cover a missing
  // value, trailing text (2x has a valid start), inf and nan, which standard number parsing can
  // accept, a count too big for a 32-bit int (99999999999), and options that need or exclude one
  // another.
  for (const Case& c : std::vector<Case>{{{"--seconds"}, "needs a value"},
                                         {{"--seconds", "soon"}, "number of seconds"},
                                         {{"--seconds", "-1"}, "number of seconds"},
                                         {{"--seed", "1.5"}, "whole number"},
                                         {{"--seed", "-3"}, "--seed needs a whole number, not \"-3\""},
                                         {{"--level", "x"}, "--level needs a level number, not \"x\""},
                                         {{"--level", "0"}, "level number"},
                                         {{"--level", "2.5"}, "level number"},
                                         {{"--games", "-1"}, "--games needs a whole number above 0, not \"-1\""},
                                         {{"--moves", "99999999999"}, "--moves needs a whole number above 0"},
                                         {{"--seconds", "2x"}, "number of seconds"},
                                         {{"--seconds", "inf"}, "number of seconds"},
                                         {{"--seconds=nan"}, "number of seconds"},
                                         {{"--headless", "--level"}, "--level needs a value"},
                                         {{"--bot", "clever"}, "--bot needs random or greedy, not \"clever\""},
                                         {{"--levels", "5-3"}, "--levels needs A-B or A"},
                                         {{"--headless", "stray"}, "unknown option stray"},
                                         {{"--from-start"}, "goes with --autoplay"},
                                         {{"--autoplay", "--older"}, "goes with --from-start"},
                                         {{"--boosters"}, "goes with --autoplay"},
                                         {{"--autoplay", "--from-start", "--boosters"}, "not --from-start"},
                                         {{"--explore"}, "goes with --autoplay"},
                                         {{"--autoplay", "--explore", "--from-start"}, "not --from-start"},
                                         {{"--bogus"}, "unknown option"}}) {
    // Declared inside the loop so that a message left by one row cannot satisfy the next.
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
  // Only the flag is checked: it tells a bot named on the command line from one left to the
  // default.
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

TEST(Options, TypedValuesAreReadInEitherForm) {
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed type
  // or a double would not give it back exactly. Zero seconds is accepted, while the table above
  // refuses -1.
  auto o = app::parseOptions({"--level=7", "--seconds", "0", "--seed=18446744073709551615"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->level, 7);
  // A level without a scene selects InGame; the next parse shows that a named scene wins over
  // that, and the empty command line gives GameConfig.
  EXPECT_EQ(o->scene, "InGame");
  EXPECT_DOUBLE_EQ(*o->seconds, 0);
  EXPECT_EQ(*o->seed, 18446744073709551615u);
  o = app::parseOptions({"--level", "2", "--scene", "Sprites"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->scene, "Sprites");
  o = app::parseOptions({}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->level || o->seconds || o->seed || o->headless);
  EXPECT_EQ(o->scene, "GameConfig");
}

// A bad command line ends the program before anything starts, with one line saying what was wrong.
TEST(Options, ABadValueEndsTheRunWithOneLineAndCodeTwo) {
  // The last word of each list is what the message must name: x for a bad level, the option itself
  // for --seconds with no value, --older for the pair.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--level", "x"}, {"--games", "-1"}, {"--seconds"}, {"--nonsense"}, {"--autoplay", "--older"}}) {
    const Ran r = runMain(args);
    EXPECT_EQ(r.code, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    // Must stop the test here: on empty text, find returns npos and size() - 1 wraps round to the
    // same value, so the one-line check below would pass.
    ASSERT_FALSE(r.err.empty()) << args[0];
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(r.err.rfind("match3: ", 0), 0u) << r.err;
    // The first newline being the last character means exactly one line, properly ended.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(args.back()), std::string::npos) << r.err;
  }
}

TEST(Options, HelpListsEveryOptionWithItsValue) {
  const Ran r = runMain({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, app::usage());
  for (const char* shown : {"--headless", "--seconds S", "--screenshot FILE", "--at S", "--level N", "--scene NAME",
                            "--data DIR", "--seed S", "--replay FILE", "--autoplay", "--bot B", "--levels A-B",
                            "--games N", "--moves N", "--from-start", "--older", "--boosters", "--keep-going",
                            "-h, --help"})
    EXPECT_NE(r.out.find(shown), std::string::npos) << shown << " in\n" << r.out;
  EXPECT_EQ(runMain({"-h"}).out, r.out);
}

// The README shows the help text as the program prints it, so the two cannot drift apart.
TEST(Options, TheReadmeShowsTheHelpText) {
  namespace fs = std::filesystem;
  // The build folder links the source tree's resources; the README sits beside them.
  const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  // The running binary's link, two folders up, gives the build folder. Its resources entry must be
  // a symlink, since read_symlink throws on a plain folder; a target of /src/resources leads to
  // /src/README.md.
  const fs::path readme = fs::read_symlink(build / "resources").parent_path() / "README.md";
  std::ifstream in(readme);
  ASSERT_TRUE(in) << readme;
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(app::usage()), std::string::npos) << "the README's option text differs from:\n" << app::usage();
}

// With or without --verbose, game.log takes the debug lines (the board's traces), which stderr shows only
// with it.
TEST(Options, VerboseIsReadAndGameLogKeepsTheDebugLines) {
  std::string error;
  auto o = app::parseOptions({"--autoplay", "--verbose", "--games", "2"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->verbose);
  o = app::parseOptions({"--autoplay", "--games", "2"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->verbose);

  const std::filesystem::path dir = harness::makeTempFolder("match3-verbose");
  const engine::log::Level was = engine::log::level();
  engine::log::setFile(dir);
  app::setLogLevels(false, true);
  engine::log::debug("--------- specialFive 33333333");
  engine::log::setFile({});
  // Settings are put back before the checks, so a failed one cannot leave them changed for later
  // tests. The general level returns to its saved value, the stderr level to a fixed Warning.
  engine::log::setLevel(was);
  engine::log::setStderrLevel(engine::log::Level::Warning);
  std::ifstream in(dir / "game.log");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("[debug] --------- specialFive 33333333"), std::string::npos) << all;
  // With an error code, a failed clean-up does not throw and so does not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(Options, TheExplorerTakesItsSecondsSeedDataAndTheOlderScreens) {
  std::string error;
  // Here --older is accepted without --from-start because --explore is present; --autoplay --older
  // alone is refused in the table above.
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
