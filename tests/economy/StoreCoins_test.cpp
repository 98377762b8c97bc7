// Paying for moves, time and a skip: the coins are read from their key each time, taken only when they
// cover the price, announced when taken; the push tag follows the coins either way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/services/ListenerClass.h"
#include "shell/services/ZorbEvents.h"
#include "social/services/PushTags.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Stands in for the object that hears about coin changes. The constructor exposes the handler
// under the event's name, so an announcement sent to the relay by that name raises the counter.
class CoinsProbe : public engine::Component {
 public:
  CoinsProbe() { expose(ZorbEvents::COINS_UPDATED, &CoinsProbe::coinsupdatedfun); }
  void coinsupdatedfun() { ++updates; }
  int updates = 0;
};

struct StoreCoins : ::testing::Test {
  harness::Harness h;
  CoinsProbe* probe = nullptr;
  void SetUp() override {
    StoreManager::resetStatics();
    auto* relay = engine::GameObject::create("relay");
    probe = relay->addComponent<CoinsProbe>();
    // Announcements go to this static pointer. TearDown clears it, since the object belongs to
    // this test's harness.
    ListenerClass::mygobj = relay;
  }
  void TearDown() override {
    StoreManager::resetStatics();
    ListenerClass::mygobj = nullptr;
  }
};

TEST_F(StoreCoins, APurchasePaysOnlyWhenTheStoredCoinsCoverThePrice) {
  const struct {
    const char* what;
    bool (*buy)();
    int price;
  } purchases[] = {{"moves", &StoreManager::GETMOVES, 25},
                   {"time", &StoreManager::GETTIME, 25},
                   {"skip", &StoreManager::GETSKIPLEVEL, 300},
                   {"swizzle stick", &StoreManager::GET_LOLYPOP, 50},
                   {"crumble cake", &StoreManager::GET_MAGICALBALL, 125},
                   {"row rocket", &StoreManager::GETROWCLEAR_BOOSTER, 50},
                   {"column rocket", &StoreManager::GETCOLUMNCLEAR_BOOSTER, 75},
                   {"caramel splash", &StoreManager::GET_CHOCOPLUSPOWER, 125},
                   {"minty mitts", &StoreManager::GET_FREESWITCH, 75},
                   {"sweet blast", &StoreManager::GET_CHOCOGRID, 100},
                   {"colour changer", &StoreManager::GET_COLORCHANGER, 100}};
  for (const auto& p : purchases) {
    // The four amounts sit around the price. For moves at 25 they are 0 and 24, both refused with
    // nothing changed, then 25, which leaves 0, and 32, which leaves 7.
    for (int held : {0, p.price - 1, p.price, p.price + 7}) {
      SCOPED_TRACE(::testing::Message() << p.what << " with " << held);
      // Tags and counter start afresh in each case. A tag found after a refusal was therefore set
      // by that refusal and is not left from the case before.
      PushTags::resetStatics();
      probe->updates = 0;
      PlayerPrefs::setInt(StoreManager::KEY_COINS, held);
      StoreManager::coins = 100000;  // a stale count must not be trusted
      const bool paid = p.buy();
      EXPECT_EQ(paid, held >= p.price);
      const int now = paid ? held - p.price : held;
      EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), now);
      EXPECT_EQ(StoreManager::SHOWCOINS(), now);
      EXPECT_EQ(probe->updates, paid ? 1 : 0);
      EXPECT_EQ(PushTags::tag(StoreManager::COINS_TAG), std::to_string(now)) << "set in any case";
    }
  }
}

TEST_F(StoreCoins, APaidPriceIsSavedToDisk) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 40);
  PlayerPrefs::save();
  ASSERT_TRUE(StoreManager::GETMOVES());
  // Reopening reads the values from the folder again. 40 was saved before the purchase, so 15 can
  // only come from a write made after it.
  PlayerPrefs::close();
  PlayerPrefs::open(h.dataFolder());
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), 15);
}

TEST_F(StoreCoins, AddingCoinsSetsThePushTag) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 3);
  StoreManager::AddCoins(10);
  EXPECT_EQ(PushTags::tag(StoreManager::COINS_TAG), "13");
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(StoreCoins, ACountStaysWithinZeroAndTheLargestInt) {
  // The sum is held between 0 and INT_MAX: 10 - 25 gives 0, and INT_MAX - 5 + 100, which would
  // overflow an int, gives INT_MAX.
  const struct {
    int held, added, stored;
  } cases[] = {{10, -25, 0}, {INT_MAX - 5, 100, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {0, INT_MIN, 0}, {7, 3, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " + " << c.added);
    PlayerPrefs::setInt(StoreManager::KEY_COINS, c.held);
    StoreManager::AddCoins(c.added);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), c.stored);
  }
  StoreManager::SaveCoins(-4);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 0);
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 30);
  // Taking -20 from 30 would leave 50, and 30 does cover -20, so comparing coins with price is not
  // enough. The call is refused and the 30 stay.
  EXPECT_FALSE(StoreManager::CHECK_COINS_AND_DEDUCT(-20)) << "a negative price would add coins";
  EXPECT_EQ(StoreManager::SHOWCOINS(), 30);
}

TEST_F(StoreCoins, SavingACountStoresItAsGiven) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 100);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 100);
  // The argument is the new total, not an amount to add: 100 becomes 80. It is announced and
  // tagged just as an added amount is.
  StoreManager::SaveCoins(80);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), 80);
  EXPECT_EQ(PushTags::tag(StoreManager::COINS_TAG), "80");
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(StoreCoins, TheFirstReadOfAnInstallationStoresTheMarkerOnce) {
  // Reading has a side effect here: with no marker stored, the first read writes both the marker
  // and the coin key.
  EXPECT_EQ(StoreManager::SHOWCOINS(), 0);
  EXPECT_EQ(PlayerPrefs::getString(StoreManager::FIRST_RUN_MARKER), "datasaved");
  EXPECT_TRUE(PlayerPrefs::hasKey(StoreManager::KEY_COINS));
  PlayerPrefs::deleteKey(StoreManager::KEY_COINS);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 0);
  EXPECT_FALSE(PlayerPrefs::hasKey(StoreManager::KEY_COINS)) << "the marker keeps the set-up from running again";
  // This is the opposite state, coins without a marker. The set-up must not write its 0 over the
  // 60.
  PlayerPrefs::deleteAll();
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 60);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 60) << "coins stored before the marker are kept";
}

// The process dies the moment the frame that made the write ends (no close, no exit handlers): the coins
// must be on disk.
TEST_F(StoreCoins, ACoinWriteSurvivesAKillRightAfterItReturns) {
  // The starting count is saved before the fork, so the child's coin change is the one thing whose
  // way to disk is in question.
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 20);
  PlayerPrefs::save();
  for (bool add : {true, false}) {
    SCOPED_TRACE(add ? "AddCoins" : "GETMOVES");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (add)
        StoreManager::AddCoins(55);
      else
        StoreManager::GETMOVES();
      // The write has until the end of this frame to reach the disk. SIGKILL can't be caught, so
      // no destructor or exit handler can complete it afterwards.
      h.frames(1);
      kill(getpid(), SIGKILL);
      _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died by the signal and did not leave some other way, which could have
    // written the prefs on exit.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The child changed its own copy of the memory, so the parent still holds the old count and
    // has to read the folder again.
    PlayerPrefs::close();
    PlayerPrefs::open(h.dataFolder());
    // The rounds build on each other: 20 + 55 = 75, then 75 - 25 = 50.
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), add ? 75 : 50);
  }
}

}  // namespace
