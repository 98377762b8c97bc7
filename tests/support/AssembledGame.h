#pragma once
// The game as a player starts it, for tests of what the scenes hold and how they answer input.
//
//   harness::AssembledGame game;                  // fresh data folder and preferences, seed 1
//   ASSERT_TRUE(game.toMainMenu());               // GameConfig > Splash > Loading > MainMenu, frame by frame
//   EXPECT_NE(game.component("ExitPopup"), nullptr);
//   game.back();                                  // the back key, as the window sends it
//   ASSERT_TRUE(game.press("Play"));              // pressed and let go through the pointer input
//   ASSERT_TRUE(game.runUntilScene("LevelSelection"));
//
// It starts the way app/ does: the game's scene table, the edition's services, fresh preferences in a
// temporary data folder (removed at the end), then the first scene "GameConfig"; time moves only through
// frames of a fixed step. The roads (toMainMenu, toMap, toOlderMenu, toOlderMap, toLevel, toOlderLevel) go as a
// player goes, through the real buttons; each returns false when its scene did not come within its bound.
// Lookups see inactive objects too, since a scene keeps many of its popups hidden until they open.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace harness {

class AssembledGame {
 public:
  static constexpr float kStep = 0.02f;
  // Simulated seconds a road may take to reach its scene.
  static constexpr double kRoadBound = 60;

  // `prepare` runs on the fresh engine once the scenes are registered, before the first scene loads.
  // `olderScreens`: the game starts with the older generation's screens (match3 --older).
  explicit AssembledGame(uint64_t seed = 1, const std::function<void(engine::Engine&)>& prepare = {},
                         bool olderScreens = false);
  ~AssembledGame();
  AssembledGame(const AssembledGame&) = delete;
  AssembledGame& operator=(const AssembledGame&) = delete;

  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return data_; }

  void frame();
  void frames(int n);
  void advance(double seconds);
  // Runs frames until the condition holds, for at most `bound` simulated seconds; false at the bound.
  bool runUntil(const std::function<bool()>& condition, double bound = kRoadBound);
  // Runs until `name` has been loaded (again, when it is loaded now and `fresh`), then a few frames more so
  // its components have started.
  bool runUntilScene(const std::string& name, double bound = kRoadBound, bool fresh = false);

  const std::string& scene() const { return engine_->activeSceneName(); }
  // The scenes in the order they were entered.
  const std::vector<std::string>& road() const { return road_; }

  // The roads a player takes.
  bool toMainMenu();
  bool toMap();         // the menu's Play
  bool toMenu();        // the back key on the map: "Menu", the menu of the run's generation
  bool toOlderMenu();   // with the older screens: where the start-up leads
  bool toOlderMap();    // the older menu's Play
  bool toLevel();       // from the newer map: the current level's button, then Play on its popup
  bool openLevelPopup();  // on the newer map: the current level's button, until its start popup is on top
  bool toOlderLevel();    // from the older map: the marker's level, then Play on the older level-start board
  // On the newer map: waits until its cover is gone and no move runs, closing with the back key every popup
  // the map opened on its own, until none has opened for a second.
  bool settleMap(double bound = kRoadBound);
  // In a level: waits until play has begun and the board has come to rest once (its loops run).
  bool levelBegun(double bound = kRoadBound);

  // An object by name, or by path ("Parent/Child"); active ones first, then inactive ones.
  static engine::GameObject* object(const std::string& nameOrPath);
  // The first component whose class has this name (without namespaces), on any live object.
  static engine::Component* component(const std::string& className);
  static std::vector<engine::Component*> components(const std::string& className);
  // The class name of a component, without namespaces.
  static std::string className(const engine::Component& c);

  // A tap on the object as a finger makes it, pressed on one frame and let go on the next: at the centre of
  // a UI element, or at a world object's position through the main camera. False when the object is missing,
  // inactive or cannot be placed on the screen.
  bool press(const std::string& nameOrPath);
  bool press(const engine::GameObject* object);
  // The back key (Escape), then a frame.
  void back();

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> road_;
  int loads_ = 0;
};

}  // namespace harness
