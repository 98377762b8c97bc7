// The progress merge on its own: a handler without a backend records each upload as a batch.
#include "social/GetPlayFabData.h"

#include <gtest/gtest.h>

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "social/PlayFabHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "level_map/LoadLevel.h"
#include "scenes/Scenes.h"
#include "social/PlayFabInit.h"
#include "support/Harness.h"

using engine::ArrayPrefs;
using engine::PlayerPrefs;

namespace {

// Checks how the progress saved on the device and the backend's copy become one, by running the
// merge against a handler that has no backend to talk to. A test writes the local side to the
// prefs and the remote side straight into the handler's playerData, then calls one merge step, or
// raises GotDataWithFB and runs a frame. The outcome is read back from the prefs, and the uploads
// from sentBatches. The level count and the singletons are statics, so they are reset around a
// test to keep one from leaking into the next. The last test runs the same merge with the level
// map loaded.
struct Merge : ::testing::Test {
  harness::Harness h;
  PlayFabHandler* handler = nullptr;
  GetPlayFabData* merge = nullptr;

  void SetUp() override {
    PlayFabHandler::resetStatics();
    GetPlayFabData::resetStatics();
    auto* g = engine::GameObject::create("PlayFab");
    handler = g->addComponent<PlayFabHandler>();
    merge = g->addComponent<GetPlayFabData>();
    // Without an id the handler counts as signed out and keeps its writes in the outbox; with one
    // set, they are handed over and show up in sentBatches.
    handler->playFabId = "me";
    // The merge caps the unlocked level and the stars at this count and grows the best scores to
    // it, so it must be set before a merge runs.
    LevelsController::TotalLevels = 60;
  }
  void TearDown() override {
    LevelsController::TotalLevels = 0;
    WinningConditions::Maxlevelplayed = false;
    PlayFabHandler::resetStatics();
    GetPlayFabData::resetStatics();
  }
  // The uploads of one key, in order.
  std::vector<std::string> uploadsOf(const std::string& key) {
    // Batches without the key are skipped, so an empty result means nothing was uploaded, while
    // one empty string means an empty value went up.
    std::vector<std::string> out;
    for (const auto& b : handler->sentBatches)
      if (auto it = b.find(key); it != b.end()) out.push_back(it->second);
    return out;
  }
  std::vector<size_t> scoreBatchSizes() {
    std::vector<size_t> out;
    // A score batch is told by its first key. The unlocked level and the stars are left out by
    // name, because a key such as levelsUnlock_87 passes the prefix test as well.
    for (const auto& b : handler->sentBatches)
      if (b.begin()->first.rfind("level", 0) == 0 && b.begin()->first != StoreManager::levelsUnlockedStr &&
          b.begin()->first != StoreManager::levelstarsStr)
        out.push_back(b.size());
    return out;
  }
};

TEST_F(Merge, TheUnlockedLevelEndsTheLargerOnBothSides) {
  struct Case {
    const char* name;
    int local;
    const char* remote;  // nullptr: the backend has none
    int after;
    std::vector<std::string> uploaded;
    std::vector<size_t> scoreBatches;
  };
  // Scores go up in batches of at most ten, one score for each level below the merged one: level
  // 50 gives 49 scores, so four tens and a nine. The level itself is uploaded only where the
  // device's value wins over a smaller, missing or unreadable one; 900 is cut to the 60 levels
  // there are.
  const Case cases[] = {
      {"new device", 1, "50", 50, {}, {10, 10, 10, 10, 9}},
      {"device ahead", 30, "20", 30, {"30"}, {10, 10, 9}},
      {"backend empty", 25, nullptr, 25, {"25"}, {10, 10, 4}},
      {"backend garbage", 4, "4x", 4, {"4"}, {3}},
      {"backend past the last level", 5, "900", 60, {}, {10, 10, 10, 10, 10, 9}},
      {"level one", 1, "1", 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one handler and one set of prefs, so uploads, remote data and best scores of
    // the case before have to go first.
    handler->sentBatches.clear();
    handler->playerData.clear();
    ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, {});
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, c.local);
    if (c.remote) handler->playerData[StoreManager::levelsUnlockedStr] = c.remote;
    // Starts out true so that the check below can tell a merge that cleared it from one that left
    // it alone.
    WinningConditions::Maxlevelplayed = true;
    merge->SetLevelsData();
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), c.after);
    EXPECT_EQ(WinningConditions::Maxlevelplayed, c.after == c.local) << "a level from the backend needs no animation";
    EXPECT_EQ(uploadsOf(StoreManager::levelsUnlockedStr), c.uploaded);
    EXPECT_EQ(scoreBatchSizes(), c.scoreBatches);
  }
}

TEST_F(Merge, BestScoresTakeTheLargerAndEveryCompletedLevelGoesUp) {
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 4);
  ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, {100, 200, 300});
  // The remote 6 beats the local 4, so levels 1 to 5 count as completed. No upload of the level is
  // due, and the five scores fit one batch, which is why a single batch is expected.
  handler->playerData = {{StoreManager::levelsUnlockedStr, "6"},
                         {"level1", "150"},   // higher: comes down
                         {"level2", "50"},    // lower: the device's goes up
                         {"level3", "-7"},    // not a score: ignored
                         {"level5", "900"}};  // below the merged level 6: comes down too
  merge->SetLevelsData();
  const std::vector<int> bests = ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  ASSERT_EQ(bests.size(), 60u) << "grown to the level count";
  EXPECT_EQ((std::vector<int>(bests.begin(), bests.begin() + 5)), (std::vector<int>{150, 200, 300, 0, 900}));
  ASSERT_EQ(handler->sentBatches.size(), 1u);
  EXPECT_EQ(handler->sentBatches[0], (PlayFabHandler::Pairs{{"level1", "150"}, {"level2", "200"}, {"level3", "300"},
                                                            {"level4", "0"}, {"level5", "900"}}));
}

TEST_F(Merge, StarsTakeTheLargerDigitPerLevelAtTheLevelCount) {
  struct Case {
    const char* name;
    const char* local;
    const char* remote;  // nullptr: none
    int levels;
    const char* stored;
    const char* uploaded;
  };
  // In the first case the larger digits of 3210 and 1302 are 3312, filled with zeros to six
  // levels. Without remote stars the local text stays as it is, unpadded. In the last one neither
  // the 9 nor the x counts as stars, so the local 1 stays, the x becomes 0 and the 2 is taken.
  const Case cases[] = {
      {"both", "3210", "1302", 6, "331200", "331200"},
      {"no remote", "32", nullptr, 6, "32", "32"},
      {"empty remote, empty local", "", "", 6, "", ""},
      {"local too long", "33333333", "1", 4, "3333", "3333"},
      {"remote not digits", "1", "9x2", 3, "102", "102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handler->sentBatches.clear();
    handler->playerData.clear();
    LevelsController::TotalLevels = c.levels;
    PlayerPrefs::setString(StoreManager::levelstarsStr, c.local);
    if (c.remote) handler->playerData[StoreManager::levelstarsStr] = c.remote;
    merge->SetStarsData();
    EXPECT_EQ(PlayerPrefs::getString(StoreManager::levelstarsStr), c.stored);
    // Exactly one upload is expected in each case, even when the backend had no stars or the text
    // is empty.
    EXPECT_EQ(uploadsOf(StoreManager::levelstarsStr), std::vector<std::string>{c.uploaded});
  }
}

TEST_F(Merge, OneFlagStartsOneMergeOnTheNextFrame) {
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 2);
  merge->GotDataWithFB = true;
  h.frames(1);
  EXPECT_FALSE(merge->GotDataWithFB);
  const size_t afterOne = handler->sentBatches.size();
  EXPECT_EQ(afterOne, 3u) << "the unlocked level, one score batch, the stars";
  h.frames(3);
  EXPECT_EQ(handler->sentBatches.size(), afterOne);
}

TEST(MergeOnTheMap, TheMapShowingRedrawsItsLocksAfterAMerge) {
  harness::Harness h;
  PlayFabInit::resetStatics();
  PlayFabHandler::resetStatics();
  GetPlayFabData::resetStatics();
  LevelsController::resetStatics();
  scenes::registerAll(h.engine());
  PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  h.engine().loadScene("LevelSelection");
  h.frames(3);
  LevelsController* map = LevelsController::Instance();
  ASSERT_NE(map, nullptr);
  // Levels are numbered from 1 but stored from 0; a locked one shows the second levelLock sprite.
  auto locked = [&](int level) {
    return map->Levels.at(static_cast<size_t>(level - 1))->gameObject()->getComponent<engine::SpriteRenderer>()->sprite ==
           map->levelLock[1];
  };
  // Level 6 must be locked before the merge, or finding it open afterwards would prove nothing.
  ASSERT_TRUE(locked(6));
  // The run's backend object is there with the map; the full read brought level 8.
  ASSERT_NE(PlayFabHandler::Instance(), nullptr);
  // The value goes into the handler's mirror before the flag is raised, since the next frame's
  // merge reads it from there.
  PlayFabHandler::Instance()->playerData[StoreManager::levelsUnlockedStr] = "8";
  GetPlayFabData::Instance()->GotDataWithFB = true;
  h.frames(1);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 8);
  EXPECT_FALSE(locked(6));
  EXPECT_FALSE(locked(8));
  EXPECT_TRUE(locked(9));
  LevelsController::resetStatics();
  PlayFabInit::resetStatics();
  PlayFabHandler::resetStatics();
  GetPlayFabData::resetStatics();
}

}  // namespace
