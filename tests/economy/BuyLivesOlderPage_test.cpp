// The older get-more-lives page: opened from the board's lives button, refilled for coins (or left for the
// older store page when coins are short), closed by its close button.
#include "economy/BuyLivesOlderPage.h"

#include <gtest/gtest.h>

#include "economy/CountTimer.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_map/TargetBoard.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/SETTINGUTILS.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Works on a hand-built page with its two buttons parented to it and a separate lives button. The
// wall clock stands still, so no life is earned by waiting, and the statics are reset on both
// sides of a test because they outlive the scene.
struct OlderPage : ::testing::Test {
  harness::Harness h;
  Buttonlives* open = nullptr;
  RefillLives* refill = nullptr;
  Closeit* close = nullptr;
  GameObject* page = nullptr;
  void SetUp() override {
    reset();
    engine::platform::WallClock::fix(1'750'000'000);
    // No test hands this page to the lives button, yet the first one expects getmorelivesobj to
    // hold it, so the object has to carry this name.
    page = GameObject::create(Buttonlives::kPageName);
    refill = GameObject::create("Refill")->addComponent<RefillLives>();
    refill->transform()->setParent(page->transform());
    close = GameObject::create("Close")->addComponent<Closeit>();
    close->transform()->setParent(page->transform());
    open = GameObject::create("LivesButton")->addComponent<Buttonlives>();
    h.frames(2);
  }
  void TearDown() override {
    reset();
    engine::platform::WallClock::fix(std::nullopt);
  }
  static void reset() {
    CountTimer::resetStatics();
    StoreManager::resetStatics();
    gameConfigs::ismoreGamesShowing = false;
    WinningConditions::Maxlevelplayed = false;
  }
  static void hold(int lives, int coins) {
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, lives);
    PlayerPrefs::setInt(StoreManager::KEY_COINS, coins);
  }
  float pageScale() const { return page->transform()->localScale().x; }
};

TEST_F(OlderPage, ItStartsHiddenAndTheLivesButtonOpensItUnlessTheBoardIsBusy) {
  EXPECT_EQ(open->getmorelivesobj.get(), page);
  EXPECT_FALSE(page->activeSelf());
  EXPECT_FLOAT_EQ(pageScale(), 0);
  for (int busy = 0; busy < 2; ++busy) {
    // The two passes raise one flag at a time: pass 0 sets ismoreGamesShowing and clears
    // Maxlevelplayed, pass 1 does the reverse. Each flag must therefore block the opening by
    // itself.
    gameConfigs::ismoreGamesShowing = busy == 0;
    WinningConditions::Maxlevelplayed = busy == 1;
    open->onMouseDown();
    h.advance(0.7);
    EXPECT_FALSE(page->activeSelf()) << busy;
  }
  WinningConditions::Maxlevelplayed = false;
  open->onMouseDown();
  h.advance(0.7);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_NEAR(pageScale(), 1, 1e-3);
  close->onMouseDown();
  h.advance(0.7);
  EXPECT_NEAR(pageScale(), 0, 1e-3);
}

TEST_F(OlderPage, ARefillTakesAHundredCoinsForFiveLivesAndIgnoresAFullCount) {
  struct Case {
    int lives, coins, livesAfter, coinsAfter;
  };
  // The first case shows that a refill fills up to five and does not add five: 4 lives and 150
  // coins end as 5 and 50. The second has exactly the price, which is enough, and the third must
  // leave both numbers alone.
  for (const Case c : {Case{4, 150, 5, 50}, Case{0, 100, 5, 0}, Case{5, 150, 5, 150}}) {
    SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.coins << " coins");
    hold(c.lives, c.coins);
    refill->onMouseDown();
    refill->onMouseDown();  // a second tap before the first was handled
    // The first wait ends before the delay is over; the next 0.1 s brings the total to 0.35 s,
    // just past it.
    h.advance(0.25);
    EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, -1), c.lives) << "handled 0.3 s after the tap";
    h.advance(0.1);
    EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, -1), c.livesAfter);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, -1), c.coinsAfter);
  }
}

TEST_F(OlderPage, TooFewCoinsLeaveForTheOlderStorePage) {
  auto* prices = GameObject::create("StorePage")->addComponent<StorePageAnim>();
  auto* label = GameObject::create("Price")->addComponent<engine::Text>();
  prices->BuyPrices = {label};
  // The older board and its store page.
  auto* board = GameObject::create("TargetBoard")->addComponent<TargetBoard>();
  GameObject* storePage = GameObject::create("Storepage");
  // Hidden by hand, so that its turning active later can only come from the refill's path through
  // the board.
  storePage->setActive(false);
  board->Storepage = storePage;
  TargetBoard::obj = board;
  open->onMouseDown();
  h.advance(0.7);
  // Twenty coins short of the price, so neither the coins nor the lives may change.
  hold(2, 80);
  refill->onMouseDown();
  h.advance(0.35);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, -1), 80);
  EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, -1), 2);
  // This makes 1.25 s since the tap, or 0.95 s since it was handled: long enough for the page to
  // shrink, too early for the store. The later 0.6 s brings it to 1.55 s after the handling.
  h.advance(0.9);
  EXPECT_NEAR(pageScale(), 0, 1e-3) << "the page shrank away";
  EXPECT_FALSE(storePage->activeSelf());
  h.advance(0.6);
  EXPECT_TRUE(storePage->activeSelf()) << "the board's store page 1.5 s after the refill was handled";
  EXPECT_EQ(label->text, "0.00");
}

}  // namespace
