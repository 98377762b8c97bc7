// The explorer: a minute of a new player's presses on each generation's screens from a fresh start with the
// game always answering, its replay playing the same run back, and the liveness check catching a popup
// that will not close and a screen where nothing takes a press.
#include "app/Explore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/services/BackButton.h"

namespace {

// Each test gets its own fixture object, so the data folder is made before the test body and
// removed after it, whether the test passes or fails. The removal takes an error code, so a folder
// that cannot be deleted does not throw out of the teardown.
struct Explore : ::testing::Test {
  std::filesystem::path folder = app::GameSession::makeDataFolder();
  void SetUp() override { engine::log::setStderrLevel(engine::log::Level::Error); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  app::ExploreSettings settings(uint64_t seed, double seconds) const {
    app::ExploreSettings s;
    s.seed = seed;
    s.seconds = seconds;
    s.replayFolder = folder;
    return s;
  }
  // The keys begin with the scene's name and a colon, and the match is anchored at position 0.
  // Asking for "Menu" looks for "Menu:" at the very start, so a key that begins "MainMenu:" does
  // not count for it.
  static bool pressedIn(const app::ExploreResult& r, const std::string& scene) {
    for (const auto& [key, n] : r.pressed)
      if (key.rfind(scene + ":", 0) == 0) return true;
    return false;
  }
};

TEST_F(Explore, AMinuteOnEachGenerationAnswersEveryPressAndKeepsTheBoardSound) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "older screens" : "newer screens");
    app::ExploreSettings s = settings(3, 60);
    s.older = older;
    s.keepGoing = true;
    const app::ExploreResult r = app::Explore::play(s);
    EXPECT_EQ(r.breaches, std::vector<std::string>{});
    EXPECT_EQ(r.violations, std::vector<std::string>{});
    // Sixty simulated seconds make 3000 frames, 50 to the second. A run that ended early would
    // show here even with no breach listed.
    EXPECT_EQ(r.frames, 3000);
    EXPECT_TRUE(r.screens.count("LevelSelection")) << "the run reached the map";
    EXPECT_TRUE(pressedIn(r, "LevelSelection")) << "and pressed something on it";
    EXPECT_TRUE(r.screens.count(older ? "Menu" : "MainMenu"));
    EXPECT_FALSE(r.replay.events.empty());
  }
}

TEST_F(Explore, ItsReplayPlaysTheSameRunBack) {
  app::ExploreSettings s = settings(11, 25);
  const app::ExploreResult first = app::Explore::play(s);
  ASSERT_FALSE(first.replay.events.empty());
  std::string error;
  // The replay goes through its text form and is compared before it is played, so a failure tells
  // a fault in writing or parsing from a fault in playing back.
  const auto parsed = app::ExploreReplay::parse(first.replay.text(), error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->events, first.replay.events) << "the file holds exactly what was pushed";
  // Seed and length are both zero, so the second run can match the first only by following the
  // script. The script is held by pointer, so the parsed replay has to outlive the call to play.
  app::ExploreSettings again = settings(0, 0);
  again.script = &*parsed;
  const app::ExploreResult second = app::Explore::play(again);
  EXPECT_EQ(second.replay.events, first.replay.events);
  EXPECT_EQ(second.screens, first.screens);
  EXPECT_EQ(second.swaps, first.swaps);
  EXPECT_EQ(second.frames, first.frames);
}

// A popup on the back-key stack that neither the key nor its close button takes away.
struct StuckPopup : engine::Component {
  void start() override { BackButton::Instance()->Add(gameObject()); }
};

// Returns the cover, not the canvas, so a caller can hang more on it. The cover is an image with
// no button, which by itself gives a screen where a press has nothing to act on.
engine::GameObject* fullScreenCanvas() {
  auto* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  auto* cover = engine::GameObject::create("Cover");
  cover->transform()->setParent(canvas->transform(), false);
  cover->addComponent<engine::UIRect>()->sizeDelta = {720, 1280};
  cover->addComponent<engine::Image>()->sprite = "dark_tint";
  return cover;
}

TEST_F(Explore, TheLivenessCheckNamesAPopupThatDoesNotClose) {
  app::ExploreSettings s = settings(2, 40);
  s.prepare = [](engine::Engine& e) {
    // Registering under the menu's own name puts this scene where the run expects the menu, so the
    // explorer reaches it by the usual road.
    e.registerScene("MainMenu", [] {
      engine::GameObject* popup = fullScreenCanvas();
      popup->name = "StuckPopup";
      popup->addComponent<StuckPopup>();
      auto* close = engine::GameObject::create("Close");
      close->transform()->setParent(popup->transform(), false);
      close->addComponent<engine::UIRect>()->sizeDelta = {100, 100};
      close->addComponent<engine::Image>()->sprite = "button";
      // The button gets no click listener, so pressing it changes nothing and the popup stays on
      // the back-key stack.
      close->addComponent<engine::Button>();
    });
  };
  const app::ExploreResult r = app::Explore::play(s);
  ASSERT_EQ(r.breaches.size(), 1u) << "the run stops at the first breach";
  EXPECT_NE(r.breaches[0].find("closed neither with the back key nor its close"), std::string::npos) << r.breaches[0];
  EXPECT_NE(r.breaches[0].find("StuckPopup"), std::string::npos) << r.breaches[0];
  // Forty seconds would be 2000 frames at 50 to the second, so a smaller count shows that the
  // breach ended the run before its time was up.
  EXPECT_LT(r.frames, 2000) << "found within a few presses of the back key";
}

TEST_F(Explore, TheLivenessCheckCatchesAScreenWhereNothingTakesAPress) {
  app::ExploreSettings s = settings(2, 40);
  s.prepare = [](engine::Engine& e) { e.registerScene("MainMenu", [] { fullScreenCanvas(); }); };
  const app::ExploreResult r = app::Explore::play(s);
  ASSERT_EQ(r.breaches.size(), 1u);
  EXPECT_NE(r.breaches[0].find("no press reached a handler"), std::string::npos) << r.breaches[0];
  EXPECT_NE(r.breaches[0].find("MainMenu"), std::string::npos) << r.breaches[0];
}

}  // namespace
