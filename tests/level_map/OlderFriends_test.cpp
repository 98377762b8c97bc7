// The older map's friends as a player logged in meets them: a marker for each friend the legacy score loader
// lists (none in this edition, which the log says), on the friend's level; and the level-start board's
// friends list through the legacy loader while the legacy backend switch is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "services/inhouse/gameConfigs.h"
#include "social/SliderControlHorizontal.h"
#include "social/parseScoreLoaderScript.h"
#include "support/AssembledGame.h"

namespace {

using engine::GameObject;
using harness::AssembledGame;

std::vector<GameObject*> friendMarkers() {
  std::vector<GameObject*> found;
  for (engine::Component* c : AssembledGame::components("FBFriendLevelSelection"))
    if (c->gameObject()->name != "MovingIcon1") found.push_back(c->gameObject());
  return found;
}

// The older map with the player logged in and level 3 unlocked; `friends`: the legacy loader's list.
void toTheMap(AssembledGame& game, const std::optional<std::vector<AppFriends>>& friends) {
  ASSERT_TRUE(game.toOlderMenu());
  engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  gameConfigs::IsFBLoggedIn = true;
  parseScoreLoaderScript::currentPlayingFriends = friends;
  ASSERT_TRUE(game.toOlderMap());
}

TEST(OlderFriends, EachListedFriendOffThePlayersLevelGetsAMarkerOnTheirLevel) {
  AssembledGame game(1, {}, true);
  toTheMap(game, std::vector<AppFriends>{{"a", 3, ""}, {"b", 0, ""}, {"c", 5, ""}});
  game.advance(3.5);  // placed, then a 2 s tween after 1 s
  LController* map = LController::obj.get();
  ASSERT_NE(map, nullptr);
  const std::vector<GameObject*> markers = friendMarkers();
  ASSERT_EQ(markers.size(), 2u) << "the friend on the player's own level gets none";
  std::vector<int> levels;
  for (GameObject* m : markers) {
    for (int level : {1, 5}) {
      engine::Transform* number = map->button(level)->transform()->find("Lev_No");
      const engine::Vector3 p = (number ? number : map->button(level)->transform())->position();
      if (std::abs(m->transform()->position().x - p.x) < 1e-3f && std::abs(m->transform()->position().y - p.y) < 1e-3f)
        levels.push_back(level);
    }
  }
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(levels, (std::vector<int>{1, 5})) << "level 0 counts as level 1";
}

TEST(OlderFriends, WithNoListNoMarkerStandsAndTheLogSaysSo) {
  AssembledGame game(1, {}, true);
  engine::log::startCapture();
  toTheMap(game, std::nullopt);
  game.advance(3.5);
  const std::vector<std::string> lines = engine::log::stopCapture();
  EXPECT_TRUE(friendMarkers().empty());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("No Friends are playing this game") != std::string::npos; }));
}

TEST(OlderFriends, TheBoardsFriendsListGoesToTheLegacyLoaderWhileItsSwitchIsOn) {
  AssembledGame game(1, {}, true);
  toTheMap(game, std::nullopt);
  game.advance(4);
  gameConfigs::isParseActive = true;
  engine::clearNotBuiltReached();
  // No scene of this edition holds the legacy loader: without it the list does nothing.
  LController* map = LController::obj.get();
  ASSERT_TRUE(game.press(map->button(2)->gameObject()));
  game.advance(2);
  ASSERT_TRUE(TargetBoard::obj->LS_TargetBoard->activeInHierarchy());
  EXPECT_FLOAT_EQ(SliderControlHorizontal::ScoreScrollerY, 0);
  EXPECT_TRUE(engine::notBuiltReached().empty());
  // With a loader the board hands it its level.
  auto* loader = GameObject::create("ParseScoreLoader")->addComponent<parseScoreLoaderScript>();
  TargetBoard::obj->ShowElements(2);
  game.advance(1.5);
  EXPECT_FLOAT_EQ(SliderControlHorizontal::ScoreScrollerY, 0.1f);
  EXPECT_EQ(loader->LevelNo, 2);
  gameConfigs::isParseActive = false;
}

}  // namespace
