/*
 * Checks how lives are earned back, taken and saved, using a wall clock that stands still unless a
 * test moves it. The stored state is the life count and the start of the current 900 s period:
 * SetDefaults credits whole periods from it, the repeating GetTimeDifference grants lives while
 * the game runs, and DecreaseLive starts a period. The fixture records the seconds the tick
 * announces. Advancing the harness runs the tick but not the wall clock, so a test fixes a new
 * time first and then advances far enough for a tick.
 */
#include "economy/CountTimer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "economy/counts/StoreManager.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_screens/PopUpNavigator.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/services/SETTINGUTILS.h"
#include "support/Harness.h"

using engine::PlayerPrefs;
using engine::platform::WallClock;

namespace {

constexpr std::time_t kNow = 1'750'000'000;

struct Lives : ::testing::Test {
  harness::Harness h;
  std::vector<int> timerTexts;
  void SetUp() override {
    reset();
    WallClock::fix(kNow);
    CountTimer::UpdateTimerTextsEvent.add("test", [this](int s) { timerTexts.push_back(s); });
  }
  void TearDown() override {
    reset();
    WallClock::fix(std::nullopt);
  }
  static void reset() {
    CountTimer::resetStatics();
    StoreManager::resetStatics();
  }
  // Without a counterAgo the key is deleted, as if no period had ever started; a negative one puts
  // the start in the future.
  static void store(int lives, std::optional<long long> counterAgo) {
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, lives);
    if (counterAgo) PlayerPrefs::setString(CountTimer::COUNTER_TIME, WallClock::localDateText(kNow - *counterAgo));
    else PlayerPrefs::deleteKey(CountTimer::COUNTER_TIME);
  }
  static int storedLives() { return PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, -1); }
  // Measures from kNow, not from the clock's present setting, and needs a readable stored time
  // because the parsed value is used unchecked.
  static long long counterAgo() {
    return kNow - *WallClock::parseLocalDateText(PlayerPrefs::getString(CountTimer::COUNTER_TIME));
  }
};

TEST_F(Lives, FirstStartStoresFiveAndTheFirstTickReportsZeroAndStops) {
  CountTimer* clock = CountTimer::Instance();
  clock->SetDefaults();
  EXPECT_EQ(storedLives(), 5);
  h.advance(2);
  // A single entry after two seconds means that the tick ran once and then stopped itself.
  EXPECT_EQ(timerTexts, std::vector<int>{0});
  EXPECT_FALSE(clock->isInvoking("GetTimeDifference"));
  EXPECT_EQ(CountTimer::Instance(), clock);
}

TEST_F(Lives, TimeAwayIsCreditedAndTheRestCountsTowardTheNextLife) {
  struct Case {
    int lives;
    long long ago;  // seconds since "CounterTime"
    int after;
    long long nextIn;  // seconds to the next life (ignored when full)
  };
  // In the first row 1860 s is two periods of 900 plus 60, so 2 lives become 4 and 840 s remain.
  const Case cases[] = {
      {2, 1860, 4, 840},      // two periods and a minute
      {2, 7200, 5, 0},        // eight earned, five at most
      {0, 899, 0, 1},         // not quite one
      {0, 900, 1, 900},       // exactly one
      {3, -2000, 3, 900},     // the clock set back: no time away, and no lives taken
      {4, -1, 4, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.ago << " s");
    store(c.lives, c.ago);
    CountTimer* clock = CountTimer::Instance();
    clock->SetDefaults();
    EXPECT_EQ(storedLives(), c.after);
    EXPECT_EQ(StoreManager::NoOfLives, c.after);
    if (c.after < 5) {
      EXPECT_EQ(clock->secondsLeft(), c.nextIn);
      // The stored start moves forward by the periods credited, keeping the remainder: with 840 s
      // to go it lies 60 s back.
      EXPECT_EQ(counterAgo(), 900 - c.nextIn);
    }
  }
}

TEST_F(Lives, TheTickGrantsOneLifePerPeriodAndStopsWhenFull) {
  store(3, 0);
  CountTimer* clock = CountTimer::Instance();
  clock->SetDefaults();
  h.advance(0.1);
  ASSERT_FALSE(timerTexts.empty());
  EXPECT_EQ(timerTexts.back(), 900);
  WallClock::fix(kNow + 300);
  h.advance(0.6);
  EXPECT_EQ(timerTexts.back(), 600);
  // Hours away while running give one life, and a new period starts at the grant.
  WallClock::fix(kNow + 5000);
  h.advance(0.6);
  EXPECT_EQ(storedLives(), 4);
  EXPECT_EQ(timerTexts.back(), 900);
  h.advance(0.6);
  EXPECT_EQ(storedLives(), 4);
  // The last grant restarted the period at kNow + 5000, so 900 s later the fifth life is due.
  WallClock::fix(kNow + 5900);
  h.advance(0.6);
  EXPECT_EQ(storedLives(), 5);
  h.advance(1.2);
  EXPECT_FALSE(clock->isInvoking("GetTimeDifference"));
  // The clock set back while running: the countdown never exceeds a period.
  clock->DecreaseLive();
  // The loss started a period at kNow + 5900, which now lies in the future. Uncapped, the
  // countdown would show 900 plus 5900 seconds.
  WallClock::fix(kNow);
  h.advance(0.6);
  EXPECT_EQ(timerTexts.back(), 900);
  EXPECT_EQ(storedLives(), 4);
}

TEST_F(Lives, ALossFromFullStartsThePeriodAndLaterLossesLeaveIt) {
  store(5, std::nullopt);
  CountTimer* clock = CountTimer::Instance();
  clock->DecreaseLive();
  EXPECT_EQ(storedLives(), 4);
  EXPECT_EQ(counterAgo(), 0);
  EXPECT_TRUE(clock->isInvoking("GetTimeDifference"));
  WallClock::fix(kNow + 100);
  clock->DecreaseLive();
  EXPECT_EQ(storedLives(), 3);
  // Still zero although the clock moved 100 s: the second loss must not restart the running
  // period, or waiting time would be lost.
  EXPECT_EQ(counterAgo(), 0);
  store(0, 0);
  clock->DecreaseLive();
  EXPECT_EQ(storedLives(), 0);
}

TEST_F(Lives, UnlimitedLivesTakeNothingAndKeepTheCountWithItsKey) {
  CountTimer* clock = CountTimer::Instance();
  store(3, 0);
  StoreManager::NoOfLives = 3;
  // An hour inside the 24 that the purchase lasts; the later 25 is an hour past it.
  PlayerPrefs::setString(StoreManager::PURCHASE_UNLIMITEDLIVES, WallClock::localDateText(kNow - 23 * 3600));
  clock->DecreaseLive();
  EXPECT_EQ(storedLives(), 5);
  EXPECT_EQ(StoreManager::NoOfLives, 5);
  PlayerPrefs::setString(StoreManager::PURCHASE_UNLIMITEDLIVES, WallClock::localDateText(kNow - 25 * 3600));
  clock->DecreaseLive();
  // The lapsed key is removed in the same call that takes a life, so five becomes four.
  EXPECT_FALSE(PlayerPrefs::hasKey(StoreManager::PURCHASE_UNLIMITEDLIVES));
  EXPECT_EQ(storedLives(), 4);
  // This key also prevents the loss, but it leaves the count at four and does not fill it.
  PlayerPrefs::setString(CountTimer::GIVEN_LIVES, WallClock::localDateText(kNow));
  clock->DecreaseLive();
  EXPECT_EQ(storedLives(), 4);
}

TEST_F(Lives, AddedLivesAreClampedAndAnnounced) {
  std::vector<int> announced;
  CountTimer::UpdateLivesTextEvent.add("test", [&](int i) { announced.push_back(i); });
  store(2, 0);
  CountTimer* clock = CountTimer::Instance();
  clock->AddLives(5);
  clock->AddLives(-9);
  store(4, 0);
  GameConfigs2015::ClaimedSuccessEvent.raise();
  // Two plus five stops at five, five minus nine stops at zero, and the claimed reward fills four
  // up to five.
  EXPECT_EQ(announced, (std::vector<int>{5, 0, 5}));
  EXPECT_EQ(storedLives(), 5);
}

TEST_F(Lives, ALifeTakenSurvivesTheProcessBeingKilled) {
  store(5, std::nullopt);
  // Puts five on disk first, so a four read back later can only have been written by the killed
  // process.
  PlayerPrefs::save();
  // The body runs in a child process, and SIGKILL allows no cleanup on exit, so the loss must
  // reach the disk within that one frame. The parent's memory never sees it, hence the reopening
  // below.
  EXPECT_EXIT(
      {
        PopUpNavigator::takeLife();
        h.frames(1);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  PlayerPrefs::open(h.dataFolder());
  EXPECT_EQ(storedLives(), 4);
  EXPECT_EQ(counterAgo(), 0);
}

}  // namespace
