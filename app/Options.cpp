#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/Autoplay.h"
#include "app/Explore.h"
#include "app/FromStart.h"
#include "app/Headless.h"
#include "app/Window.h"
#include "engine/core/Log.h"
#include "engine/window/SdlSession.h"

namespace app {
namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(s, &used));
      return used == s.size();
    } catch (...) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}
// The explorer's options, kept apart from the rest.
bool parseExploreOption(const std::string& a, Options& o) {
  if (a != "--explore") return false;
  o.explore = true;
  return true;
}
bool checkExploreOptions(const Options& o, std::string& error) {
  if (o.explore && (!o.autoplay || o.fromStart || o.boosters)) {
    error = "--explore goes with --autoplay (not --from-start or --boosters)";
    return false;
  }
  return true;
}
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

std::string usage() {
  return "usage: match3 [options]\n"
         "  --headless        run without a window (the default when there is no display)\n"
         "  --seconds S       run S simulated seconds, then exit\n"
         "  --screenshot FILE draw off-screen (no display needed) and write a PNG, then exit\n"
         "  --at S            simulated seconds the scene runs before the screenshot (default 1)\n"
         "  --level N         open level N's board directly (headless, it prints the board)\n"
         "  --scene NAME      open a scene by name (development; \"InGame\" plays --level, default 1)\n"
         "  --data DIR        the data folder (default: $MATCH3_DATA or ~/.local/share/match3)\n"
         "  --seed S          seed of the random generator\n"
         "  --autoplay        a bot plays levels headless, checks the board and prints a summary\n"
         "  --bot B           the autoplay bot: random (default) or greedy\n"
         "  --levels A-B      the levels autoplay plays (default 1)\n"
         "  --games N         autoplay games per level (default 1)\n"
         "  --moves N         swaps in an autoplay game (default 20); it ends earlier when the level does\n"
         "  --from-start      with --autoplay: start at the start-up scene and play --games levels through the\n"
         "                    map, the start popup and the result page (greedy bot unless --bot is given)\n"
         "  --older           the older generation's screens: the older menu, map and pages (with --from-start,\n"
         "                    the road through the older map and its level-start board)\n"
         "  --boosters        with --autoplay: the player holds the strip's boosters and the bot uses one now and\n"
         "                    then, through the strip's button and a tap on a piece\n"
         "  --keep-going      autoplay reports each broken invariant and plays on; the summary counts them\n"
         "  --replay FILE     play back a replay file written by autoplay or the explorer\n"
         "  --explore         with --autoplay: from the start-up, a bot presses whatever a player can, for --seconds\n"
         "                    (default 60) simulated seconds, checks that the game always answers, writes its\n"
         "                    input to match3-explore-SEED.txt and lists the screens and buttons it reached\n"
         "  --help            this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool atGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, s) || s < 0) {
        error = "--seconds needs a number of seconds, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--at") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, s) || s < 0) {
        error = "--at needs a number of seconds, not \"" + v + "\"";
        return std::nullopt;
      }
      o.at = s;
      atGiven = true;
    } else if (a == "--scene") {
      if (!value(v)) return std::nullopt;
      o.scene = v;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, n) || n < 1) {
        error = "--level needs a level number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.level = n;
      o.scene = "InGame";
    } else if (a == "--data") {
      if (!value(v)) return std::nullopt;
      o.data = v;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, s)) {
        error = "--seed needs a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--autoplay") {
      o.autoplay = o.headless = true;
    } else if (a == "--bot") {
      if (!value(v)) return std::nullopt;
      if (v != "random" && v != "greedy") {
        error = "--bot is random or greedy, not \"" + v + "\"";
        return std::nullopt;
      }
      o.bot = v;
      o.botGiven = true;
    } else if (a == "--from-start") {
      o.fromStart = true;
    } else if (a == "--older") {
      o.olderScreens = true;
    } else if (a == "--levels") {
      if (!value(v)) return std::nullopt;
      auto levels = Autoplay::parseLevels(v);
      if (!levels) {
        error = "--levels needs A-B or A, not \"" + v + "\"";
        return std::nullopt;
      }
      o.levels = *levels;
    } else if (a == "--games" || a == "--moves") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, n) || n < 1) {
        error = a + " needs a whole number above 0, not \"" + v + "\"";
        return std::nullopt;
      }
      (a == "--games" ? o.games : o.moves) = n;
    } else if (a == "--keep-going") {
      o.keepGoing = true;
    } else if (a == "--boosters") {
      o.boosters = true;
    } else if (a == "--replay") {
      if (!value(v)) return std::nullopt;
      o.replay = v;
      o.headless = true;
    } else if (parseExploreOption(a, o)) {
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (!checkExploreOptions(o, error)) return std::nullopt;
  if (o.fromStart && !o.autoplay) {
    error = "--from-start goes with --autoplay";
    return std::nullopt;
  }
  if (o.boosters && (!o.autoplay || o.fromStart)) {
    error = "--boosters goes with --autoplay (not --from-start)";
    return std::nullopt;
  }
  if (o.olderScreens && o.autoplay && !o.fromStart && !o.explore) {
    error = "--older goes with --from-start or --explore (or a game without --autoplay)";
    return std::nullopt;
  }
  if (atGiven && !o.screenshot) {
    error = "--at goes with --screenshot FILE";
    return std::nullopt;
  }
  // The game scene plays the current level: opened by name it plays level 1 rather than no level at all.
  if (sceneNeedsLevel(o.scene) && !o.level) o.level = 1;
  return o;
}

bool sceneNeedsLevel(const std::string& scene) { return scene == "InGame"; }

RunMode chooseMode(const Options& options, bool displayAvailable) {
  if (options.screenshot) return RunMode::Screenshot;
  if (options.headless || !displayAvailable) return RunMode::Headless;
  return RunMode::Window;
}

int runAutoplay(const Options& options) {
  // Each game opens its own data folder and preferences (GameSession); nothing of the player's is touched.
  // Hundreds of games would bury the summary under the board's own notes.
  engine::log::setStderrLevel(engine::log::Level::Error);
  // MATCH3_EXPLORE_TRACE=1 follows an explorer run (or its replay) on stderr: each press, scene and popup on top.
  if (const char* trace = std::getenv("MATCH3_EXPLORE_TRACE"); trace && std::string(trace) == "1")
  {
    engine::log::setLevel(engine::log::Level::Debug);
    engine::log::setStderrLevel(engine::log::Level::Debug);
  }
  int rc = 0;
  if (options.replay && Explore::isReplay(*options.replay)) {
    rc = Explore::replay(*options.replay, std::cout, std::cerr);
  } else if (options.replay) {
    rc = Autoplay::replay(*options.replay, std::cout, std::cerr);
  } else if (options.explore) {
    rc = runExplore(options);
  } else if (options.fromStart) {
    FromStartSettings s;
    s.bot = options.botGiven && options.bot == "random" ? BotKind::Random : BotKind::Greedy;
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

int runMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = parseOptions(args, error);
  if (!options) {
    std::cerr << "match3: " << error << "\n" << usage();
    return 2;
  }
  if (options->help) {
    std::cout << usage();
    return 0;
  }
  if (options->replay || options->autoplay) return runAutoplay(*options);
  switch (chooseMode(*options, engine::SdlSession::displayConfigured())) {
    case RunMode::Screenshot: return runScreenshot(*options);
    case RunMode::Window: return runWindow(*options);
    case RunMode::Headless: break;
  }
  return runHeadless(*options);
}

}  // namespace app
