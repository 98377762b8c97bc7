#include "social/GSConfig.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "economy/counts/StoreManager.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/WallClock.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/SavedGameRestore.h"
#include "support/Harness.h"

using engine::PlayerPrefs;
using engine::platform::GameServices;

namespace {

struct CountersTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { GSConfig::resetStatics(); }
  void TearDown() override { GSConfig::resetStatics(); }
};

TEST_F(CountersTest, EachRaiseStoresTheWholeListUnderItsKey) {
  GSConfig::addObjCollected(4);
  GSConfig::addObjCollected(4);
  GSConfig::addObjCollected(17);
  // The list has 18 slots, 0 to 17, so 17 is the last valid one. Raising 4 twice and 17 once
  // leaves 2 and 1 there and zeros elsewhere.
  std::vector<int> expected(18, 0);
  expected[4] = 2;
  expected[17] = 1;
  // The key is spelled out instead of taken from GSConfig::objCollectedKey: changing it would lose
  // the counts players already have, and this check would then fail.
  EXPECT_EQ(engine::ArrayPrefs::getIntArray("objCollectedCount"), expected);
  PlayerPrefs::save();
  // A new run reads them back.
  GSConfig::resetStatics();
  GSConfig::loadObjCollectList();
  EXPECT_EQ(GSConfig::objCollectList, expected);
}

TEST_F(CountersTest, NothingStoredReadsAsZerosAndAShortListKeepsItsCounts) {
  // The 9 exists only in memory. Loading replaces the list rather than merging into it, so with
  // nothing stored it goes back to zero.
  GSConfig::objCollectList[3] = 9;
  GSConfig::loadObjCollectList();
  EXPECT_EQ(GSConfig::objCollectList, std::vector<int>(18, 0));
  // Only two counts are stored; loading keeps them in slots 0 and 1 and fills up to 18, so that
  // raising slot 16 below stays within the list.
  engine::ArrayPrefs::setIntArray(GSConfig::objCollectedKey, {5, 6});
  GSConfig::loadObjCollectList();
  ASSERT_EQ(GSConfig::objCollectList.size(), 18u);
  EXPECT_EQ(GSConfig::objCollectList[0], 5);
  EXPECT_EQ(GSConfig::objCollectList[1], 6);
  GSConfig::addObjCollected(16);
  EXPECT_EQ(engine::ArrayPrefs::getIntArray(GSConfig::objCollectedKey).size(), 18u);
}

TEST_F(CountersTest, TheComponentLoadsTheCountersWhenItStarts) {
  engine::ArrayPrefs::setIntArray(GSConfig::objCollectedKey, std::vector<int>(18, 2));
  engine::GameObject::create("services")->addComponent<GSConfig>();
  // Adding the component doesn't load yet; the counters arrive with the first frame. Code that
  // reads them earlier sees zeros.
  EXPECT_EQ(GSConfig::objCollectList[0], 0);
  h.frames(1);
  EXPECT_EQ(GSConfig::objCollectList, std::vector<int>(18, 2));
}

struct GameServicesTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override {
    GSConfig::resetStatics();
    GameConfigs2015::ShowAchievementsOnSignIn = GameConfigs2015::ShowLeaderBoardsOnSignIn = false;
  }
  // ForMobile is put back to true because one test switches it off, and the setting would
  // otherwise reach the tests that follow.
  void TearDown() override {
    GSConfig::resetStatics();
    gameConfigs::ForMobile = true;
    GameConfigs2015::ShowAchievementsOnSignIn = GameConfigs2015::ShowLeaderBoardsOnSignIn = false;
  }
  // The assert leaves only this helper when it fails, not the calling test, which goes on after
  // the recorded failure.
  void signIn() {
    GameServices::authenticate();
    h.frames(1);
    ASSERT_TRUE(GameServices::isSignedIn());
  }
  // Writes the three stored values directly, in the same order as the saved-game text:
  // progress(37, 1250, 4) becomes 37_1250_4.
  static void progress(int level, int coins, int daily) {
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, level);
    PlayerPrefs::setInt(StoreManager::KEY_COINS, coins);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, daily);
  }
};

TEST_F(GameServicesTest, AchievementsUnlockAtTheirLevelsOnMobileOnly) {
  signIn();
  // Each pair is the unlocked level and the number of achievements due. Levels 4 and 5 sit on
  // either side of the first threshold, and the unlocked ones must be the leading entries of
  // Achievements, in order.
  const std::pair<int, size_t> cases[] = {{4, 0}, {5, 1}, {50, 5}, {101, 8}, {150, 10}};
  for (auto [level, unlocked] : cases) {
    SCOPED_TRACE(level);
    // The reset drops the previous case's unlocks and also its sign-in, hence the second signIn.
    GameServices::reset();
    signIn();
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, level);
    GSConfig::CheckAchievments();
    const auto& got = GameServices::unlockedAchievements();
    ASSERT_EQ(got.size(), unlocked);
    for (size_t i = 0; i < unlocked; ++i) EXPECT_EQ(got[i], GSConfig::Achievements[i]);
  }
  GameServices::reset();
  signIn();
  // The level stored by the last case, 150, is left alone, so the platform flag is all that keeps
  // the list empty.
  gameConfigs::ForMobile = false;
  GSConfig::CheckAchievments();
  EXPECT_TRUE(GameServices::unlockedAchievements().empty());
}

TEST_F(GameServicesTest, TheLeaderboardTakesA64BitTotal) {
  signIn();
  // Four billion is above 2,147,483,647, the largest 32-bit signed value, so a narrowing anywhere
  // on the way would change the score.
  GSConfig::PushLeaderBoardScore(4'000'000'000LL);
  ASSERT_EQ(GameServices::submittedScores().size(), 1u);
  EXPECT_EQ(GameServices::submittedScores()[0].score, 4'000'000'000LL);
  EXPECT_EQ(GameServices::submittedScores()[0].leaderboard, GSConfig::LeaderBoardID);
}

TEST_F(GameServicesTest, TheSavedGameTextAndItsDescription) {
  EXPECT_EQ(GSConfig::savedGameText(), "1_1_1") << "nothing stored";
  progress(37, 1250, 4);
  EXPECT_EQ(GSConfig::savedGameText(), "37_1250_4");
  EXPECT_EQ(GSConfig::savedGameDescription(), "37 Levels, 1250 Coins, 4 DailyChallenge");
  // This test never signs in, so the save must be dropped without creating an entry.
  GSConfig::SaveMyDataSavedGames();
  EXPECT_FALSE(GameServices::savedGameModified(GSConfig::savedGameKey)) << "never written while signed out";
}

TEST_F(GameServicesTest, ARestoreGivesCoinsOnlyFromASavedGameNewerThanTheDevice) {
  signIn();
  engine::platform::WallClock::fix(1'000'000);
  progress(37, 1250, 4);
  GSConfig::SaveMyDataSavedGames();
  EXPECT_EQ(GameServices::savedGameDescription(GSConfig::savedGameKey), "37 Levels, 1250 Coins, 4 DailyChallenge");
  auto restore = [] {
    std::string text;
    GameServices::savedGameLoaded.add("t", [&](const std::string&, const std::vector<uint8_t>& d) { text.assign(d.begin(), d.end()); });
    GameServices::loadSavedGame(GSConfig::savedGameKey);
    return text;
  };
  std::string text = restore();
  h.frames(1);
  GameServices::savedGameLoaded.clear();
  ASSERT_EQ(text, "37_1250_4");

  // The player spends coins; bringing back the device's own saved game gives none back.
  progress(40, 300, 2);
  engine::platform::WallClock::fix(1'000'100);
  // Level and daily count keep the higher value: 40 over 37, and 4 over 2. Coins stay at 300
  // because TakeSavedGame finds the device's own save, not a newer one; adding its 1250 would
  // refund what was spent.
  ASSERT_TRUE(SavedGameRestore::apply(text, 100, GSConfig::TakeSavedGame(GSConfig::savedGameKey)));
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 40);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), 300);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge), 4);

  // A saved game written later (another device) counts its coins, once.
  const std::string later = "12_5000_1";
  // Written past GSConfig at 1,000,100, later than the device's own save at 1,000,000, so it looks
  // like one from elsewhere. The first TakeSavedGame accepts it and notes its time; the second
  // finds nothing newer, which keeps the coins from counting twice.
  GameServices::writeSavedGame(GSConfig::savedGameKey, std::vector<uint8_t>(later.begin(), later.end()));
  EXPECT_TRUE(GSConfig::TakeSavedGame(GSConfig::savedGameKey));
  EXPECT_FALSE(GSConfig::TakeSavedGame(GSConfig::savedGameKey)) << "taken in, it is the device's time";
}

TEST_F(GameServicesTest, AScreenOpensWhenSignedInElseItSignsInAndRemembersIt) {
  // Signed out, the call only starts the sign-in and sets the flag. After a frame the second call
  // opens the screen and clears the flag; the total of 1 shows that nothing had opened in between.
  GSConfig::ShowAchievements();
  EXPECT_TRUE(GameConfigs2015::ShowAchievementsOnSignIn);
  EXPECT_EQ(GameServices::asked().signIns, 1);
  EXPECT_EQ(GameServices::asked().achievements, 0);
  h.frames(1);
  GSConfig::ShowAchievements();
  EXPECT_FALSE(GameConfigs2015::ShowAchievementsOnSignIn);
  EXPECT_EQ(GameServices::asked().achievements, 1);
  GSConfig::ShowLeaderBoard();
  EXPECT_EQ(GameServices::asked().leaderboards, 1);
  EXPECT_EQ(GameServices::asked().signIns, 1);
}

}  // namespace
