// One headless run from the start-up scene through the map and three levels, as a player goes, with every
// invariant holding; and the same road when the start lands on a menu whose Play button leads to the map.
#include "app/FromStart.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/Loading.h"

namespace {

TEST(FromStart, ThreeLevelsFromTheStartUpThroughTheMapWithEveryInvariantHolding) {
  engine::log::setStderrLevel(engine::log::Level::Error);
  app::FromStartSettings s;
  s.levels = 3;
  const app::FromStartResult r = app::FromStart::play(s);
  ASSERT_EQ(r.fault, "");
  ASSERT_EQ(r.games.size(), 3u);
  // The size is asserted before the first five scenes are copied, since the iterator range would
  // otherwise run past the end of a shorter list.
  ASSERT_GE(r.scenes.size(), 5u);
  const std::vector<std::string> road(r.scenes.begin(), r.scenes.begin() + 5);
  EXPECT_EQ(road, (std::vector<std::string>{"GameConfig", "Splash", "Loading", "MainMenu", "LevelSelection"}));
  EXPECT_EQ(r.scenes.back(), "LevelSelection") << "each level's result page leads back to the map";
  // The expected level moves on only after a win, and a lost level is played again. A win, a loss
  // and a win would give levels 1, 2, 2 and leave two wins counted.
  int won = 0, level = 1;
  for (const app::FromStartGame& g : r.games) {
    SCOPED_TRACE(g.level);
    EXPECT_EQ(g.level, level) << "the bot plays the current level";
    if (g.result == WinningConditions::Result::Completed) {
      ++won;
      ++level;
      // The stars are a string with one character for each level, level 1 at index 0. The length
      // is checked first because the next line indexes it, and the comparison is between
      // characters, so '0' fails.
      ASSERT_GE(r.stars.size(), static_cast<size_t>(g.level));
      EXPECT_GE(r.stars[static_cast<size_t>(g.level - 1)], '1') << "a won level keeps its stars";
    }
  }
  // One level is open at the start and each win opens one more. With two wins in three games this
  // expects 3 unlocked levels, and the lives below come to 5 - (3 - 2) = 4.
  EXPECT_EQ(r.unlocked, 1 + won);
  EXPECT_EQ(r.lives, 5 - (3 - won)) << "each loss took a life";
}

TEST(FromStart, AStartThatLandsOnAMenuGoesOnThroughItsPlayButton) {
  engine::log::setStderrLevel(engine::log::Level::Error);
  app::FromStartSettings s;
  s.levels = 1;
  s.prepare = [](engine::Engine& e) {
    // A menu in the start-up's road: its Play button loads the map.
    e.registerScene("MainMenu", [] {
      auto* canvas = engine::GameObject::create("Canvas");
      canvas->addComponent<engine::Canvas>();
      auto* play = engine::GameObject::create("Play");
      play->transform()->setParent(canvas->transform(), false);
      play->addComponent<engine::UIRect>()->sizeDelta = {200, 100};
      play->addComponent<engine::Image>()->sprite = "button";
      // This listener is the only way off the menu built here, so the map can follow it in the
      // road only if the button was really pressed.
      play->addComponent<engine::Button>()->onClick.addListener([] { engine::SceneManager::loadScene("LevelSelection"); });
    });
    // The target is set when the loading scene is reported as loaded, which is before that scene
    // moves on, so it leads to the menu registered above.
    e.sceneLoaded.add("to the menu", [](const std::string& name) {
      if (name == "Loading") Loading::LoadScene = "MainMenu";
    });
  };
  const app::FromStartResult r = app::FromStart::play(s);
  ASSERT_EQ(r.fault, "");
  ASSERT_EQ(r.games.size(), 1u);
  ASSERT_GE(r.scenes.size(), 5u);
  EXPECT_EQ(r.scenes[3], "MainMenu");
  EXPECT_EQ(r.scenes[4], "LevelSelection");
}

TEST(FromStart, TheOlderRoadStartsOnTheOlderMenuGoesThroughTheOlderMapAndBack) {
  engine::log::setStderrLevel(engine::log::Level::Error);
  app::FromStartSettings s;
  s.levels = 2;
  s.olderScreens = true;
  const app::FromStartResult r = app::FromStart::play(s);
  ASSERT_EQ(r.fault, "");
  ASSERT_EQ(r.games.size(), 2u);
  ASSERT_GE(r.scenes.size(), 6u);
  const std::vector<std::string> road(r.scenes.begin(), r.scenes.begin() + 6);
  EXPECT_EQ(road, (std::vector<std::string>{"GameConfig", "Splash", "Loading", "Menu", "LevelSelection", "InGame"}))
      << "the older screens start on the older menu, whose Play opens the older map";
  // Here the run ends one scene further back than on the newer road, which ends on the map itself.
  EXPECT_EQ(r.scenes.back(), "Menu") << "the back key leads from the older map to its menu";
  int won = 0;
  for (const app::FromStartGame& g : r.games) won += g.result == WinningConditions::Result::Completed ? 1 : 0;
  EXPECT_EQ(r.games[0].level, 1);
  // The second game depends on how the first ended: level 2 after a win, level 1 again after a
  // loss. The test therefore holds for either result.
  EXPECT_EQ(r.games[1].level, r.games[0].result == WinningConditions::Result::Completed ? 2 : 1)
      << "the older board opens the level the marker stands on";
  EXPECT_EQ(r.unlocked, 1 + won);
}

}  // namespace
