// The offer to continue on a real board: paying for 5 moves or 15 seconds, the store when the coins are
// short, losing the level by closing the offer, the back key, and the buy-more button beside the counter.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/AddMoves.h"
#include "goals/NoMovesPanel.h"
#include "level_screens/PopUpNavigator.h"
#include "level_map/onMouseDownFun.h"
#include "shell/services/BackButton.h"
#include "shell/services/ListenerClass.h"
#include "shell/services/ZorbEvents.h"
#include "shell/services/commonData.h"
#include "shell/services/languageSetup.h"
#include "support/HarnessInput.h"

using engine::PlayerPrefs;

namespace {

// Stands in for the message relay and writes down the purchase announcements.
class BuyStatusProbe : public engine::Component {
 public:
  // Registers the handler under the announcement's message name, so a message sent to the relay
  // object ends up in statuses.
  BuyStatusProbe() { expose(ZorbEvents::MOVES_BUY_STATUS, &BuyStatusProbe::movesbuystatusfun); }
  void movesbuystatusfun(bool status) { statuses.push_back(status); }
  std::vector<bool> statuses;
};

// Runs before and after every test, and between the passes of tests that open several boards. The
// relay pointer has to be cleared here too, because the object it points to goes away with the
// run.
void resetOfferStatics() {
  NoMovesPanel::resetStatics();
  Store::resetStatics();
  BackButton::resetStatics();
  languageSetup::resetStatics();
  commonData::isPopupOpened = false;
  onMouseDownFun::EndCLick = false;
  ListenerClass::mygobj = nullptr;
  PopUpNavigator::resetStatics();
}

// Holds the board unsettled the way a colour-bomb sequence does.
void hold(bool held) {
  SpecialFive::BoardShouldNotStable = held;
  // Releasing also sets the settled flag by hand; holding leaves that flag as it was.
  if (!held) BrixRelay::isStabled = true;
}

// Read from the stored preferences on each call, so it shows what a purchase really wrote and not
// a copy kept by a panel.
int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, 0); }

struct ContinueOffer : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  WinningConditions* wc = nullptr;
  NoMovesPanel* panel = nullptr;
  BuyStatusProbe* probe = nullptr;

  void SetUp() override { resetOfferStatics(); }
  void TearDown() override {
    run.reset();
    resetOfferStatics();
  }

  // Builds a 4 x 4 level with exactly one limit, 40 on the clock or 10 moves, and brings it to
  // open play with the given coins. The goal checker, the offer and the relay belong to the new
  // run, so pointers taken from an earlier call are no longer valid.
  void open(bool timed, int startCoins) {
    kit::Level lv;
    lv.panels = "0000 / 0000 / 0000 / 0000";
    lv.attrs = {{"preMatch", "0"}, {"score", "100000"}};
    lv.attrs.push_back(timed ? kit::Attrs::value_type{"timebase", "40"} : kit::Attrs::value_type{"moves", "10"});
    run = std::make_unique<kit::BoardRun>(lv);
    wc = WinningConditions::obj.get();
    ASSERT_NE(wc, nullptr);
    ASSERT_EQ(wc->isTimerGame, timed);
    panel = NoMovesPanel::Instance();
    ASSERT_NE(panel, nullptr) << "the scene holds the offer";
    auto* relay = engine::GameObject::create("relay");
    probe = relay->addComponent<BuyStatusProbe>();
    // Purchase announcements go to this object, which is how they reach the probe.
    ListenerClass::mygobj = relay;
    PlayerPrefs::setInt(StoreManager::KEY_COINS, startCoins);
    hold(false);
    wc->ShowUIElements();  // the goal hint has gone: the HUD slides in
    GameManager::gamePaused = false;
    // The goal check and the board's loops start a little after the hint closes; a second gets
    // them running before a test touches the limit.
    run->h().advance(1);
  }
  // The limit runs out on a settled board; the offer opens a moment later.
  void runOut() {
    // Both limits count up: the clock reaches TimeGiven and the moves made reach allowedMoves, so
    // making them equal leaves nothing.
    if (wc->isTimerGame) wc->timeKeeper = wc->TimeGiven;
    else GameManager::moves = WinningConditions::allowedMoves;
    // Stops on the very frame the offer opens, so a test can still see the popup at its starting
    // size. The 250 frames are only an upper bound.
    for (int i = 0; i < 250 && !panel->isOpen(); ++i) run->h().frames(1);
    ASSERT_TRUE(panel->isOpen()) << "once the board has settled";
  }
  // Past the grow-in, so the popup stands at full size.
  void settleIn() { run->h().advance(1.7); }
  // Takes a path as well as a plain name, as in "StorePanel/CloseButton", and gives null when
  // nothing matches.
  engine::GameObject* part(engine::GameObject* root, const std::string& name) {
    engine::Transform* t = root->transform()->find(name);
    return t ? t->gameObject() : nullptr;
  }
  // Derived from two counters: with 10 allowed and 10 made it is 0, and a purchase of five that
  // raises the allowance to 15 makes it 5.
  int left() const { return WinningConditions::allowedMoves - GameManager::moves; }
  // A missing text gives a marker that matches no number, so a comparison fails with a readable
  // message instead of reading through null.
  std::string counter() const { return wc->MovesText ? wc->MovesText->text : "<none>"; }
};

// Plays the whole purchase once per kind of level: the limit runs out, the offer opens and pauses
// the game, the button takes 25 of the 30 coins, and the loops start again.
TEST_F(ContinueOffer, PayingGivesFiveMovesOrFifteenSecondsForTwentyFiveCoinsAndPlayGoesOn) {
  for (bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed level" : "moves level");
    open(timed, 30);
    runOut();
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_TRUE(wc->isGameOver);
    EXPECT_TRUE(WinningConditions::isoutofMovesAndTime);
    EXPECT_EQ(BackButton::CurrentPopup(), panel->gameObject());
    const languageSetup* texts = languageSetup::langObj.get();
    ASSERT_NE(texts, nullptr) << "the scene has the language service";
    EXPECT_EQ(panel->Title->text, texts->getNsetText(timed ? "otime" : "omoves"));
    EXPECT_FALSE(panel->Title->text.empty());
    EXPECT_EQ(panel->Description->text, texts->getNsetText(timed ? "otdesc" : "omdesc"));
    EXPECT_EQ(panel->CoinsText->text, "30");
    // Compares truth values, so the timer picture must be there on a timed level and must be
    // absent on a moves level.
    EXPECT_EQ(panel->Icon->sprite == panel->TimerImage, timed);
    settleIn();
    // Both loops must be seen stopped here; otherwise finding them running after the purchase
    // would not prove a restart.
    EXPECT_FALSE(wc->checking()) << "the goal check ended with the offer";
    EXPECT_FALSE(wc->timerRunning());
    harness::clickUI(part(panel->gameObject(), "ContinueButton"));
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(counter(), timed ? "15" : "5") << "from none left";
    if (!timed) {
      EXPECT_EQ(left(), 5);
    }
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_FALSE(wc->isGameOver);
    EXPECT_TRUE(wc->checking()) << "the goal check runs again";
    EXPECT_EQ(wc->timerRunning(), timed);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(commonData::isPopupOpened);
    EXPECT_EQ(BackButton::depth(), 0u);
    EXPECT_EQ(probe->statuses, std::vector<bool>{true}) << "announced as bought, for time too";
    // The older buttons tested further down do clear this flag, so the two ways of continuing
    // differ here.
    EXPECT_TRUE(WinningConditions::isoutofMovesAndTime) << "continuing leaves the flag alone";
    // Closing takes effect at once for play, but the object stays active for a second while it
    // shrinks.
    run->h().advance(1.1);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden once the closing animation is done";
    EXPECT_TRUE(wc->PlusMovesObj->activeSelf()) << "few left: the buy-more button shows";
    EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
    // The run goes first and the statics second, the same order as in TearDown, so the timed pass
    // starts from a clean state.
    run.reset();
    resetOfferStatics();
  }
}

// Follows the opening and closing animations by their clock. The times count from the frame on
// which runOut() saw the popup open, so nothing may advance the game between that call and the
// first checks.
TEST_F(ContinueOffer, ThePopupGrowsInOverADarkeningTintAndShrinksAway) {
  open(false, 0);
  runOut();
  engine::GameObject* popup = panel->gameObject();
  engine::Graphic* tint = panel->localTint.get();
  ASSERT_EQ(tint, popup->getComponent<engine::Image>()) << "the popup's own image is its tint";
  const engine::Vector3 start = popup->transform()->localScale();
  EXPECT_LT(start.x, 0.5f) << "it starts small";
  EXPECT_NEAR(start.x, start.y, 1e-4f);
  EXPECT_TRUE(tint->enabled());
  EXPECT_EQ(tint->color.a, 0.0f);
  run->h().advance(0.22);
  EXPECT_GT(tint->color.a, 0.0f) << "the tint darkens once the popup has grown";
  EXPECT_LT(tint->color.a, 0.75f);
  EXPECT_EQ(tint->color.r, 0.0f);
  // Now at 0.30 s. With a third of an out-expo fade done about a tenth is left, so alpha is near
  // 0.75 x 0.9 = 0.68, above the 0.55 asked for.
  run->h().advance(0.08);
  EXPECT_GT(tint->color.a, 0.55f) << "a third of the way in, the out-expo darkening is nearly done";
  run->h().advance(0.22);
  EXPECT_FLOAT_EQ(tint->color.a, 0.75f);
  run->h().advance(0.5);
  // At 1.02 s the two axes are still scaled differently; a second later both rest at 1.
  EXPECT_NE(popup->transform()->localScale().x, popup->transform()->localScale().y) << "the wobble";
  run->h().advance(1.0);
  EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(popup->transform()->localScale().y, 1.0f);
  panel->Close();
  // The tint goes at once, while the popup itself still needs time to shrink.
  EXPECT_FALSE(tint->enabled());
  run->h().advance(0.42);
  EXPECT_NEAR(popup->transform()->localScale().x, 0.0f, 1e-3f);
  EXPECT_TRUE(popup->activeSelf()) << "hidden only once a second has passed";
  run->h().advance(0.6);
  EXPECT_FALSE(popup->activeSelf());
  // The shrink left the scale near 0; it is put back to full size once the object is hidden.
  EXPECT_EQ(popup->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

// 24 coins are one short of the price of 25. The offer gives way to the store but keeps its place
// in the back-key stack, so closing the store returns to the offer and not to the board.
TEST_F(ContinueOffer, TooFewCoinsOpenTheStoreAndTheOfferComesBackWhenItCloses) {
  open(false, 24);
  runOut();
  settleIn();
  panel->ContinuePlaying();
  Store* store = Store::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(coins(), 24) << "nothing is taken";
  EXPECT_EQ(left(), 0) << "no moves are given";
  EXPECT_TRUE(store->isOpen());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(BackButton::CurrentPopup(), store->gameObject());
  EXPECT_EQ(BackButton::depth(), 2u) << "the offer stays under the store";
  EXPECT_TRUE(GameManager::gamePaused);
  EXPECT_TRUE(probe->statuses.empty());
  // Lets the offer's closing animation finish and hide the object, so that coming back has to
  // activate it again.
  run->h().advance(1.1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  harness::clickUI(part(store->gameObject(), "StorePanel/CloseButton"));
  EXPECT_FALSE(store->isOpen());
  EXPECT_TRUE(panel->isOpen()) << "closing the store brings the offer back";
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(BackButton::CurrentPopup(), panel->gameObject());
  EXPECT_EQ(BackButton::depth(), 1u);
  EXPECT_TRUE(GameManager::gamePaused) << "the offer keeps the level paused";
  // The missing coin is written straight to the preferences; the store sold nothing. The second
  // attempt therefore succeeds with exactly the price, leaving 0.
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 25);
  settleIn();
  panel->ContinuePlaying();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(left(), 5);
  EXPECT_FALSE(GameManager::gamePaused);
  // Nothing is left to be reopened, so a later visit to the store does not bring this offer back.
  EXPECT_TRUE(Store::OpenPreviousPopupEvent.empty());
}

// Closing the offer only marks the level as lost. The result has to wait for the board, which is
// shown by holding the board unsettled for a full second and then letting it go.
TEST_F(ContinueOffer, ClosingTheOfferLosesTheLevelOnceTheBoardSettles) {
  open(false, 100);
  runOut();
  settleIn();
  // Held before the click, since on a settled board the loss could go through before the wait is
  // seen.
  hold(true);
  harness::clickUI(part(panel->gameObject(), "CloseButton"));
  EXPECT_TRUE(onMouseDownFun::EndCLick);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(commonData::isPopupOpened);
  EXPECT_EQ(BackButton::depth(), 0u);
  EXPECT_EQ(coins(), 100);
  run->h().advance(1);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None) << "the board is not settled";
  hold(false);
  run->h().advance(0.5);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
  // Declining gives no moves, just as it takes no coins.
  EXPECT_EQ(left(), 0);
}

// Walks down the stack of popups one press at a time: the store first, then the offer beneath it.
// Each press that should count comes at least 0.6 s after the last popup opened, because a press
// right after an opening is ignored.
TEST_F(ContinueOffer, TheBackKeyClosesTheTopPopupOnly) {
  open(false, 0);
  runOut();
  harness::pressBack();
  EXPECT_TRUE(panel->isOpen()) << "ignored just after the popup opened";
  settleIn();
  panel->ContinuePlaying();  // too few coins: the store over the offer
  run->h().advance(0.6);
  harness::pressBack();
  EXPECT_FALSE(Store::Instance()->isOpen());
  EXPECT_TRUE(panel->isOpen()) << "the store closed, the offer is back";
  // This flag would be set if the same press had also reached the offer, since closing the offer
  // is what ends the level.
  EXPECT_FALSE(onMouseDownFun::EndCLick) << "the offer under the store was not closed with it";
  run->h().advance(0.6);
  harness::pressBack();
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(onMouseDownFun::EndCLick) << "closing the offer loses the level";
  run->h().advance(0.5);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
}

// The limit runs out while the store is already up. The level counts as over, but neither the
// offer nor a loss may follow until the store has closed; then the offer opens within 0.3 s.
TEST_F(ContinueOffer, WhileAnotherPopupIsOpenTheOfferWaitsForIt) {
  open(false, 0);
  Store* store = Store::Instance();
  ASSERT_TRUE(store->OpenStore());
  GameManager::moves = WinningConditions::allowedMoves;
  run->h().advance(2);
  EXPECT_TRUE(wc->isGameOver);
  EXPECT_FALSE(panel->isOpen()) << "never over another popup";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None) << "nor lost meanwhile";
  store->CloseStore();
  run->h().advance(0.3);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_TRUE(GameManager::gamePaused);
}

// First a purchase that works: 5 of 10 moves are left, and 25 of the 60 coins buy five more,
// giving 10 moves and 35 coins. Then three states in which the same button must do nothing.
TEST_F(ContinueOffer, TheBuyMoreButtonBuysInOpenPlayOnly) {
  open(false, 60);
  GameManager::moves = 5;
  run->h().advance(0.3);
  engine::GameObject* plus = wc->PlusMovesObj.get();
  ASSERT_TRUE(plus && plus->activeInHierarchy()) << "shown at five moves left";
  harness::clickUI(plus);
  EXPECT_EQ(left(), 10);
  EXPECT_EQ(coins(), 35);
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_EQ(probe->statuses, std::vector<bool>{true});

  auto* button = plus->getComponent<AddMoves>();
  ASSERT_NE(button, nullptr);
  // Each entry sets up one obstacle and takes it away again, so exactly one is in force at a time
  // and the button's refusal can be put down to it.
  const struct {
    const char* why;
    std::function<void()> block, unblock;
  } blockers[] = {
      {"a popup is open", [] { Store::Instance()->OpenStore(); }, [] { Store::Instance()->CloseStore(); }},
      {"the level is over", [this] { wc->isGameOver = true; }, [this] { wc->isGameOver = false; }},
      {"the game is paused", [] { GameManager::gamePaused = true; }, [] { GameManager::gamePaused = false; }},
  };
  for (const auto& b : blockers) {
    SCOPED_TRACE(b.why);
    b.block();
    // Read after the obstacle is in place, because the obstacle may itself pause the game; only a
    // change made by the button would show.
    const bool pausedBefore = GameManager::gamePaused;
    // Called directly and not through a click, so it is the button's own check that refuses and
    // not a popup covering it.
    button->touched();
    EXPECT_EQ(left(), 10);
    EXPECT_EQ(coins(), 35);
    EXPECT_EQ(GameManager::gamePaused, pausedBefore);
    b.unblock();
  }
  // Still the single announcement of the first purchase.
  EXPECT_EQ(probe->statuses.size(), 1u);
}

// The same store is reached from open play, where no offer is waiting. Closing it must therefore
// unpause the game, whereas after an offer the level stays paused.
TEST_F(ContinueOffer, TheBuyMoreButtonWithTooFewCoinsOpensTheStoreWhoseClosingResumesPlay) {
  open(false, 10);
  GameManager::moves = 6;
  run->h().advance(0.3);
  wc->PlusMovesObj->getComponent<AddMoves>()->touched();
  Store* store = Store::Instance();
  EXPECT_TRUE(store->isOpen());
  EXPECT_TRUE(GameManager::gamePaused);
  EXPECT_EQ(left(), 4);
  store->CloseStore();
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_FALSE(panel->isOpen()) << "no offer was waiting on the store";
  EXPECT_EQ(coins(), 10);
}

// The argument of GAMEOVER decides the end: 0 loses, and anything else in the table wins with that
// much left over. On a moves level the count restarts at 0 and the allowance becomes the argument,
// so 10 leaves ten moves; on a timed level the clock is placed so that 50 leaves fifty seconds.
TEST_F(ContinueOffer, TheOlderEndButtonsLoseOrWinWithTheSkippedLeftovers) {
  const struct {
    bool timed;
    int skip;
    WinningConditions::Result result;
  } cases[] = {{false, 0, WinningConditions::Result::Failed},
               {false, 10, WinningConditions::Result::Completed},
               {true, 0, WinningConditions::Result::Failed},
               {true, 50, WinningConditions::Result::Completed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.timed ? "timed" : "moves") << " skip " << c.skip);
    open(c.timed, 0);
    if (c.timed) wc->timeKeeper = wc->TimeGiven;
    else GameManager::moves = WinningConditions::allowedMoves;
    wc->GAMEOVER(c.skip);
    EXPECT_EQ(GameManager::moves, 0);
    EXPECT_TRUE(wc->btimedone);
    if (c.timed) {
      EXPECT_EQ(wc->TimeGiven - wc->timeKeeper, static_cast<float>(c.skip));
    } else {
      EXPECT_EQ(WinningConditions::allowedMoves, c.skip);
    }
    // Long enough for a win to show its banner and use up the leftovers before the result is read.
    run->h().advance(30);
    EXPECT_EQ(WinningConditions::lastResult, c.result);
    run.reset();
    resetOfferStatics();
  }
}

// These calls skip the offer's panel, so the state at the end of the limit is set by hand. They
// pay the same 25 coins but also clear the out-of-moves flag.
TEST_F(ContinueOffer, TheOlderKeepPlayingButtonsBuyAndRestartTheLoops) {
  for (bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed level" : "moves level");
    open(timed, 25);
    wc->isGameOver = true;
    WinningConditions::isoutofMovesAndTime = true;
    GameManager::gamePaused = true;
    // Gives the goal check time to notice that the level is over and stop; without it the later
    // check for a running loop would pass for the wrong reason.
    run->h().advance(0.3);
    ASSERT_FALSE(wc->checking());
    const int movesBefore = WinningConditions::allowedMoves;
    const float clockBefore = wc->timeKeeper;
    if (timed) wc->TIME_GAMECONTINUE();
    else wc->GAMECONTINUE();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(WinningConditions::allowedMoves, movesBefore + (timed ? 0 : 5));
    // Time is given by winding the elapsed clock back 15 s, while moves are given by raising the
    // allowance. No frame runs in between, so the exact comparison holds.
    EXPECT_EQ(wc->timeKeeper, clockBefore - (timed ? 15.0f : 0.0f));
    EXPECT_TRUE(wc->checking());
    EXPECT_FALSE(wc->isGameOver);
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_FALSE(WinningConditions::isoutofMovesAndTime);
    EXPECT_EQ(probe->statuses, std::vector<bool>{true});
    // Again with no coins left: nothing is given.
    if (timed) wc->TIME_GAMECONTINUE();
    else wc->GAMECONTINUE();
    EXPECT_EQ(WinningConditions::allowedMoves, movesBefore + (timed ? 0 : 5));
    EXPECT_EQ(wc->timeKeeper, clockBefore - (timed ? 15.0f : 0.0f));
    EXPECT_EQ(probe->statuses.size(), 1u);
    run.reset();
    resetOfferStatics();
  }
}

// The clicked object's name alone selects the action. The rows put the price of going on at 25
// coins and of skipping at 300, each tried with exactly enough and with one coin too few; too few
// takes nothing and leads to the purchase page. The last three names change neither coins nor
// limits.
TEST_F(ContinueOffer, TheOlderPagesButtonsActByTheirObjectNames) {
  const struct {
    const char* name;
    bool timed;
    int coins;
    int coinsAfter;
    int movesLeft;       // on a moves level
    float secondsLeft;   // on a timed level
    bool purchasePage;
  } cases[] = {
      {"keepmoving", false, 25, 0, 5, 0, false},
      {"keepmoving", false, 24, 24, 0, 0, true},
      {"Time_keepmoving", true, 25, 0, 0, 15, false},
      {"Skip_Level_Yes", false, 300, 0, 10, 0, false},
      {"Skip_Level_Yes", true, 300, 0, 0, 50, false},
      {"Skip_Level_Yes", false, 299, 299, 0, 0, true},
      {"Skip_Level_No", false, 300, 300, 0, 0, false},
      {"endgame", false, 300, 300, 0, 0, false},
      {"somethingelse", false, 300, 300, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " with " << c.coins);
    open(c.timed, c.coins);
    ASSERT_NE(PopUpNavigator::obj.get(), nullptr) << "the scene holds the popup switcher";
    // At the limit, as when the older pages open.
    if (c.timed) wc->timeKeeper = wc->TimeGiven;
    else GameManager::moves = WinningConditions::allowedMoves;
    const float before = wc->timeKeeper;
    onMouseDownFun::AfterClick(c.name);
    EXPECT_EQ(coins(), c.coinsAfter);
    if (c.timed) {
      EXPECT_EQ(wc->TimeGiven - wc->timeKeeper, c.secondsLeft) << "from " << before;
    } else {
      EXPECT_EQ(left(), c.movesLeft);
    }
    // Checked in every row, so a page that opens without need fails the test as well.
    EXPECT_EQ(PopUpNavigator::prevPop1 == "ShowPurchasePage", c.purchasePage);
    run.reset();
    resetOfferStatics();
  }
}


// With too few coins the offer leads into a store that sells no pack in a build without a payment service:
// the store says so in the player's language and its packs take no tap; the video still pays.
TEST_F(ContinueOffer, TheStoreAnOfferLeadsToSaysWhyItsPacksAreNotForSale) {
  struct Case {
    const char* language;
    const char* says;
  };
  for (const Case& c : {Case{"english", "The coin packs are not for sale in this edition."},
                        Case{"chinese", "本版本不出售金币礼包。"}}) {
    SCOPED_TRACE(c.language);
    open(false, 24);
    PlayerPrefs::setString(languageSetup::kLanguagePref, c.language);
    // Created after the language preference is written, so that it starts in the language under
    // test, and before the offer and the store are opened.
    engine::GameObject::create("lang")->addComponent<languageSetup>();
    runOut();
    settleIn();
    panel->ContinuePlaying();
    Store* store = Store::Instance();
    ASSERT_TRUE(store && store->isOpen());
    run->h().advance(2);
    engine::GameObject* says = part(store->gameObject(), "StorePanel/NoSaleText");
    ASSERT_NE(says, nullptr);
    EXPECT_TRUE(says->activeInHierarchy());
    EXPECT_EQ(says->getComponent<engine::Text>()->text, c.says);
    harness::clickUI(part(store->gameObject(), "StorePanel/Pack1"));
    EXPECT_EQ(coins(), 24) << "a pack takes no tap";
    EXPECT_TRUE(store->isOpen());
    run.reset();
    resetOfferStatics();
  }
  // With a payment service the packs sell and nothing is said.
  open(false, 24);
  // This service accepts whatever pack it is asked for, so the tap on the first pack pays out its
  // 50 coins immediately.
  Store::paymentService = [](int) { return true; };
  runOut();
  settleIn();
  panel->ContinuePlaying();
  Store* store = Store::Instance();
  ASSERT_TRUE(store && store->isOpen());
  run->h().advance(2);
  EXPECT_FALSE(part(store->gameObject(), "StorePanel/NoSaleText")->activeSelf());
  harness::clickUI(part(store->gameObject(), "StorePanel/Pack1"));
  EXPECT_EQ(coins(), 24 + 50);
}

}  // namespace
