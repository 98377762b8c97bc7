#pragma once
// match3 --autoplay --explore: from the start-up scene, a bot that does what a new player does: at random
// moments it taps a random visible, active button or tap target of the top-most layer, drags on the board or
// the map, presses the back key, and now and then taps twice quickly or holds, all through the pointer and
// key input the window feeds. Every input event goes into a replay file; match3 --replay FILE plays it back.
//
// A liveness check watches the run:
//   - within `answerBound` simulated seconds of an action, a press reaches a handler or the screen changes
//     (the scene, the popup on top, what can be pressed, the level's moves);
//   - a popup on top of the back-key stack closes with the back key, or else with its close button;
//   - a level at rest with nothing over it takes a legal swap dragged on it (or ends).
// A breach stops the run (with keepGoing it is counted and the run goes on). The board's invariants are
// checked on every level as autoplay checks them. When the game quits (its exit question), the player starts
// it again on the same data. The summary lists the screens visited and the buttons pressed and never pressed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// One input event of an explorer run, pushed before the frame `frame` (counted over the whole run).
struct ExploreEvent {
  enum class Kind { Down, Move, Up, Back };
  long frame = 0;
  Kind kind = Kind::Down;
  float x = 0, y = 0;
  bool operator==(const ExploreEvent&) const = default;
};

// The explorer's replay: the run's settings, then its events.
//   match3-explore 1
//   seed 5
//   seconds 60
//   older 0
//   down 120 360.000 640.000    (frame, screen x y)   move / up alike; "back 300" for the back key
struct ExploreReplay {
  uint64_t seed = 1;
  double seconds = 60;
  bool older = false;
  std::vector<ExploreEvent> events;
  std::string note;  // why it was written, kept as a comment

  std::string text() const;
  static std::optional<ExploreReplay> parse(const std::string& text, std::string& error);
  bool save(const std::filesystem::path& file) const;
};

struct ExploreSettings {
  uint64_t seed = 1;
  double seconds = 60;  // simulated
  std::string data;     // kept when given; a fresh folder otherwise
  bool keepGoing = false;
  bool older = false;   // the older generation's screens
  double answerBound = 10;
  std::filesystem::path replayFolder = ".";
  // Plays these events instead of choosing (the settings' seed, seconds and generation come from it).
  const ExploreReplay* script = nullptr;
  std::function<void(engine::Engine&)> prepare;
};

struct ExploreResult {
  std::vector<std::string> breaches;    // liveness, each with what was on top
  std::vector<std::string> violations;  // the board's invariants
  std::map<std::string, int> screens;   // scenes entered and popups seen on top, by name
  std::map<std::string, int> pressed;   // targets pressed, by scene and object path
  std::map<std::string, int> seen;      // targets seen pressable, by scene and object path
  std::map<std::string, int> actions;   // by kind
  int restarts = 0;                     // the game quit and was started again
  int swaps = 0;                        // moves the levels took
  long frames = 0;
  ExploreReplay replay;
};

class Explore {
 public:
  static ExploreResult play(const ExploreSettings& settings);
  // Plays, writes the replay file, prints the summary; 0 with no breach and no violation.
  static int run(const ExploreSettings& settings, std::ostream& out, std::ostream& err);
  // Plays a replay file written by run (its first line says so).
  static bool isReplay(const std::filesystem::path& file);
  static int replay(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
};

}  // namespace app
