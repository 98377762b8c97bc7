// What each scene holds once a player has come to it from the start-up: per scene, the components (by
// class) and the objects (by name or path) its screens need, found after the real road there. A row is how
// a change proves that the scenes build what it wires.
#include "support/AssembledGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using harness::AssembledGame;

enum class Road { Start, MainMenu, Map, Menu, OlderMenu, OlderMap, Level };

struct Row {
  const char* name;  // the test's name: the scene, and which of its roads
  Road road;
  const char* scene;
  std::vector<std::string> components;
  std::vector<std::string> objects;
};

bool take(AssembledGame& game, Road road) {
  switch (road) {
    case Road::Start: return game.runUntilScene("GameConfig", 1);
    case Road::MainMenu: return game.toMainMenu();
    case Road::Map: return game.toMap();
    case Road::Menu: return game.toMenu();
    case Road::OlderMenu: return game.toOlderMenu();
    case Road::OlderMap: return game.toOlderMap();
    case Road::Level: return game.toLevel();
  }
  return false;
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"GameConfig", Road::Start, "GameConfig", {"gameConfigs", "GameConfigs2015", "ImageLoader"}, {}},
      {"MainMenu", Road::MainMenu, "MainMenu", {"MainMenu", "ExitPopup", "SubscribePopup", "AudioClipManager"},
       {"Play", "ExitPopup", "LoadingCanvas"}},
      {"LevelSelection", Road::Map, "LevelSelection", {"LevelsController", "TargetPopup"}, {}},
      // The newer map's back key leads to the newer menu, whose back key asks to leave.
      {"MenuOfTheNewerScreens", Road::Menu, "Menu", {"MainMenu", "ExitPopup"}, {"Play"}},
      {"Menu", Road::OlderMenu, "Menu", {"Menu"}, {"Menu_Play"}},
      {"OlderLevelSelection", Road::OlderMap, "LevelSelection", {"LController", "TargetBoard"}, {}},
      {"InGame", Road::Level, "InGame", {"GameManager", "WinningConditions"}, {}},
  };
  return table;
}

class AssembledScenes : public testing::TestWithParam<Row> {};

TEST_P(AssembledScenes, HoldWhatTheirScreensNeedAfterTheRealRoad) {
  const Row& row = GetParam();
  AssembledGame game(1, {}, row.road == Road::OlderMenu || row.road == Road::OlderMap);
  ASSERT_TRUE(take(game, row.road)) << "the road did not reach \"" << row.scene << "\"; now in \"" << game.scene() << "\"";
  ASSERT_EQ(game.scene(), row.scene);
  for (const std::string& c : row.components) EXPECT_NE(AssembledGame::component(c), nullptr) << "component " << c;
  for (const std::string& o : row.objects) EXPECT_NE(AssembledGame::object(o), nullptr) << "object " << o;
}

INSTANTIATE_TEST_SUITE_P(Scenes, AssembledScenes, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
