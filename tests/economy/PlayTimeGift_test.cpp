// Play-time gifts (the table, the minute count, the ring and the claim) and the first-visit reward.
#include "economy/PlayTimeGift.h"

#include <gtest/gtest.h>

#include "economy/DownLoadReward.h"
#include "economy/PlayTimeGiftStarter.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;
using Gift = PlayTimeGift::Gift;

namespace {

// The count is read through its key, so it shows what was stored and not a static copy in
// StoreManager. A missing key reads as 0.
int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, 0); }

TEST(GiftTable, ReadsMinutesAndCoinsAndRefusesAnythingElse) {
  // An entry is minutes, an underscore, then coins, and '#' separates entries, so "20_50#60_100"
  // gives {20, 50} and {60, 100}.
  EXPECT_EQ(PlayTimeGift::parseGifts(PlayTimeGift::kDefaultGifts),
            (std::vector<Gift>{{20, 50}, {60, 100}, {90, 150}, {120, 200}}));
  // Minutes may carry a fraction and a gift may be worth 0 coins.
  EXPECT_EQ(PlayTimeGift::parseGifts("7.5_10#30_0"), (std::vector<Gift>{{7.5f, 10}, {30, 0}}));
  EXPECT_EQ(PlayTimeGift::parseGifts("30_70"), (std::vector<Gift>{{30, 70}}));
  // A wrong or missing separator, an empty side, a trailing '#', a third number, minutes of 0 or
  // less, negative or fractional coins, an inner space, a value beyond int and "nan" are refused.
  // One bad entry refuses the whole table: "20_50#" yields nothing, not its first gift.
  for (const char* bad : {"", "20-50", "20_", "_50", "x_10", "20_50#", "20_50_1", "0_10", "-5_10", "20_-5", "20_5.5",
                          "20 _50", "20_99999999999", "nan_5"})
    EXPECT_FALSE(PlayTimeGift::parseGifts(bad).has_value()) << '"' << bad << '"';
}

TEST(GiftTable, AMalformedSettingFallsBackToTheDefault) {
  PlayTimeGift::totalGiftsString = "20_50#sixty_100";
  // The good first entry is not kept on its own; the four default gifts replace the whole setting.
  EXPECT_EQ(PlayTimeGift::gifts().size(), 4u);
  EXPECT_EQ(PlayTimeGift::gifts()[1], (Gift{60, 100}));
  // The setting is read again on the next call, so the earlier fallback does not stick.
  PlayTimeGift::totalGiftsString = "5_10#6_20";
  EXPECT_EQ(PlayTimeGift::gifts(), (std::vector<Gift>{{5, 10}, {6, 20}}));
  // This test has no fixture to restore the static string, so it does so itself.
  PlayTimeGift::resetStatics();
}

struct Gifts : ::testing::Test {
  harness::Harness h;
  PlayTimeGift* gift = nullptr;
  PlayTimeGiftStarter* starter = nullptr;
  GameObject* claim = nullptr;
  engine::Image* ring = nullptr;
  engine::Text *label = nullptr, *total = nullptr;

  void SetUp() override { PlayTimeGift::resetStatics(); }
  void TearDown() override { PlayTimeGift::resetStatics(); }
  // The references are assigned before endBuild and the first frame. A test may call this twice to
  // stand for a later scene; the members then point at the newest objects, while the prefs and,
  // unless reset, the statics carry over.
  void make() {
    h.engine().beginBuild();
    starter = GameObject::create("Starter")->addComponent<PlayTimeGiftStarter>();
    GameObject* root = GameObject::create("Gift");
    gift = root->addComponent<PlayTimeGift>();
    ring = GameObject::create("Ring")->addComponent<engine::Image>();
    label = GameObject::create("Label")->addComponent<engine::Text>();
    total = GameObject::create("Total")->addComponent<engine::Text>();
    claim = GameObject::create("Claim");
    claim->transform()->setParent(root->transform(), false);
    gift->circlImg = ring;
    gift->myText = label;
    gift->totalTimeMinsText = total;
    gift->claimNowButton = claim;
    h.engine().endBuild();
    h.frames(1);
  }
  // One heartBeat is one minute. It is called directly, so no engine time passes and nothing timed
  // runs between the minutes.
  void minutes(int n) {
    for (int i = 0; i < n; ++i) starter->heartBeat();
  }
};

TEST_F(Gifts, TheRingFillsTheLabelCountsDownAndTheClaimShowsWhenTheMinutesAreIn) {
  make();
  EXPECT_EQ(label->text, "Gift In\n20 Mins.");
  EXPECT_FALSE(claim->activeSelf());
  // Just over 60 s lets the scheduled heartBeat fire once. One of 20 minutes is then in: 19 are
  // left on the label and the ring stands at 1/20.
  h.advance(60.05);
  EXPECT_EQ(PlayerPrefs::getInt(PlayTimeGift::PLAY_TIME, -1), 1) << "a minute of play counted";
  EXPECT_EQ(label->text, "Gift In\n19 Mins.");
  EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f / 20);
  // With the minute already counted this makes 20, which is exactly what the first gift {20, 50}
  // asks for.
  minutes(19);
  EXPECT_TRUE(claim->activeSelf());
  EXPECT_TRUE(PlayTimeGift::claimingInProcess);
  EXPECT_EQ(label->text, "Get Coins \n Now");
  minutes(3);
  EXPECT_EQ(total->text, "23") << "minutes go on counting while the gift waits";
  EXPECT_TRUE(gift->ClaimClicked());
  EXPECT_EQ(coins(), 50);
  EXPECT_FALSE(gift->ClaimClicked()) << "a second press before the button hides pays nothing";
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(PlayerPrefs::getInt(PlayTimeGift::PLAY_TIME, -1), 0) << "the extra minutes are not carried over";
  // The number of gifts won is also the index of the next one: 1 selects {60, 100}, hence the 60
  // minutes on the label.
  EXPECT_EQ(PlayerPrefs::getInt(PlayTimeGift::GIFTS_WON, -1), 1);
  EXPECT_EQ(label->text, "Gift In\n60 Mins.");
  EXPECT_FALSE(claim->activeSelf());
}

TEST_F(Gifts, TheLastGiftPaysAndRemovesTheGiftForGood) {
  // Three gifts won leave index 3, the last default entry {120, 200}. Claiming it raises the count
  // to 4, the size of the table, so no gift is left to wait for.
  PlayerPrefs::setInt(PlayTimeGift::GIFTS_WON, 3);
  make();
  minutes(120);
  EXPECT_TRUE(gift->ClaimClicked());
  EXPECT_EQ(coins(), 200);
  EXPECT_EQ(PlayerPrefs::getInt(PlayTimeGift::GIFTS_WON, -1), 4);
  EXPECT_FALSE(gift->gameObject()->activeSelf());
  EXPECT_FALSE(starter->isInvoking("heartBeat")) << "the minutes stop counting";
  // Later visits remove it at once.
  PlayTimeGift::resetStatics();
  make();
  EXPECT_FALSE(gift->gameObject()->activeSelf());
}

// The table itself is well formed and parseGifts accepts it, yet the gift hides although nothing
// has been won.
TEST_F(Gifts, ATableOfOneGiftShowsNothing) {
  PlayTimeGift::totalGiftsString = "30_70";
  make();
  EXPECT_FALSE(gift->gameObject()->activeSelf());
}

TEST_F(Gifts, AReadyGiftIsKeptAcrossScenes) {
  make();
  minutes(20);
  ASSERT_TRUE(PlayTimeGift::claimingInProcess);
  // Unlike in the test above, the statics are not reset between the two builds, so
  // claimingInProcess and the stored 20 minutes both reach the new object. The claim still pays
  // the first gift's 50.
  engine::destroy(gift->gameObject());
  h.frames(1);
  make();
  EXPECT_TRUE(claim->activeSelf());
  EXPECT_TRUE(gift->ClaimClicked());
  EXPECT_EQ(coins(), 50);
}

struct Reward : ::testing::Test {
  harness::Harness h;
  DownLoadReward* reward = nullptr;
  GameObject *from = nullptr, *to = nullptr;
  void SetUp() override {
    reset();
    // The reward makes its flying coins from this template, and flying() finds them by the same
    // name.
    h.engine().registerTemplate("CoinParticles", [] { return GameObject::create("CoinParticles"); });
    h.engine().beginBuild();
    GameObject* root = GameObject::create("DownLoadReward");
    root->addComponent<engine::Image>();
    reward = root->addComponent<DownLoadReward>();
    from = GameObject::create("ClaimCoin");
    // The two ends differ in x, 0 against 3, so x alone tells how far a coin has flown.
    from->transform()->setPosition({0, -1, 0});
    to = GameObject::create("StoreCoin");
    to->transform()->setPosition({3, 5, 0});
    reward->ClaimCoin = from;
    reward->StoreButtonCoin = to;
    reward->closeButton = GameObject::create("Claim")->addComponent<engine::Button>();
    h.engine().endBuild();
    h.frames(1);
  }
  void TearDown() override { reset(); }
  // The popup stack, the open flag and the reward's own statics outlive a test, so they are
  // cleared both before and after it.
  static void reset() {
    DownLoadReward::resetStatics();
    BackButton::resetStatics();
    StoreManager::resetStatics();
    commonData::isPopupOpened = false;
  }
  // Matches on the start of the name, so a coin whose name has something added after it still
  // counts. Only direct children of the popup are looked at.
  std::vector<GameObject*> flying() const {
    std::vector<GameObject*> out;
    for (engine::Transform* t : reward->transform()->children())
      if (t->gameObject()->name.rfind("CoinParticles", 0) == 0) out.push_back(t->gameObject());
    return out;
  }
};

TEST_F(Reward, TheFirstVisitRewardPaysOnceHoweverOftenItIsClaimed) {
  ASSERT_TRUE(DownLoadReward::OpenIfDue());
  EXPECT_EQ(BackButton::CurrentPopup(), reward->gameObject());
  h.advance(0.6);
  reward->Close();
  reward->Close();
  engine::Input::pushKey(engine::KeyCode::Escape);
  // This gives the key press frames to be handled, yet stays short of the 1.2 s close. The later
  // 0.8 s brings the total to 1.3 s.
  h.advance(0.5);
  EXPECT_EQ(coins(), 100) << "once, though claimed three times before it closed";
  EXPECT_TRUE(PlayerPrefs::hasKey(StoreManager::GOT_REWARD_PREF));
  EXPECT_TRUE(reward->isOpen()) << "it closes 1.2 s after the claim";
  h.advance(0.8);
  EXPECT_FALSE(reward->isOpen());
  EXPECT_EQ(BackButton::CurrentPopup(), nullptr);
  h.advance(1.2);
  EXPECT_FALSE(DownLoadReward::OpenIfDue()) << "never offered again";
  EXPECT_EQ(coins(), 100);
}

TEST_F(Reward, AClaimWhoseCloseCameUnderAnotherPopupClosesOnTheNextPress) {
  ASSERT_TRUE(DownLoadReward::OpenIfDue());
  h.advance(0.6);
  reward->Close();
  // Another popup opens over it before its own close comes, and goes again after.
  GameObject* other = GameObject::create("Friends");
  BackButton::Instance()->Add(other);
  // The 1.2 s close falls due while the other popup is on top and is passed over. That leaves a
  // popup already paid but still open, which the next press must close at once without paying
  // again.
  h.advance(1.5);
  BackButton::Instance()->Remove(other);
  ASSERT_TRUE(reward->isOpen());
  ASSERT_EQ(BackButton::CurrentPopup(), reward->gameObject());
  reward->Close();
  EXPECT_FALSE(reward->isOpen()) << "the claimed popup closes";
  EXPECT_EQ(BackButton::CurrentPopup(), nullptr);
  EXPECT_EQ(coins(), 100) << "paid once";
}

TEST_F(Reward, TenCoinsFlyToTheCoinButtonOneEveryTenthOfASecond) {
  ASSERT_TRUE(DownLoadReward::OpenIfDue());
  h.advance(2);  // the popup has settled: the coins are its children
  reward->Close();
  // The ten coins are made together and only their departures are staggered, at 0, 0.1 and so on
  // up to 0.9 s.
  h.frames(1);
  auto coinsInFlight = flying();
  ASSERT_EQ(coinsInFlight.size(), 10u);
  h.advance(0.4);
  EXPECT_NEAR(coinsInFlight.front()->transform()->position().x, 3, 1e-3) << "the first one has arrived";
  EXPECT_NEAR(coinsInFlight.back()->transform()->position().x, 0, 1e-3) << "the last one leaves at 0.9 s";
  // About 0.95 s after the claim the last coin has been moving for some 0.05 s, and no coin has
  // reached the end of its second. After the next step the kept pointers are no longer used;
  // flying() looks afresh.
  h.advance(0.55);
  const float x = coinsInFlight.back()->transform()->position().x;
  EXPECT_GT(x, 0.01f) << "on its way";
  EXPECT_LT(x, 3);
  h.advance(0.2);
  EXPECT_TRUE(flying().empty()) << "each coin goes a second after it was made";
}

}  // namespace
