// The first levels' scripted steps as a player meets them: the level opened from the newer map, through its
// level button and the start popup's Play.
#include <gtest/gtest.h>

#include "economy/counts/StoreManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LoadThisLevel.h"
#include "support/AssembledGame.h"
#include "tutorial/NewUserHelp.h"

namespace {

TEST(HelpFromTheMap, LevelThreeOpenedFromTheNewerMapShowsItsScriptedSteps) {
  harness::AssembledGame game(1, [](engine::Engine&) {
    engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  });
  ASSERT_TRUE(game.toLevel()) << "now in " << game.scene();
  EXPECT_EQ(LoadThisLevel::lvlnum, 3) << "the level started from the newer map";
  EXPECT_EQ(NewUserHelp::CurrenthelpNumber, 7) << "level 3 opens with its own step";
}

}  // namespace
