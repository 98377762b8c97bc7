#pragma once
// Command-line options of the match3 executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<double> seconds;   // run this many simulated seconds, then exit 0
  std::optional<std::string> data; // data folder
  std::optional<uint64_t> seed;
  std::string scene = "GameConfig";  // the first scene: it hands over to the logo splash
  std::optional<std::string> screenshot;  // draw off-screen and write this PNG
  double at = 1;                          // simulated seconds before the screenshot
  std::optional<int> level;               // open this level's board directly (scene "InGame")
  // Autoplay: a bot plays the levels headless (see app/Autoplay.h).
  bool autoplay = false;
  std::string bot = "random";             // random | greedy
  bool botGiven = false;                  // --bot was given (--from-start plays greedy otherwise)
  bool fromStart = false;                 // --from-start: autoplay from the start-up scene through the map
  bool olderScreens = false;              // --older: the run's screens are the older generation's
  std::vector<int> levels{1};             // --levels A-B
  int games = 1;                          // per level
  int moves = 20;                         // swaps a game
  bool keepGoing = false;                 // --keep-going: a broken invariant does not end the run
  bool boosters = false;                  // --boosters: the bot holds boosters and uses them now and then
  std::optional<std::string> replay;      // play a replay file back
  bool verbose = false;                   // --verbose: the debug lines (the board's traces) on stderr too
  // The explorer (app/Explore.h): --autoplay --explore, with --seconds, --seed, --data, --keep-going, --older.
  bool explore = false;
};

// The log's levels for a run: game.log takes every line down to debug; stderr shows them with --verbose,
// and otherwise warnings and worse (errors only in autoplay, whose summary they would bury).
void setLogLevels(bool verbose, bool autoplay);

// Parses argv; on a bad option returns nullopt and writes the reason to `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
int runMain(int argc, char** argv);
// --autoplay and --replay FILE.
int runAutoplay(const Options& options);

// The scene plays a level (TeskLevelParserXML::currentLevel) and has none without --level.
bool sceneNeedsLevel(const std::string& scene);

enum class RunMode { Headless, Window, Screenshot };
// A screenshot when one is asked for, else headless when asked or when there is no display, else the window.
RunMode chooseMode(const Options& options, bool displayAvailable);

}  // namespace app
