// The older result pages: the best-score tables, the daily challenges' coins, the stars each started by
// the end of the one before, the page actions after the set delay, and the free-coins badges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "goals/GameProgressBar.h"
#include "level_map/LController.h"
#include "level_screens/LFAnim.h"
#include "level_screens/LcAnim.h"
#include "services/inhouse/gameConfigs.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Tests the older win and fail pages in two ways. Their table, coin and text helpers are called
// directly with plain values, while the pages themselves are built by hand from bare objects and
// driven with harness time. For the win page the fixture builds the parts, runs one frame in which
// the page hides itself, then activates it, and the times in the tests count from that activation.
// Level number, score and stored prefs are therefore set before the page opens, and results are
// read back from its parts and from the stored tables.
TEST(OlderCompleteTables, HighScoreWidensToTheLevelCountAndALongerTableStays) {
  // Zeros are appended at the end, so a score keeps its index: eight entries asked to become ten
  // gain two zeros, while three asked to become two are not cut.
  EXPECT_EQ(LcAnim::widened({1, 2, 3, 4, 5, 6, 7, 8}, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
  EXPECT_EQ(LcAnim::widened({1, 2, 3}, 2), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(LcAnim::widened({}, 3), (std::vector<int>{0, 0, 0}));
}

TEST(OlderCompleteTables, ABestScoreRisesOnlyInsideTheTable) {
  // One table goes through all six calls, so the comparison at the end also proves that the
  // refused calls wrote nothing. The index counts from zero, which makes 3 the first one past this
  // table.
  std::vector<int> t{0, 50, 0};
  EXPECT_TRUE(LcAnim::raise(t, 0, 120));
  EXPECT_FALSE(LcAnim::raise(t, 1, 40)) << "a lower score leaves the best";
  EXPECT_FALSE(LcAnim::raise(t, 1, 50));
  EXPECT_FALSE(LcAnim::raise(t, 3, 999)) << "past the table";
  EXPECT_FALSE(LcAnim::raise(t, -1, 999));
  // Five billion does not fit a 32-bit int. Plain narrowing would leave 705,032,704, which still
  // looks like a believable score, so the entry must stop at the int maximum instead.
  EXPECT_TRUE(LcAnim::raise(t, 2, 5'000'000'000LL)) << "capped, not wrapped";
  EXPECT_EQ(t, (std::vector<int>{120, 50, std::numeric_limits<int>::max()}));
}

TEST(OlderCompleteTables, TheLeaderboardAddsUpToTheFirstLevelWithoutAScore) {
  // The flag is the expected return value, and the sum is compared only when that flag is true.
  struct Case {
    std::vector<int> bests;
    bool sent;
    long long sum;
  };
  // In the first row 10 + 20 is summed and the zero stops the walk, so the 5 behind it does not
  // count. A zero in front still sends a sum of 0, but a table without any zero, the empty one
  // included, sends nothing.
  const Case cases[] = {{{10, 20, 0, 5}, true, 30}, {{0, 20}, true, 0}, {{10, 20, 30}, false, 0}, {{}, false, 0}};
  for (const Case& c : cases) {
    // No expected sum is negative, so a call that returns true without writing its result fails
    // the comparison.
    long long sum = -1;
    EXPECT_EQ(LcAnim::leaderboardSum(c.bests, sum), c.sent);
    if (c.sent) {
      EXPECT_EQ(sum, c.sum);
    }
  }
}

TEST(OlderCompleteTables, ChallengesPayFiftyUpToTheTenthAndAHundredAfter) {
  // Challenge k is level 1000 + k, as the older map plays it.
  const std::pair<int, int> cases[] = {{1001, 50}, {1010, 50}, {1011, 100}, {1020, 100}, {1000, 0}, {1021, 0}, {5, 0}};
  // The rows sit on both edges of the two paying ranges, 1001 to 1010 and 1011 to 1020. Their
  // outer neighbours 1000 and 1021 pay nothing, and neither does the ordinary level 5.
  for (auto [level, coins] : cases) EXPECT_EQ(LcAnim::challengeMoney(level), coins) << level;
  EXPECT_EQ(LcAnim::levelLine(LController::challengeLevel(1), true), "Level 1");
  EXPECT_EQ(LcAnim::levelLine(LController::challengeLevel(11), true), "Level 11");
  EXPECT_EQ(LcAnim::levelLine(7, false), "Level 7");
  EXPECT_EQ(LcAnim::coinsToast(50), "Successfully 50added Coins");
}

class OlderCompletePage : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSession::resetStatics();
    LController::resetStatics();
    // The best-score table is widened to this count when a win is kept, which is why the tests
    // expect ten entries. It is set after the reset so that the reset cannot undo it.
    LController::totallevels = 10;
  }
  void TearDown() override {
    LController::resetStatics();
    app::GameSession::resetStatics();
  }

  GameObject* part(GameObject* parent, const std::string& name) {
    GameObject* g = GameObject::create(name);
    g->transform()->setParent(parent->transform(), false);
    return g;
  }
  engine::TextMesh* text(GameObject* parent, const std::string& name) {
    return part(parent, name)->addComponent<engine::TextMesh>();
  }

  // The page with its stars, texts and badge; shown as the popup switcher shows it.
  LcAnim* page(int stars) {
    // The star count reaches the page through this bar and not through a field of the page, so the
    // bar has to exist before the page opens.
    GameObject::create("Bar")->addComponent<GameProgressBar>()->StarCount = stars;
    // The parts are assigned before the build ends, so they are in place when the first frame
    // runs.
    engine::Engine::current().beginBuild();
    GameObject* root = GameObject::create("LevelCom");
    auto* lc = root->addComponent<LcAnim>();
    lc->LcPage = part(root, "LcPage");
    lc->Star1 = part(root, "Star1");
    lc->Star2 = part(root, "Star2");
    lc->Star3 = part(root, "Star3");
    lc->Board1 = part(root, "Board1");
    lc->Score = text(root, "Score");
    lc->BestScore = text(root, "BestScore");
    lc->BestScoreTxt = part(root, "BestScoreTxt");
    lc->Level_no = text(root, "Level_no");
    lc->FbfreecoinsImg = part(root, "FbfreecoinsImg");
    engine::Engine::current().endBuild();
    // The page has turned itself off by the end of this frame. Without it the activation below
    // would change nothing, and the page would not open.
    h.frames(1);
    EXPECT_FALSE(root->activeSelf()) << "hidden until the win";
    root->setActive(true);
    return lc;
  }
  float scale(const engine::Ref<GameObject>& g) { return g->transform()->localScale().x; }
  std::vector<int> bests() { return engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES); }

  // As a member it is constructed before SetUp and destroyed after TearDown, so the static resets
  // on both sides run while the harness exists.
  harness::Harness h;
};

// Without the well-done character the page shows 2.3 s after it opens; the first star's tweens end 0.8 s
// after that.
constexpr double kShow = 2.3;
constexpr double kStar1Ends = kShow + 0.8;

TEST_F(OlderCompletePage, EachStarStartsWhenTheOneBeforeHasLanded) {
  TeskLevelParserXML::currentLevel = 3;
  LcAnim* lc = page(3);
  // The looks fall at 3.05, 3.15, 3.65 and 3.85 s. Star 1 lands at 3.1 s and star 2 begins then,
  // so its second tween ends at 3.8 s, between the last two looks.
  h.advance(kStar1Ends - 0.05);
  EXPECT_GT(scale(lc->Star1), 1.0f) << "star 1 still coming down";
  EXPECT_FLOAT_EQ(scale(lc->Star2), 0) << "star 2 waits for star 1";
  h.advance(0.1);
  EXPECT_NEAR(scale(lc->Star1), 1, 1e-3);
  EXPECT_GT(scale(lc->Star2), 0);
  // Star 2's second tween ends 0.7 s after it began; star 3 waits for it.
  h.advance(0.5);
  EXPECT_FLOAT_EQ(scale(lc->Star3), 0);
  h.advance(0.2);
  EXPECT_GT(scale(lc->Star3), 0);
  h.advance(1);
  for (auto* s : {&lc->Star1, &lc->Star2, &lc->Star3}) EXPECT_NEAR(scale(*s), 1, 1e-3);
}

TEST_F(OlderCompletePage, OneStarShowsOnlyTheFirstYetThePageActionsRunAfterTheirDelay) {
  TeskLevelParserXML::currentLevel = 2;
  PlayerPrefs::setInt("LALF", 4);
  LcAnim* lc = page(1);
  // The two looks lie 0.1 s before and 0.1 s after the delay, which counts from the landing of
  // star 1 even though no other star follows.
  h.advance(kStar1Ends + gameConfigs::LcAdDelay - 0.1);
  EXPECT_EQ(PlayerPrefs::getInt("LALF", -1), 4);
  h.advance(0.2);
  EXPECT_EQ(PlayerPrefs::getInt("LALF", -1), 0) << "the failures in a row end with the page actions";
  h.advance(2);
  EXPECT_NEAR(scale(lc->Star1), 1, 1e-3);
  EXPECT_FLOAT_EQ(scale(lc->Star2), 0);
  EXPECT_FLOAT_EQ(scale(lc->Star3), 0);
}

TEST_F(OlderCompletePage, AWinKeepsTheBestScoreOfItsLevelAndShowsIt) {
  TeskLevelParserXML::currentLevel = 4;
  engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, {5, 6, 7, 8, 9, 10, 11, 12});
  // Both values are set alike, so the test does not depend on which of them is stored and which is
  // displayed.
  GameManager::score = GameManager::scoreToShow = 1234;
  LcAnim* lc = page(2);
  h.advance(kShow + 0.6);
  // Level 4 is index 3, so the 8 there becomes 1234, and the eight stored entries are widened to
  // ten in the same step.
  EXPECT_EQ(bests(), (std::vector<int>{5, 6, 7, 1234, 9, 10, 11, 12, 0, 0}));
  EXPECT_EQ(lc->Score->text, "1234");
  EXPECT_EQ(lc->BestScore->text, "1234");
  EXPECT_TRUE(lc->BestScore->gameObject()->activeSelf());
  EXPECT_EQ(lc->Level_no->text, "Level 4");
}

TEST_F(OlderCompletePage, ALowerScoreLaterLeavesTheBest) {
  TeskLevelParserXML::currentLevel = 1;
  engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, std::vector<int>(10, 0));
  GameManager::score = GameManager::scoreToShow = 900;
  page(1);
  h.advance(kShow + 0.6);
  GameManager::score = GameManager::scoreToShow = 300;
  // The first page is left standing and a second one is built beside it. The stored 900 must come
  // from the table, since the current score is now 300.
  LcAnim* again = page(1);
  h.advance(kShow + 0.6);
  EXPECT_EQ(bests()[0], 900);
  EXPECT_EQ(again->BestScore->text, "900");
  EXPECT_EQ(again->Score->text, "300");
}

TEST_F(OlderCompletePage, DailyChallengesPayTheirCoinsAndHideTheBestScore) {
  for (auto [level, coins, line] : {std::tuple{1001, 50, "Level 1"}, std::tuple{1011, 100, "Level 11"},
                                     std::tuple{1020, 100, "Level 20"}}) {
    SCOPED_TRACE(line);
    LController::ChallengeMode = true;
    TeskLevelParserXML::currentLevel = level;
    GameManager::score = GameManager::scoreToShow = 700;
    // Coins carry over from one round of the loop to the next, so the payment is measured as a
    // difference.
    const int before = StoreManager::SHOWCOINS();
    LcAnim* lc = page(3);
    h.advance(kShow + 1);
    EXPECT_EQ(StoreManager::SHOWCOINS() - before, coins);
    EXPECT_EQ(lc->Level_no->text, line);
    EXPECT_FALSE(lc->BestScoreTxt->activeSelf());
    EXPECT_FALSE(lc->BestScore->gameObject()->activeSelf());
    EXPECT_TRUE(lc->Score->gameObject()->activeSelf());
    // Challenge 1 is kept at index 1, unlike the map's table, where level 1 is index 0.
    EXPECT_EQ(engine::ArrayPrefs::getIntArray(StoreManager::DAILY_BEST_SCORE)[static_cast<size_t>(level - 1000)], 700)
        << "kept at the challenge's number, as the newer page keeps it";
    EXPECT_TRUE(bests().empty() || bests()[0] == 0) << "a challenge leaves the map's table";
    engine::destroy(lc->gameObject());
    h.frames(1);
  }
}

TEST_F(OlderCompletePage, AChallengeWonAgainPaysNothingAndSaysNothing) {
  LController::ChallengeMode = true;
  TeskLevelParserXML::currentLevel = LController::challengeLevel(3);
  GameManager::score = GameManager::scoreToShow = 700;
  LcAnim* first = page(3);
  h.advance(kShow + 1);
  engine::destroy(first->gameObject());
  h.frames(1);
  // Read after the first win, so the 50 coins of that win are already included and any further
  // payment would show.
  const int before = StoreManager::SHOWCOINS();
  GameManager::score = GameManager::scoreToShow = 900;
  page(3);
  h.advance(kShow + 1);
  EXPECT_EQ(StoreManager::SHOWCOINS(), before) << "the coins of a challenge are paid on its first win";
  EXPECT_EQ(engine::ArrayPrefs::getIntArray(StoreManager::DAILY_BEST_SCORE)[3], 900) << "the best still rises";
}

TEST_F(OlderCompletePage, TheFreeCoinsBadgeGoesOnceThePlayerHasLoggedIn) {
  TeskLevelParserXML::currentLevel = 1;
  LcAnim* shown = page(1);
  h.frames(1);
  EXPECT_TRUE(shown->FbfreecoinsImg->activeSelf());
  // Stored between the two pages, so the second one opens with the login already known.
  PlayerPrefs::setInt(StoreManager::FBLOGIN_FIRSTTIME, 1);
  LcAnim* hidden = page(1);
  h.frames(1);
  EXPECT_FALSE(hidden->FbfreecoinsImg->activeSelf());
}

TEST(OlderFailPage, TheFreeCoinsBadgeShowsOnlyWhileThePlayerNeverLoggedIn) {
  for (int loggedIn : {-1, 0, 1}) {
    harness::Harness h;
    app::GameSession::resetStatics();
    // With -1 the pref is not written at all, which tests a missing value apart from a stored 0.
    // Both must show the badge, and only 1 hides it.
    if (loggedIn >= 0) PlayerPrefs::setInt(StoreManager::FBLOGIN_FIRSTTIME, loggedIn);
    engine::Engine::current().beginBuild();
    GameObject* root = GameObject::create("LevelFailNew");
    auto* lf = root->addComponent<LFAnim>();
    GameObject* badge = GameObject::create("FreeCoinsImage");
    badge->transform()->setParent(root->transform(), false);
    lf->FreeCoinsImage = badge;
    GameObject* board = GameObject::create("Board1");
    board->transform()->setParent(root->transform(), false);
    lf->Board1 = board;
    engine::Engine::current().endBuild();
    h.frames(1);
    EXPECT_EQ(LFAnim::obj.get(), lf);
    EXPECT_FLOAT_EQ(board->transform()->localPosition().x, -30) << "its parts wait off the page";
    EXPECT_EQ(badge->activeSelf(), loggedIn != 1) << loggedIn;
    // Unlike the win page, this one is not started by activation here: its board waits at x = -30
    // until this call and reaches 0 within 0.6 s.
    lf->startPageAnimation();
    h.advance(0.6);
    EXPECT_NEAR(board->transform()->localPosition().x, 0, 1e-3);
    app::GameSession::resetStatics();
  }
}

}  // namespace
