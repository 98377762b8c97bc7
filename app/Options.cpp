#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "app/Headless.h"
#include "app/Window.h"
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
}  // namespace

std::string usage() {
  return "usage: match3 [options]\n"
         "  --headless        run without a window (the default when there is no display)\n"
         "  --seconds S       run S simulated seconds, then exit\n"
         "  --screenshot FILE draw off-screen (no display needed) and write a PNG, then exit\n"
         "  --at S            simulated seconds the scene runs before the screenshot (default 1)\n"
         "  --level N         open level N's board directly (headless) and print it\n"
         "  --data DIR        the data folder (default: $MATCH3_DATA or ~/.local/share/match3)\n"
         "  --seed S          seed of the random generator\n"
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
      o.headless = true;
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
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (atGiven && !o.screenshot) {
    error = "--at goes with --screenshot FILE";
    return std::nullopt;
  }
  return o;
}

RunMode chooseMode(const Options& options, bool displayAvailable) {
  if (options.screenshot) return RunMode::Screenshot;
  if (options.headless || !displayAvailable) return RunMode::Headless;
  return RunMode::Window;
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
  switch (chooseMode(*options, engine::SdlSession::displayConfigured())) {
    case RunMode::Screenshot: return runScreenshot(*options);
    case RunMode::Window: return runWindow(*options);
    case RunMode::Headless: break;
  }
  return runHeadless(*options);
}

}  // namespace app
