/*
 * Turns the command line into an Options value and starts the run it asks for. runMain hands the
 * arguments to parseOptions, which fills a Table, lets the library convert and check each typed
 * value, copies the given ones over the defaults and then refuses combinations that do not go
 * together. A refusal is an empty result with its reason in `error`, which runMain prints before
 * it returns 2. Otherwise the log levels are set, and control goes to the help text, to
 * runAutoplay or to the mode chooseMode picks, whose result becomes the exit code.
 */
#include "app/Options.h"

#include <cxxopts.hpp>

#include <charconv>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "app/Autoplay.h"
#include "app/Explore.h"
#include "app/FromStart.h"
#include "app/Headless.h"
#include "app/Window.h"
#include "engine/core/Log.h"
#include "engine/window/SdlSession.h"

namespace app {
namespace {

// A value its text does not make: the message names the option and what it takes.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A typed option value that knows its option's name, what it takes and which of its type's values it allows,
// so a bad one is refused while the command line is read, with a message a player can act on.
template <class T>
class Checked final : public cxxopts::values::standard_value<T> {
 public:
  // An empty `allowed` accepts whatever the type can read; only `takes` then shapes the error
  // message.
  Checked(std::string option, std::string takes, std::function<bool(const T&)> allowed)
      : option_(std::move(option)), takes_(std::move(takes)), allowed_(std::move(allowed)) {}
  // A failed read and a refused value both end in BadValue, which is not one of the library's
  // exceptions, so parseOptions can catch it apart and show its text unchanged.
  void parse(const std::string& text) const override {
    bool read = true;
    try {
      cxxopts::values::standard_value<T>::parse(text);
    } catch (const cxxopts::exceptions::exception&) {
      read = false;
    }
    // The library reads a number from the text's start: "2x" is not two seconds.
    if constexpr (std::is_floating_point_v<T>) {
      // The second read must use up the whole text: for "2x" it stops at the "x", so `end` falls
      // short and the value is refused. A number too large for the type sets `ec` and is refused
      // as well.
      T whole{};
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
      read = read && ec == std::errc() && end == text.data() + text.size();
    }
    // The rule looks at the stored value only after a good read. With --level 0 the read succeeds,
    // aboveZero says no, and the message is: --level needs a level number, not "0".
    if (!read || (allowed_ && !allowed_(this->get())))
      throw BadValue("--" + option_ + " needs " + takes_ + ", not \"" + text + "\"");
  }
  // The library parses into clones of the value an option was declared with. The inherited clone
  // would make a plain standard_value, and the name, the whole-text check and the rule would be
  // lost.
  std::shared_ptr<cxxopts::Value> clone() const override { return std::make_shared<Checked>(*this); }

 private:
  std::string option_, takes_;
  std::function<bool(const T&)> allowed_;
};

// Zero passes; infinity and NaN do not, so a run length is a finite number.
bool seconds(const double& s) { return std::isfinite(s) && s >= 0; }
bool aboveZero(const int& n) { return n >= 1; }

// The option table: the command line is read through it and --help printed from it.
class Table {
 public:
  // Unrecognised arguments are let through so that parseOptions can report them in its own words.
  // An option's group decides which section of the help it appears in.
  Table() : options_("match3", "A match-three puzzle game; without options it starts as a player does.") {
    options_.custom_help("[options]").set_width(112).allow_unrecognised_options();
    flag("", "h,help", "this text");
    flag("", "headless", "run without a window (the default when there is no display)");
    value<double>("", "seconds", "S", "run S simulated seconds, then exit", "a number of seconds", seconds);
    value<std::string>("", "screenshot", "FILE", "draw off-screen (no display needed) and write a PNG, then exit",
                       "a file name");
    value<double>("", "at", "S", "simulated seconds the scene runs before the screenshot (default 1)",
                  "a number of seconds", seconds);
    value<int>("", "level", "N", "open level N's board directly (headless, it prints the board)", "a level number",
               aboveZero);
    value<std::string>("", "scene", "NAME", "open a scene by name (development; \"InGame\" plays --level, default 1)",
                       "a scene name");
    value<std::string>("", "data", "DIR", "the data folder (default: $MATCH3_DATA or ~/.local/share/match3)",
                       "a folder");
    value<uint64_t>("", "seed", "S", "seed of the random generator", "a whole number");
    value<std::string>("", "replay", "FILE", "play back a replay file written by autoplay or the explorer",
                       "a replay file");
    flag("autoplay", "autoplay", "a bot plays levels headless, checks the board and prints a summary");
    value<std::string>("autoplay", "bot", "B", "the autoplay bot: random (default) or greedy", "random or greedy",
                       [](const std::string& b) { return b == "random" || b == "greedy"; });
    value<std::string>("autoplay", "levels", "A-B", "the levels autoplay plays (default 1)", "A-B or A",
                       [](const std::string& l) { return Autoplay::parseLevels(l).has_value(); });
    value<int>("autoplay", "games", "N", "autoplay games per level (default 1)", "a whole number above 0", aboveZero);
    value<int>("autoplay", "moves", "N", "swaps in an autoplay game (default 20); it ends earlier when the level does",
               "a whole number above 0", aboveZero);
    flag("autoplay", "from-start",
         "with --autoplay: start at the start-up scene and play --games levels through the map, the start popup "
         "and the result page (greedy bot unless --bot is given)");
    flag("autoplay", "older",
         "the older generation's screens: the older menu, map and pages (with --from-start, the road through the "
         "older map and its level-start board)");
    flag("autoplay", "boosters",
         "with --autoplay: the player holds the strip's boosters and the bot uses one now and then, through the "
         "strip's button and a tap on a piece");
    flag("autoplay", "keep-going", "autoplay reports each broken invariant and plays on; the summary counts them");
    flag("autoplay", "explore",
         "with --autoplay: from the start-up, a bot presses whatever a player can, for --seconds (default 60) "
         "simulated seconds, checks that the game always answers, writes its input to match3-explore-SEED.txt and "
         "lists the screens and buttons it reached");
    flag("", "verbose", "show the debug lines (the board's traces) as well; game.log has them in any case");
  }

  cxxopts::Options& options() { return options_; }
  // The library pads a wrapped description's lines; the text is also the README's, which keeps no trailing
  // spaces.
  std::string help() const {
    // The unnamed group comes first, then the autoplay options. A group missing from this list
    // would not be printed.
    std::string text = options_.help({"", "autoplay"}), out;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      // On a line of spaces alone the search gives npos, and npos + 1 wraps to 0, so the whole
      // line is erased and an empty one remains.
      line.erase(line.find_last_not_of(' ') + 1);
      // The newline is put back only where the text had one, so a last line without it stays that
      // way.
      out += line + (end < text.size() ? "\n" : "");
      at = end + 1;
    }
    return out;
  }

 private:
  void flag(const std::string& group, const std::string& name, const std::string& help) {
    options_.add_options(group)(name, help);
  }
  // `name` goes to the library and into the error message after "--", so it should be the plain
  // long name, without a short form as in "h,help".
  template <class T>
  void value(const std::string& group, const std::string& name, const std::string& arg, const std::string& help,
             std::string takes, std::function<bool(const T&)> allowed = {}) {
    options_.add_options(group)(name, help, std::make_shared<Checked<T>>(name, std::move(takes), std::move(allowed)),
                                arg);
  }

  cxxopts::Options options_;
};

// Leaves `out` at its default when the option was not given. T must be the type the Table declared
// for that name, because the library looks the value up by type. When an option is repeated, the
// last value counts.
template <class T>
void take(const cxxopts::ParseResult& r, const char* name, T& out) {
  if (r.count(name)) out = r[name].as<T>();
}
// Chosen for optional fields, so that the value is asked for as the inner T the Table declared,
// not as an optional; an option not given leaves the field empty.
template <class T>
void take(const cxxopts::ParseResult& r, const char* name, std::optional<T>& out) {
  if (r.count(name)) out = r[name].as<T>();
}

}  // namespace

std::string usage() { return Table().help(); }

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Table table;
  // The library skips the first entry as the program's name, and `args` does not contain it.
  std::vector<const char*> argv{"match3"};
  // These pointers reach into the strings of `args`, which must stay unchanged until the parse is
  // done.
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::optional<cxxopts::ParseResult> parsed;
  try {
    parsed = table.options().parse(static_cast<int>(argv.size()), argv.data());
  } catch (const BadValue& e) {
    error = e.what();
    return std::nullopt;
  } catch (const cxxopts::exceptions::missing_argument&) {
    // Only the last argument can lack its value; the library names it without its dashes.
    error = args.back() + " needs a value";
    return std::nullopt;
  } catch (const cxxopts::exceptions::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  const cxxopts::ParseResult& r = *parsed;
  // A stray word without dashes ends up here too, since no positional arguments are declared; only
  // the first leftover is named.
  if (!r.unmatched().empty()) {
    error = "unknown option " + r.unmatched().front();
    return std::nullopt;
  }

  Options o;
  o.help = r.count("help") > 0;
  o.headless = r.count("headless") > 0;
  take(r, "seconds", o.seconds);
  take(r, "screenshot", o.screenshot);
  take(r, "at", o.at);
  take(r, "scene", o.scene);
  take(r, "data", o.data);
  take(r, "seed", o.seed);
  take(r, "bot", o.bot);
  // `bot` is "random" by default, so its value alone cannot tell --bot random from no --bot at
  // all; runAutoplay needs the difference for --from-start.
  o.botGiven = r.count("bot") > 0;
  take(r, "games", o.games);
  take(r, "moves", o.moves);
  o.autoplay = r.count("autoplay") > 0;
  o.fromStart = r.count("from-start") > 0;
  o.olderScreens = r.count("older") > 0;
  o.keepGoing = r.count("keep-going") > 0;
  o.boosters = r.count("boosters") > 0;
  o.verbose = r.count("verbose") > 0;
  o.explore = r.count("explore") > 0;
  // The Table's rule has already run parseLevels on this text, so the result is there to
  // dereference.
  if (r.count("levels")) o.levels = *Autoplay::parseLevels(r["levels"].as<std::string>());
  // --level 5 alone opens "InGame" with level 5; with --scene as well, the named scene is kept and
  // the level is only recorded.
  if (r.count("level")) {
    o.level = r["level"].as<int>();
    if (!r.count("scene")) o.scene = "InGame";
  }
  take(r, "replay", o.replay);
  // Autoplay and a replay run without a window.
  if (o.autoplay || o.replay) o.headless = true;

  // The combinations are checked on the filled Options, and the first that fails decides the
  // message. A replay does not count as autoplay here: --replay FILE --from-start is refused.
  if (o.fromStart && !o.autoplay) {
    error = "--from-start goes with --autoplay";
    return std::nullopt;
  }
  if (o.boosters && (!o.autoplay || o.fromStart)) {
    error = "--boosters goes with --autoplay (not --from-start)";
    return std::nullopt;
  }
  if (o.explore && (!o.autoplay || o.fromStart || o.boosters)) {
    error = "--explore goes with --autoplay (not --from-start or --boosters)";
    return std::nullopt;
  }
  if (o.olderScreens && o.autoplay && !o.fromStart && !o.explore) {
    error = "--older goes with --from-start or --explore (or a game without --autoplay)";
    return std::nullopt;
  }
  // Asks the parse result because `at` has a default of 1 and cannot show whether it was given.
  if (r.count("at") && !o.screenshot) {
    error = "--at goes with --screenshot FILE";
    return std::nullopt;
  }
  // The game scene plays the current level: opened by name it plays level 1 rather than no level at all.
  if (sceneNeedsLevel(o.scene) && !o.level) o.level = 1;
  return o;
}

bool sceneNeedsLevel(const std::string& scene) { return scene == "InGame"; }

// The screenshot is tested first, so it wins over --headless and needs no display.
RunMode chooseMode(const Options& options, bool displayAvailable) {
  if (options.screenshot) return RunMode::Screenshot;
  if (options.headless || !displayAvailable) return RunMode::Headless;
  return RunMode::Window;
}

void setLogLevels(bool verbose, bool autoplay) {
  using engine::log::Level;
  engine::log::setLevel(Level::Debug);
  // `verbose` outranks `autoplay`: a verbose autoplay run still shows its debug lines.
  engine::log::setStderrLevel(verbose ? Level::Debug : autoplay ? Level::Error : Level::Warning);
}

namespace {
// The explorer's own defaults are filled in here, seed 1 and 60 seconds, because Options leaves
// both empty when they are not given.
int runExplore(const Options& options) {
  ExploreSettings s;
  s.seed = options.seed.value_or(1);
  s.seconds = options.seconds.value_or(60);
  if (options.data) s.data = *options.data;
  s.keepGoing = options.keepGoing;
  s.older = options.olderScreens;
  return Explore::run(s, std::cout, std::cerr);
}
}  // namespace

int runAutoplay(const Options& options) {
  // Each game opens its own data folder and preferences (GameSession); nothing of the player's is touched.
  // Hundreds of games would bury the summary under the board's own notes.
  // MATCH3_EXPLORE_TRACE=1 follows an explorer run (or its replay) on stderr: each press, scene and popup on top.
  const char* trace = std::getenv("MATCH3_EXPLORE_TRACE");
  // Replaces the levels runMain set a moment before: without verbose or the trace, stderr goes
  // from warnings down to errors only.
  setLogLevels(options.verbose || (trace && std::string(trace) == "1"), true);
  int rc = 0;
  // A replay file outranks the other modes, and the file itself decides which player gets it. The
  // seed and bot options are not passed on.
  if (options.replay && Explore::isReplay(*options.replay)) {
    rc = Explore::replay(*options.replay, std::cout, std::cerr);
  } else if (options.replay) {
    rc = Autoplay::replay(*options.replay, std::cout, std::cerr);
  } else if (options.explore) {
    rc = runExplore(options);
  } else if (options.fromStart) {
    FromStartSettings s;
    // Only an explicit --bot random gives the random bot; no --bot, or --bot greedy, gives the
    // greedy one.
    s.bot = options.botGiven && options.bot == "random" ? BotKind::Random : BotKind::Greedy;
    // --games 3 means three levels in a row here, while the plain autoplay below takes it as three
    // games for each level.
    s.levels = options.games;
    s.seed = options.seed.value_or(1);
    s.olderScreens = options.olderScreens;
    if (options.data) s.data = *options.data;
    rc = FromStart::run(s, std::cout, std::cerr);
  } else {
    AutoplaySettings s;
    s.bot = options.bot == "greedy" ? BotKind::Greedy : BotKind::Random;
    s.levels = options.levels;
    s.games = options.games;
    s.moves = options.moves;
    s.seed = options.seed.value_or(1);
    s.keepGoing = options.keepGoing;
    s.boosters = options.boosters;
    rc = Autoplay::run(s, std::cout, std::cerr);
  }
  return rc;
}

// `argc` must be at least 1, as the range begins after the program's name.
int runMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = parseOptions(args, error);
  if (!options) {
    std::cerr << "match3: " << error << " (match3 --help lists the options)\n";
    return 2;
  }
  setLogLevels(options->verbose, false);
  if (options->help) {
    std::cout << usage();
    return 0;
  }
  // Comes before chooseMode, so these runs never look for a display, and --screenshot has no
  // effect on them.
  if (options->replay || options->autoplay) return runAutoplay(*options);
  switch (chooseMode(*options, engine::SdlSession::displayConfigured())) {
    case RunMode::Screenshot: return runScreenshot(*options);
    case RunMode::Window: return runWindow(*options);
    case RunMode::Headless: break;
  }
  return runHeadless(*options);
}

}  // namespace app
