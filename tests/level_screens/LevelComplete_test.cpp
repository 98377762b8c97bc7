// The level-complete page's best scores, leaderboard total and challenge coins.
#include "level_screens/LevelComplete.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "support/Harness.h"

using engine::ArrayPrefs;
using engine::PlayerPrefs;

namespace {

// Covers the page's score arithmetic on plain vectors, without a scene: growing the table, raising
// one best and adding up the total.
TEST(LevelCompleteBests, GrowToTheLevelCountRaiseOnlyAndSumTheUnbrokenRun) {
  struct Grow {
    size_t stored;
    int total;
    size_t after;
  };
  // A short table is filled up with zeros, so 80 entries become 100. A table longer than the level
  // count is not cut: 120 entries stay 120.
  for (const Grow& g : {Grow{0, 100, 100}, Grow{80, 100, 100}, Grow{120, 100, 120}, Grow{5, 5, 5}}) {
    // Stored entries are all 7, which tells them from the zeros added behind them.
    std::vector<int> stored(g.stored, 7);
    const std::vector<int> grown = LevelComplete::grownHighScores(stored, g.total);
    ASSERT_EQ(grown.size(), g.after) << g.stored;
    for (size_t i = 0; i < grown.size(); ++i) EXPECT_EQ(grown[i], i < g.stored ? 7 : 0) << i;
  }
  std::vector<int> bests(100, 0);
  // Levels count from 1 and the table from 0, so level 5 is entry 4. Levels 101 and 0 fall outside
  // the 100 entries and must return false.
  EXPECT_TRUE(LevelComplete::raiseBest(bests, 5, 4321.7));
  EXPECT_EQ(bests[4], 4321) << "whole numbers, truncated";
  EXPECT_FALSE(LevelComplete::raiseBest(bests, 5, 4321)) << "an equal score changes nothing";
  EXPECT_FALSE(LevelComplete::raiseBest(bests, 5, 100));
  EXPECT_FALSE(LevelComplete::raiseBest(bests, 101, 9999)) << "past the table";
  EXPECT_FALSE(LevelComplete::raiseBest(bests, 0, 9999));
  // The sum stops at the first zero: 500 + 700 gives 1200 and the 900 behind the gap is left out.
  // A zero in front gives 0.
  EXPECT_EQ(LevelComplete::leaderboardTotal({500, 700, 0, 900}), 1200);
  EXPECT_EQ(LevelComplete::leaderboardTotal({0, 700}), 0);
  // The sum of 4,000,000,000 is beyond a 32-bit int, whose largest value is 2,147,483,647, so the
  // total has to be added up in a wider type.
  EXPECT_EQ(LevelComplete::leaderboardTotal({2'000'000'000, 2'000'000'000}), 4'000'000'000LL) << "no overflow";
}

// The page's object is switched off after it is built, and the tests call SetValues directly.
// TearDown restores the level, mode and score statics for later tests.
struct Page : ::testing::Test {
  harness::Harness h;
  LevelComplete* page = nullptr;
  void SetUp() override {
    LevelsController::resetStatics();
    engine::GameObject* root = engine::GameObject::create("LevelComplete");
    root->addComponent<engine::Image>();
    page = root->addComponent<LevelComplete>();
    page->BestScore = engine::GameObject::create("Best")->addComponent<engine::Text>();
    root->setActive(false);
  }
  void TearDown() override {
    LevelsController::resetStatics();
    TeskLevelParserXML::currentLevel = 1;
    GameManager::score = 0;
  }
  // SetValues reads the level, the mode and the score from statics, so all three are set before
  // it. A level above 1000 is a challenge: 1003 is challenge 3.
  void win(int level, float score) {
    TeskLevelParserXML::currentLevel = level;
    LevelsController::IsChallengeMode = level > 1000;
    GameManager::score = score;
    page->SetValues();
  }
  static int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, 0); }
};

// The stored list grows to the 40 levels on the first win, and 4321.7 is kept as 4321. The second
// win shows the kept best, not its own 1000.
TEST_F(Page, ALevelWinKeepsTheBestScoreGrownToTheLevelCount) {
  LevelsController::TotalLevels = 40;
  win(5, 4321.7f);
  std::vector<int> bests = ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  ASSERT_EQ(bests.size(), 40u);
  EXPECT_EQ(bests[4], 4321);
  EXPECT_EQ(page->BestScore->text, "4321");
  win(5, 1000);
  EXPECT_EQ(ArrayPrefs::getIntArray(StoreManager::BEST_SCORES)[4], 4321) << "a lower score keeps the best";
  EXPECT_EQ(page->BestScore->text, "4321");
}

// Challenge 3 pays 50 and challenge 11 pays 100, so the purse goes from 0 to 50 to 150, and the
// repeats leave it unchanged.
TEST_F(Page, AChallengePaysItsCoinsOnlyOnItsFirstWinAndLeavesTheLevelBestsAlone) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 0);
  win(1003, 2000);
  EXPECT_EQ(coins(), 50);
  EXPECT_FALSE(page->BestScore->gameObject()->activeSelf());
  win(1003, 5000);
  EXPECT_EQ(coins(), 50) << "a replayed challenge pays nothing more";
  // A first win with a score of 0 must still count as won; otherwise the win with 300 after it
  // would be paid again.
  win(1011, 0);
  EXPECT_EQ(coins(), 150) << "past challenge 10 it pays 100, even with no score";
  win(1011, 300);
  EXPECT_EQ(coins(), 150);
  EXPECT_TRUE(ArrayPrefs::getIntArray(StoreManager::BEST_SCORES).empty()) << "challenges keep no level best";
}

}  // namespace
