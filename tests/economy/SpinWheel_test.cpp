// The coin wheel: which segment stands at the pointer, what a stop pays, the bet rules, coins kept through
// the storage, and the free-spin clock that renews.
#include "economy/Spinit.h"

#include <cmath>

#include <gtest/gtest.h>

#include "economy/Calc.h"
#include "economy/Dailynew.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::platform::WallClock;

namespace {

// The wall clock is held at this moment, so due times can be compared to the second and move only
// when a test moves them.
constexpr std::time_t kNow = 1'750'000'000;
constexpr float kPi = 3.14159265f;

// The position is set after the parent, so p is relative to it. A null parent makes a root object.
GameObject* at(GameObject* parent, const std::string& name, engine::Vector3 p) {
  GameObject* g = GameObject::create(name);
  if (parent) g->transform()->setParent(parent->transform(), false);
  g->transform()->setLocalPosition(p);
  return g;
}

struct Wheel : ::testing::Test {
  harness::Harness h;
  GameObject* root = nullptr;
  Spinit* spin = nullptr;
  Calc* calc = nullptr;
  Dailynew* clock = nullptr;
  GameObject* wheel = nullptr;
  engine::Text *bet = nullptr, *total = nullptr, *number = nullptr, *won = nullptr;

  void SetUp() override {
    Spinit::resetStatics();
    // Calc::obj is static and would otherwise still point at an object of the previous test.
    Calc::obj = nullptr;
    WallClock::fix(kNow);
  }
  void TearDown() override {
    Spinit::resetStatics();
    Calc::obj = nullptr;
    WallClock::fix(std::nullopt);
  }

  static engine::Text* text(GameObject* parent, const std::string& name) {
    return at(parent, name, {})->addComponent<engine::Text>();
  }

  // A wheel of eight segments, each named by its far edge, counter-clockwise from the pointer at the top.
  void make(std::vector<float> multipliers, bool withClock = false) {
    engine::Engine& e = h.engine();
    e.beginBuild();
    root = at(nullptr, "Root", {});
    // The clock sits on the root, above the board, so a test can switch off the whole wheel
    // through the root or check that the clock has left it on.
    if (withClock) clock = root->addComponent<Dailynew>();
    GameObject* board = at(root, "Board", {});
    spin = board->addComponent<Spinit>();
    calc = board->addComponent<Calc>();
    wheel = at(board, "Wheel", {});
    const float step = 360.0f / static_cast<float>(multipliers.size());
    for (size_t i = 0; i < multipliers.size(); ++i) {
      // Segment i ends at 90 + step * (i + 1) degrees. With eight segments the first edge lies at
      // 135 and the last at 450, which is the top again. Edges and multipliers are matched by
      // index.
      const float edge = (90 + step * static_cast<float>(i + 1)) * kPi / 180;
      calc->refpoints.emplace_back(at(wheel, "Edge", {3 * std::cos(edge), 3 * std::sin(edge), 0})->transform());
    }
    calc->refValues = std::move(multipliers);
    calc->centerpoint = wheel->transform();
    // The pointer hangs on the board and not on the wheel, so it stays put while the edges turn
    // past it.
    calc->Targetpoint = at(board, "Pointer", {0, 3.5f, 0})->transform();
    spin->SpinWheel = wheel;
    bet = text(board, "Bet");
    total = text(board, "Total");
    number = text(board, "No");
    won = text(board, "Won");
    spin->BetAmount = bet;
    spin->TotalMoney = total;
    spin->GetNo = number;
    spin->GetCoins = won;
    e.endBuild();
    h.frames(1);
  }
  // Call this before make(), whose first frame already runs on these values. A spin count of 0
  // makes the next spin free; any higher count used here makes it a paid one.
  static void hold(int coins, int spinCount) {
    PlayerPrefs::setInt(StoreManager::KEY_COINS, coins);
    PlayerPrefs::setInt(Spinit::SPIN_COUNT_KEY, spinCount);
  }
  // The default of -1 tells a missing key from a count of 0.
  static int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, -1); }
  // Two raises from the least bet, each taken on the frame after.
  void betFifteen() {
    // The first frame settles the bet at its least value, 5; the two raises then take it to 10 and
    // 15.
    h.frames(1);
    Buttonplus::raise();
    Buttonplus::raise();
    h.frames(1);
    ASSERT_EQ(Spinit::betAmount, 15);
  }
  // Runs frames until the wheel rests again; false when it never did.
  bool untilStopped() {
    // A rott of 2 means at rest, and it is tested before a frame is run, so a wheel that has not
    // started returns true at once. The limit turns an endless spin into a failed test instead of
    // a hang.
    for (int i = 0; i < 2000; ++i) {
      if (spin->rott == 2) return true;
      h.frames(1);
    }
    return false;
  }
};

TEST(Calc, AnglesRunFromThePointerAndTheSmallestLaterOneWins) {
  const engine::Vector2 c{0, 0};
  // The angle is that of the direction from the point back to the centre, brought into 0 to 360.
  // It grows counter-clockwise: top 270, left 0, bottom 90.
  EXPECT_FLOAT_EQ(Calc::angleOf(c, {0, 1}), 270);
  EXPECT_FLOAT_EQ(Calc::angleOf(c, {0, -1}), 90);
  EXPECT_FLOAT_EQ(Calc::angleOf(c, {-1, 0}), 0);
  EXPECT_NEAR(Calc::angleOf(c, {1, 0}), 180, 1e-4);
  // The index of the smallest angle wins, and among equals the last one: {10, 30, 10} gives 2. An
  // empty list gives 0, so a caller can't tell it from a hit on the first entry.
  const struct {
    std::vector<float> angles;
    size_t best;
  } cases[] = {{{30, 10, 50}, 1}, {{10, 30, 10}, 2}, {{5}, 0}, {{}, 0}, {{359, 0.5f, 0.5f, 200}, 2}};
  for (const auto& k : cases) EXPECT_EQ(Calc::leftIndexOf(k.angles), k.best) << ::testing::PrintToString(k.angles);
}

TEST_F(Wheel, TheSegmentUnderThePointerFollowsTheWheelsTurn) {
  // Eight different multipliers let the value name the segment. A turn of -100 gives floor(100 /
  // 45) = 2, so 12; a turn of 10 gives floor(-10 / 45) = -1, which wraps to 7, so 17. The turns
  // -44 and -46 lie on either side of an edge.
  make({10, 11, 12, 13, 14, 15, 16, 17});
  // Turned by r degrees (counter-clockwise), segment floor(-r / 45) mod 8 stands under the pointer.
  const struct {
    float turn, value;
  } cases[] = {{-10, 10}, {-100, 12}, {10, 17}, {-200, 14}, {-350, 17}, {-44, 10}, {-46, 11}, {170, 14}};
  for (const auto& c : cases) {
    wheel->transform()->setLocalEulerAngles({0, 0, c.turn});
    EXPECT_FLOAT_EQ(calc->getvalues(), c.value) << "turned " << c.turn;
  }
}

TEST(SpinPayout, TheWinIsTheProductTruncatedAndItsTextShowsTheReal) {
  // 0.5 x 15 is 7.5: 7 coins are paid while the text keeps the fraction. A win of nothing reads
  // "000", and the others start with a space.
  const struct {
    float multiplier;
    int bet, coins;
    const char* text;
  } cases[] = {{2, 5, 10, " 10"}, {0.5f, 15, 7, " 7.5"}, {0, 20, 0, "000"}, {1.5f, 5, 7, " 7.5"}, {3, 20, 60, " 60"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Spinit::winCoins(c.multiplier, c.bet), c.coins) << c.multiplier << " x " << c.bet;
    EXPECT_EQ(Spinit::winText(c.multiplier, c.bet), c.text) << c.multiplier << " x " << c.bet;
  }
}

TEST_F(Wheel, AFreeSpinCostsNothingAndPaysAsABetOfFive) {
  hold(12, 0);
  make(std::vector<float>(8, 2));
  EXPECT_EQ(bet->text, "Free");
  spin->spin();
  EXPECT_EQ(coins(), 12) << "the free spin takes no coins";
  // The free spin is used up when the wheel starts, not when it stops, so the bet text leaves
  // "Free" on the next frame.
  EXPECT_EQ(PlayerPrefs::getInt(Spinit::SPIN_COUNT_KEY, -1), 1);
  h.frames(1);
  EXPECT_EQ(bet->text, "5");
  ASSERT_TRUE(untilStopped());
  // The multiplier 2 is applied to a bet of 5 although nothing was staked: 12 + 10 = 22.
  EXPECT_EQ(coins(), 22);
  EXPECT_EQ(won->text, " 10");
  EXPECT_EQ(number->text, "2");
  EXPECT_EQ(total->text, "22");
}

TEST_F(Wheel, CoinsGainedDuringASpinAreKept) {
  hold(100, 2);
  make(std::vector<float>(8, 0.5f));
  betFifteen();
  spin->spin();
  EXPECT_EQ(coins(), 85);
  h.frames(20);
  StoreManager::AddCoins(40);  // a gift paid elsewhere while the wheel turns
  ASSERT_TRUE(untilStopped());
  // The bet of 15 leaves at the start and 0.5 x 15, cut to 7, comes at the stop. The stop has to
  // add to the coins stored by then; writing back a count remembered from the start would lose the
  // 40.
  EXPECT_EQ(coins(), 85 + 40 + 7);
  EXPECT_EQ(won->text, " 7.5");
  EXPECT_EQ(total->text, "132");
}

TEST_F(Wheel, TheBetStaysWithinItsRangeWhileTheFreeSpinIsUsed) {
  hold(500, 3);
  make(std::vector<float>(8, 1));
  h.frames(1);
  EXPECT_EQ(bet->text, "5");
  for (int i = 0; i < 3; ++i) Buttonplus::raise();
  h.frames(1);
  EXPECT_EQ(Spinit::betAmount, 20);
  // A raise does not check the limit itself; the next frame brings the bet back to 20. However low
  // the six lowers below take it, the next frame likewise puts it at 5.
  Buttonplus::raise();
  EXPECT_EQ(Spinit::betAmount, 25) << "for one frame";
  h.frames(1);
  EXPECT_EQ(Spinit::betAmount, 20);
  for (int i = 0; i < 6; ++i) Buttonminus::lower();
  h.frames(1);
  EXPECT_EQ(Spinit::betAmount, 5);
}

TEST_F(Wheel, ABetAboveTheCoinsStartsNothing) {
  hold(10, 1);
  make(std::vector<float>(8, 1));
  betFifteen();
  spin->spin();
  EXPECT_EQ(spin->rott, 2);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(number->text, "?");
  EXPECT_EQ(won->text, " ??");
}

TEST_F(Wheel, AStopOnNothingPaysNothingAndTheCountStopsAtTen) {
  hold(1000, 1);
  make(std::vector<float>(8, 0));
  // The count starts at 1, so eleven spins would bring it to 12 without the stop at 10. Later
  // spins still cost their 5 coins each: 1000 - 55 = 945.
  for (int i = 0; i < 11; ++i) {
    h.frames(1);
    spin->spin();
    ASSERT_TRUE(untilStopped());
    EXPECT_EQ(won->text, "000");
    h.advance(0.6);
  }
  EXPECT_EQ(PlayerPrefs::getInt(Spinit::SPIN_COUNT_KEY, -1), 10);
  EXPECT_EQ(coins(), 1000 - 11 * 5);
}

TEST_F(Wheel, ClosingTheWheelWhileItTurnsPaysTheSpin) {
  hold(50, 1);
  make(std::vector<float>(8, 2));
  h.frames(1);
  spin->spin();
  h.frames(10);
  // Switching the root off settles the spin within the call, with no further frame. The static
  // spinning flag outlives the wheel, so it has to be cleared here too.
  root->setActive(false);
  EXPECT_EQ(coins(), 50 - 5 + 10);
  EXPECT_FALSE(Spinit::spinning);
}

TEST_F(Wheel, TheFreeSpinClockRenewsAfterEveryFreeSpinAndStaysOn) {
  hold(100, 0);
  make(std::vector<float>(8, 1), true);
  // Shortens the wait from the 24 hours seen in the later tests to one hour.
  clock->maintime = 1;
  h.frames(2);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(bet->text, "Free");
    spin->spin();
    ASSERT_TRUE(untilStopped());
    EXPECT_EQ(PlayerPrefs::getString(Dailynew::TEST_KEY, ""), "false");
    h.frames(1);
    EXPECT_EQ(PlayerPrefs::getInt(Spinit::SPIN_COUNT_KEY, -1), 1);
    // Frames do not move the fixed wall clock; these two steps do. At 3600 s the spin is not yet
    // due, at 3602 s it is.
    WallClock::fix(WallClock::now() + 3600);
    h.frames(2);
    EXPECT_EQ(PlayerPrefs::getInt(Spinit::SPIN_COUNT_KEY, -1), 1) << "not before a second past the hour";
    WallClock::fix(WallClock::now() + 2);
    h.frames(2);
    EXPECT_EQ(PlayerPrefs::getInt(Spinit::SPIN_COUNT_KEY, -1), 0) << "renewed";
    EXPECT_TRUE(root->activeSelf()) << "the clock stays on";
    h.frames(1);
  }
  EXPECT_EQ(coins(), 100 + 3 * 5) << "three free spins, each paying 1 x 5";
}

TEST_F(Wheel, AfterARestartTheClockRenewsAtOnceWhenItCameDue) {
  // A free spin two days ago, recorded by an earlier run.
  std::tm local{};
  // With a wait of 24 hours, a spin two days old fell due a day ago.
  const std::time_t then = kNow - 2 * 24 * 3600;
  localtime_r(&then, &local);
  PlayerPrefs::setString("SpinClockStarted", "ok");
  PlayerPrefs::setInt("Hour", local.tm_hour);
  PlayerPrefs::setInt("Minute", local.tm_min);
  PlayerPrefs::setInt("Second", local.tm_sec);
  PlayerPrefs::setInt("Date", local.tm_mday);
  // The stored month counts from 1 and the year is the full one, while std::tm counts months from
  // 0 and years from 1900.
  PlayerPrefs::setInt("Month", local.tm_mon + 1);
  PlayerPrefs::setInt("Year", local.tm_year + 1900);
  PlayerPrefs::setString(Dailynew::TEST_KEY, "false");
  // The count starts at 4, so finding 0 afterwards shows that a renewal took place.
  hold(0, 4);
  make(std::vector<float>(8, 1), true);
  h.frames(2);
  EXPECT_EQ(PlayerPrefs::getInt(Spinit::SPIN_COUNT_KEY, -1), 0);
  EXPECT_EQ(bet->text, "Free");
}

TEST_F(Wheel, TheFirstRunOfTheClockRecordsAFreeSpinAndMarksItself) {
  hold(0, 0);
  make(std::vector<float>(8, 1), true);
  h.frames(2);
  EXPECT_EQ(PlayerPrefs::getString("SpinClockStarted", ""), "ok");
  EXPECT_EQ(PlayerPrefs::getString(Dailynew::TEST_KEY, ""), "false");
  // No maintime is set here, so the due time shows the usual wait of 24 hours.
  EXPECT_EQ(clock->nexttime, kNow + 24 * 3600);
}

}  // namespace

namespace {

TEST_F(Wheel, TheAKeyRecordsAFreeSpinUnlessATextFieldHoldsTheKeyboard) {
  hold(0, 0);
  // Without this marker the clock's first run would record a free spin by itself, and test would
  // be "false" before a key was pressed.
  PlayerPrefs::setString("SpinClockStarted", "ok");
  make(std::vector<float>(8, 1), true);
  h.frames(2);
  ASSERT_EQ(clock->test, "true");
  auto* field = GameObject::create("Field")->addComponent<engine::InputField>();
  field->focus(true);
  engine::Input::pushKey(engine::KeyCode::A);
  h.frames(2);
  EXPECT_EQ(clock->test, "true") << "a letter typed into a field";
  field->focus(false);
  engine::Input::pushKey(engine::KeyCode::A);
  h.frames(2);
  EXPECT_EQ(clock->test, "false");
  EXPECT_EQ(clock->nexttime, kNow + 24 * 3600);
}

}  // namespace
