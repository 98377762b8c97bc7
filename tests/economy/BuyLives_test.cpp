// The lives page and labels: refills for coins (through the store when short), the video life, the
// countdown text.
#include "economy/BuyLives.h"

#include <gtest/gtest.h>

#include "economy/CountTimer.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/inhouse/PloverSdkManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::platform::JavaBridgeStandIn;
using engine::platform::WallClock;

namespace {

constexpr std::time_t kNow = 1'750'000'000;

// Puts the lives page, the store and the SDK object in one scene, since a refill may lead to the
// store and a video is rewarded through the SDK. The page is used through its methods rather than
// taps. Statics, including the back-key stack and the popup mark, are cleared before and after so
// that an open page cannot leak into the next test.
struct LivesPage : ::testing::Test {
  harness::Harness h;
  BuyLives* page = nullptr;
  Store* store = nullptr;
  PloverSdkManager* sdk = nullptr;
  engine::Button* video = nullptr;
  void SetUp() override {
    reset();
    WallClock::fix(kNow);
    sdk = GameObject::create("PloverSdk")->addComponent<PloverSdkManager>();
    store = GameObject::create("Store")->addComponent<Store>();
    page = GameObject::create("BuyLives")->addComponent<BuyLives>();
    video = GameObject::create("VideoButton")->addComponent<engine::Button>();
    page->VideoButton = video;
    h.frames(3);
  }
  void TearDown() override {
    reset();
    WallClock::fix(std::nullopt);
  }
  static void reset() {
    BuyLives::resetStatics();
    CountTimer::resetStatics();
    Store::resetStatics();
    StoreManager::resetStatics();
    PloverSdkManager::resetStatics();
    BackButton::resetStatics();
    commonData::isPopupOpened = false;
  }
  // Sets the stored state and has the timer read it again. The counter starts at the fixed
  // present, so no time has passed, SetDefaults credits nothing, and the test begins with just the
  // lives it asked for.
  static void hold(int lives, int coins) {
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, lives);
    PlayerPrefs::setString(CountTimer::COUNTER_TIME, WallClock::localDateText(kNow));
    PlayerPrefs::setInt(StoreManager::KEY_COINS, coins);
    CountTimer::Instance()->SetDefaults();
  }
  static int lives() { return PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, -1); }
  static int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, -1); }
};

TEST(Countdown, MinutesAndSecondsArePaddedToTwoDigits) {
  // The minutes are whole sixties and the seconds the rest: 839 is 13 times 60 plus 59. 900 is one
  // full period, the largest value the countdown shows.
  const std::pair<int, const char*> cases[] = {{839, "13 : 59"}, {5, "00 : 05"}, {900, "15 : 00"}, {0, "00 : 00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(UpdateLives::countdownText(seconds), text) << seconds;
}

TEST_F(LivesPage, TheLabelsCountDownAndKeepTheirTextAtZero) {
  hold(3, 0);
  GameObject* timer = GameObject::create("Timer");
  auto* timerText = timer->addComponent<engine::Text>();
  GameObject* count = GameObject::create("Count");
  auto* countText = count->addComponent<engine::Text>();
  auto* labels = GameObject::create("Lives")->addComponent<UpdateLives>();
  labels->TimerTexts = {timer};
  labels->LivesTexts = {count};
  h.frames(2);
  labels->UpdateTimerTextsEventHandler(839);
  EXPECT_EQ(timerText->text, "13 : 59");
  EXPECT_EQ(countText->text, "3");
  // Zero with lives still missing must not blank or reset the timer label, so the last countdown
  // stays.
  labels->UpdateTimerTextsEventHandler(0);
  EXPECT_EQ(timerText->text, "13 : 59");
  // Three plus five is clamped to five. Only then does a zero change the timer label, which takes
  // the same full text as the count.
  CountTimer::Instance()->AddLives(5);
  EXPECT_NE(countText->text, "5") << "a full count shows the language's full text";
  labels->UpdateTimerTextsEventHandler(0);
  EXPECT_EQ(timerText->text, countText->text);
}

TEST_F(LivesPage, ARefillTakesAHundredCoinsOnceEvenWhenTappedTwice) {
  hold(4, 150);
  page->OpenLivesPage();
  ASSERT_TRUE(page->isOpen());
  page->PurchaseLives();
  // The second call meets five lives and 50 coins. It must neither charge again nor send the
  // player to the store; an open store would show as a back-key depth above zero.
  page->PurchaseLives();
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(coins(), 50);
  EXPECT_FALSE(page->isOpen());
  EXPECT_EQ(BackButton::depth(), 0u);
}

TEST_F(LivesPage, FullLivesTakeNoCoins) {
  hold(5, 150);
  page->OpenLivesPage();
  // The bridge's count is read first and compared as a difference, so calls made earlier do not
  // matter.
  const int tips = JavaBridgeStandIn::callCount("showTips");
  page->PurchaseLives();
  EXPECT_EQ(coins(), 150);
  EXPECT_EQ(JavaBridgeStandIn::callCount("showTips"), tips + 1);
  EXPECT_TRUE(page->isOpen());
}

TEST_F(LivesPage, TooFewCoinsWithNoStoreInTheSceneKeepThePageAndItsClose) {
  engine::destroy(store->gameObject());
  // The destroyed store is gone only after a frame has run, and the test needs Instance to be null
  // before it goes on.
  h.frames(1);
  ASSERT_EQ(Store::Instance(), nullptr);
  hold(4, 80);
  page->OpenLivesPage();
  h.advance(1);
  page->PurchaseLives();
  h.advance(1);
  EXPECT_TRUE(page->isOpen());
  // With nowhere to go the page must stay on the back-key stack as well as on screen, or the back
  // key could no longer close it.
  EXPECT_EQ(BackButton::CurrentPopup(), page->gameObject());
  EXPECT_EQ(coins(), 80);
  harness::pressBack();
  EXPECT_FALSE(page->isOpen()) << "the back key still closes it";
  EXPECT_EQ(BackButton::depth(), 0u);
}

TEST_F(LivesPage, TooFewCoinsGoToTheStoreAndComeBackWhenItCloses) {
  hold(4, 80);
  int closedForGood = 0;
  // Counts the final closes. The handler holds a reference to a local, which is fine here because
  // the page's last close empties the event, as checked at the end.
  BuyLives::CloseEvent.add("test", [&] { ++closedForGood; });
  page->OpenLivesPage();
  page->PurchaseLives();
  EXPECT_FALSE(page->isOpen());
  EXPECT_TRUE(store->isOpen());
  EXPECT_EQ(BackButton::CurrentPopup(), store->gameObject());
  EXPECT_EQ(coins(), 80);
  EXPECT_EQ(closedForGood, 0) << "on the way to the store the page has not closed for good";
  h.advance(0.5);
  store->CloseStore();
  // Closing the store brings the lives page back without another call from the test, and a depth
  // of one shows that the store left the stack and the page is on it once.
  EXPECT_TRUE(page->isOpen());
  EXPECT_EQ(BackButton::CurrentPopup(), page->gameObject());
  EXPECT_EQ(BackButton::depth(), 1u);
  // Waits long enough that a delayed hide left over from the page's first close would show up by
  // switching off the reopened page.
  h.advance(2);
  EXPECT_TRUE(page->gameObject()->activeSelf());
  page->HideLivesPage();
  EXPECT_EQ(closedForGood, 1);
  EXPECT_TRUE(BuyLives::CloseEvent.empty());
  EXPECT_EQ(lives(), 4);
}

TEST_F(LivesPage, AVideoGivesOneLifeOnceAndRestsTheButton) {
  hold(3, 0);
  page->OpenLivesPage();
  page->ShowVideoAd();
  h.frames(3);  // the stand-in plays the video
  // Counting the message twice would give five lives instead of four.
  JavaBridgeStandIn::send("onAdCallBack", "0#6");  // a repeated reward message
  h.frames(3);
  EXPECT_EQ(lives(), 4);
  EXPECT_FALSE(video->interactable);
  // The button is off straight after the reward and must be back by this time.
  h.advance(15.5);
  EXPECT_TRUE(video->interactable);
  page->ShowVideoAd();
  h.frames(3);
  EXPECT_EQ(lives(), 5);
  // The video that fills the count leaves the button on. The next press finds five lives, shows no
  // video and only then turns the button off.
  EXPECT_TRUE(video->interactable);
  const int shows = JavaBridgeStandIn::callCount("showRewardAd");
  page->ShowVideoAd();
  EXPECT_EQ(JavaBridgeStandIn::callCount("showRewardAd"), shows) << "full: no video";
  EXPECT_FALSE(video->interactable);
}

TEST_F(LivesPage, ItsButtonsPopInOneAfterTheOtherOnEveryOpening) {
  hold(3, 0);
  std::vector<GameObject*> buttons;
  for (int i = 0; i < 3; ++i) {
    buttons.push_back(GameObject::create("B" + std::to_string(i)));
    page->Buttons.push_back(buttons.back());
  }
  // The second round proves that opening hides the buttons again and restarts their sequence.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    page->OpenLivesPage();
    const auto shown = [&] {
      int n = 0;
      for (GameObject* b : buttons) n += b->activeSelf() ? 1 : 0;
      return n;
    };
    EXPECT_EQ(shown(), 0);
    // The checks fall at 0.27, 0.47 and 0.67 s after opening, with one more button shown at each.
    h.advance(0.27);
    EXPECT_EQ(shown(), 1);
    EXPECT_FLOAT_EQ(buttons[0]->transform()->localEulerAngles().z, 1) << "a slight tilt";
    h.advance(0.2);
    EXPECT_EQ(shown(), 2);
    h.advance(0.2);
    EXPECT_EQ(shown(), 3);
    h.advance(1.5);
    page->HideLivesPage();
    // Lets the closing finish so that the next opening starts from rest.
    h.advance(2);
  }
}

}  // namespace
