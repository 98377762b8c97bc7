// The in-level popup switcher of the InGame scene: the bookkeeping of each result and its pages.
#include <gtest/gtest.h>

#include "shell/SubscribePopup.h"

#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioSystem.h"

#include "shell/services/FadeImage.h"

#include "board/BoardTestKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/render/TextMesh.h"
#include "economy/counts/StoreManager.h"
#include "goals/GameProgressBar.h"
#include "level_map/LevelsController.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PausePanel.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "engine/platform/WebAnalytics.h"
#include "shell/services/BackButton.h"
#include "support/HarnessInput.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "support/HarnessInput.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/PlayFabHandler.h"

using engine::PlayerPrefs;

namespace {

// Runs the switcher that opens the popups of a level, first through its star-string helper alone
// and then inside a real board scene. The Navigator fixture builds level 2 of four and takes the
// switcher from that scene; the tests call its show methods or press keys and buttons, advance
// time, and read the pages, stored prefs, pause flag and popup stack. PauseRoad adds the pause
// panel and the quit board, and follows the way from pausing to answering No or Yes. Much of the
// state is static and outlives a scene, so it is reset before the scene is built and again after
// it is gone.
struct StarsCase {
  std::string stored;
  int level, earned, totalLevels;
  std::string after;
};

// The string holds one character per level, level n at position n - 1. In the first row the empty
// string is padded to 00000 for five levels, then the third character becomes 2.
TEST(PopUpNavigatorStars, TheLevelsDigitOnlyGoesUpAndTheStringIsPaddedFirst) {
  const StarsCase cases[] = {
      {"", 3, 2, 5, "00200"},       // padded to the number of levels
      {"0310", 2, 2, 4, "0310"},    // never lowered
      {"0110", 2, 3, 4, "0310"},    // raised
      {"01", 4, 1, 2, "0101"},      // a level past the end pads up to it
      {"0x0", 2, 1, 3, "010"},      // a damaged digit is replaced
      {"222", 0, 3, 3, "222"},      // no level
      {"000", 1, 7, 3, "300"},      // at most three
  };
  for (const StarsCase& c : cases) {
    SCOPED_TRACE(c.stored + " level " + std::to_string(c.level));
    EXPECT_EQ(PopUpNavigator::raisedStars(c.stored, c.level, c.earned, c.totalLevels), c.after);
  }
}

// The run owns the scene, and the switcher pointer is borrowed from it, so it must not be used
// after the run is reset.
struct Navigator : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  PopUpNavigator* pages = nullptr;

  void SetUp() override {
    // The resets come before the run is built, because building the scene is what fills the static
    // switcher reference read below.
    PopUpNavigator::resetStatics();
    BGSoundManager::resetStatics();
    PlayFabHandler::resetStatics();
    kit::Level lv;
    lv.number = 2;
    run = std::make_unique<kit::BoardRun>(lv);
    pages = PopUpNavigator::obj.get();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // without checking it again.
    ASSERT_NE(pages, nullptr) << "the scene has its switcher";
    LevelsController::IsChallengeMode = false;
    // Star strings are padded to this length, so the tests expect four digits, the second of them
    // for level 2.
    LevelsController::TotalLevels = 4;
  }
  void TearDown() override {
    // The scene goes first, so nothing in it can still be running when the statics are cleared.
    run.reset();
    // A shown result page leaves this flag set until another scene clears it, so without this line
    // the next test would begin with a popup marked open.
    commonData::isPopupOpened = false;
    LevelsController::IsChallengeMode = false;
    PopUpNavigator::resetStatics();
    BGSoundManager::resetStatics();
    PlayFabHandler::resetStatics();
  }
  // An empty reference counts as hidden. Only the object's own switch is read, so an inactive
  // parent goes unnoticed.
  static bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
  // The score bar's star count (the bar made last is the level's).
  static void earned(int stars) {
    auto* bar = engine::GameObject::create("ScoreBar")->addComponent<GameProgressBar>();
    bar->StarCount = stars;
  }
  // Tests that look at what is sent call this before they show the page.
  PlayFabHandler* backend() {
    auto* b = engine::GameObject::create("PlayFab")->addComponent<PlayFabHandler>();
    b->playFabId = "player";
    return b;
  }
};

TEST_F(Navigator, TheResultPagesStartHidden) {
  EXPECT_FALSE(shown(pages->levelCompletePage()));
  EXPECT_FALSE(shown(pages->levelFailPage()));
  EXPECT_FALSE(shown(pages->blackbg));
}

TEST_F(Navigator, ACompletedLevelStoresItsStarsAndSendsThem) {
  // One digit is stored while there are four levels. It is padded to 3000, then two stars for
  // level 2 make it 3200, and the pref and the backend must hold the same string.
  PlayerPrefs::setString(PopUpNavigator::levelstarsStr, "3");
  PlayFabHandler* b = backend();
  earned(2);
  WinningConditions::ConsecutiveFailures = 2;
  pages->ShowLevelComplete();
  EXPECT_EQ(PlayerPrefs::getString(PopUpNavigator::levelstarsStr), "3200");
  EXPECT_EQ(b->playerValue(PopUpNavigator::levelstarsStr), "3200");
  ASSERT_EQ(b->sentBatches.size(), 1u);
  EXPECT_TRUE(shown(pages->levelCompletePage()));
  EXPECT_EQ(PopUpNavigator::prevPop1, "ShowLevelComplete");
  EXPECT_EQ(WinningConditions::ConsecutiveFailures, 0) << "the complete page ends the run of failures";
}

TEST_F(Navigator, AChallengeLevelKeepsTheStarsAndTheirBackendCopy) {
  LevelsController::IsChallengeMode = true;
  // The string stays two characters long, so a challenge skips the padding as well as the raising.
  PlayerPrefs::setString(PopUpNavigator::levelstarsStr, "10");
  PlayFabHandler* b = backend();
  earned(3);
  pages->ShowLevelComplete();
  EXPECT_EQ(PlayerPrefs::getString(PopUpNavigator::levelstarsStr), "10");
  EXPECT_TRUE(b->playerData.empty());
  EXPECT_TRUE(shown(pages->levelCompletePage()));
}

TEST_F(Navigator, ALossTakesALifeCountsItPausesAndOpensItsPageHalfASecondLater) {
  // A missing value counts as five full lives, so taking one leaves 4. At zero the count stays at
  // zero and does not go negative.
  const std::pair<int, int> lives[] = {{3, 2}, {1, 0}, {0, 0}, {-1, 4}};  // stored (-1: none) -> after
  for (auto [stored, after] : lives) {
    SCOPED_TRACE(stored);
    if (stored >= 0) PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, stored);
    else PlayerPrefs::deleteKey(SETTINGUTILS::LIVES_KEY);
    EXPECT_EQ(PopUpNavigator::takeLife(), after);
    EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY), after);
  }
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 5);
  WinningConditions::ConsecutiveFailures = 1;
  FadeImage* fade = FadeImage::ensure();
  // The overlay is switched on first, so that finding it off after the call proves that showing
  // the failure turned it off.
  fade->SetFade(true);
  pages->ShowLevelFail();
  EXPECT_FALSE(fade->gameObject()->activeSelf()) << "the fade overlay never covers the fail page";
  EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY), 4);
  EXPECT_EQ(WinningConditions::ConsecutiveFailures, 2);
  EXPECT_TRUE(GameManager::gamePaused);
  EXPECT_TRUE(shown(pages->blackbg));
  // The looks at 0.45 and 0.55 s lie on both sides of the half-second wait. The wait runs on
  // although the game is marked as paused.
  run->h().advance(0.45);
  EXPECT_FALSE(shown(pages->levelFailPage()));
  EXPECT_FLOAT_EQ(BGSoundManager::Instance()->source()->volume, 0) << "the music fades in 0.2 s";
  run->h().advance(0.1);
  EXPECT_TRUE(shown(pages->levelFailPage()));
  EXPECT_EQ(WinningConditions::ConsecutiveFailures, 2) << "the fail page keeps the count";
}

TEST_F(Navigator, TheFoldOutOpensAndClosesAgain) {
  auto* holder = engine::GameObject::create("FoldOut");
  auto button = [&](const char* name) {
    auto* g = engine::GameObject::create(name);
    g->transform()->setParent(holder->transform(), false);
    // The buttons start at scale zero, so any size they have later comes from the opening
    // animation.
    g->transform()->setLocalScale({0, 0, 0});
    return g;
  };
  pages->musicBtn = button("music");
  pages->soundBtn = button("sound");
  pages->Exit = button("exit");
  pages->ShowExitButtons();
  EXPECT_TRUE(pages->OnExit);
  EXPECT_TRUE(shown(pages->blackbg));
  // The holder is never handed to the switcher, which reaches it as the parent of the buttons.
  EXPECT_FLOAT_EQ(holder->transform()->position().z, -33);
  run->h().advance(1.2);
  EXPECT_NEAR(pages->musicBtn->transform()->localPosition().y, -1.92f, 1e-3);
  EXPECT_NEAR(pages->Exit->transform()->localScale().x, 1, 1e-3);
  // The same call opens and closes: OnExit holds the current state and is flipped at once, while
  // the movement takes its time afterwards.
  pages->ShowExitButtons();
  EXPECT_FALSE(pages->OnExit);
  EXPECT_FALSE(shown(pages->blackbg));
  run->h().advance(0.8);
  EXPECT_NEAR(pages->Exit->transform()->localPosition().y, -3.94f, 1e-3);
  EXPECT_NEAR(pages->soundBtn->transform()->localScale().x, 0, 1e-3);
}

TEST_F(Navigator, EachResultPageIsAReadablePanelWithMapAndReplay) {
  for (auto* page : {pages->levelCompletePage(), pages->levelFailPage()}) {
    ASSERT_NE(page, nullptr);
    commonData::isPopupOpened = false;  // each page is shown on its own here
    // Activating the page directly goes round the show methods, so no stars are stored, no life is
    // taken and there is no half-second wait.
    page->setActive(true);
    run->h().frames(1);
    // A missing button gives false, so it cannot pass as a hidden one.
    const auto hiddenAtOpen = [](engine::Button* b) { return b && !b->gameObject()->activeSelf(); };
    engine::Text* title = nullptr;
    engine::Button *map = nullptr, *replay = nullptr;
    // The two page classes are different types with fields of the same names, so one generic
    // lambda reads both. A page carries one of them and the other lookup gives null, which is
    // skipped; if both were null, the assertion below would stop the test.
    const auto take = [&](auto* p) {
      if (!p) return;
      title = p->title.get();
      map = p->mapButton.get();
      replay = p->replayButton.get();
    };
    take(page->getComponent<LevelComplete>());
    take(page->getComponent<LevelFail>());
    ASSERT_TRUE(title && map && replay) << page->name;
    EXPECT_FALSE(title->text.empty());
    EXPECT_GE(title->fontSize, 30);
    EXPECT_EQ(map->onClick.listenerCount(), 1) << "the map button leaves through the cover";
    EXPECT_EQ(replay->onClick.listenerCount(), 1);
    EXPECT_TRUE(hiddenAtOpen(map) && hiddenAtOpen(replay)) << "the buttons appear once the page has grown in";
    run->h().advance(2.5);
    EXPECT_TRUE(map->gameObject()->activeInHierarchy());
    EXPECT_TRUE(replay->gameObject()->activeInHierarchy());
  }
}

// The result pages are popups of the stack: shown, each is the top popup and marks a modal popup open
// until the scene goes; the back key leads on from them without shrinking them away.
TEST_F(Navigator, AShownResultPageIsTheTopPopupAndStaysUntilItsSceneGoes) {
  earned(1);
  pages->ShowLevelComplete();
  run->h().frames(1);
  EXPECT_EQ(BackButton::CurrentPopup(), pages->levelCompletePage());
  EXPECT_TRUE(commonData::isPopupOpened);
  run->h().advance(2.0);
  EXPECT_NEAR(pages->levelCompletePage()->transform()->localScale().x, 1, 1e-3) << "popped in and settled";
  harness::pressBack();
  // This is long enough for a shrinking popup to show a smaller scale, yet short enough that the
  // level scene is still there to be looked at.
  run->h().advance(0.3);
  EXPECT_TRUE(shown(pages->levelCompletePage()));
  EXPECT_NEAR(pages->levelCompletePage()->transform()->localScale().x, 1, 1e-3) << "it never shrinks away";
  EXPECT_TRUE(commonData::isPopupOpened) << "cleared only by the next scene";
}

TEST_F(Navigator, TheLevelFailPageIsOnTheStackAndBackLeavesForTheMap) {
  pages->ShowLevelFail();
  // One second covers the half-second wait before the fail page opens and leaves time for it to
  // take its place on the stack.
  run->h().advance(1.0);
  ASSERT_TRUE(shown(pages->levelFailPage()));
  EXPECT_EQ(BackButton::CurrentPopup(), pages->levelFailPage());
  EXPECT_TRUE(commonData::isPopupOpened);
  harness::pressBack();
  run->h().advance(3.0);
  EXPECT_EQ(run->h().engine().activeSceneName(), "LevelSelection");
}

}  // namespace

namespace {

TEST_F(Navigator, AWonLevelNeverKeepsZeroStars) {
  PlayerPrefs::setString(PopUpNavigator::levelstarsStr, "0000");
  // The bar reports no stars, yet the win is stored as one star in the second digit, which keeps a
  // won level apart from one that was never won.
  earned(0);
  pages->ShowLevelComplete();
  EXPECT_EQ(PlayerPrefs::getString(PopUpNavigator::levelstarsStr), "0100");
}

// The pause road of a level: the popup stack and the pause at each step.
struct PauseRoad : Navigator {
  PausePanel* pause = nullptr;
  QuitBoard* quit = nullptr;
  void SetUp() override {
    // The base goes first because it builds the scene in which the two panels are then found.
    Navigator::SetUp();
    pause = PausePanel::Instance();
    quit = QuitBoard::Instance();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(quit, nullptr);
    // The flag is static, so a pause left by an earlier test would otherwise make the checks below
    // meaningless.
    GameManager::gamePaused = false;
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 5);
  }
  void TearDown() override {
    // The references to the panels are dropped before the base destroys the scene that holds them.
    QuitBoard::resetStatics();
    PausePanel::resetStatics();
    Navigator::TearDown();
  }
  // Brings the level to the open quit board, with the pause panel hidden below it. The waits let
  // each popup finish opening before the next step. A failed assertion here leaves only this
  // helper, and the calling test goes on.
  void pauseAndQuit() {
    harness::clickUI(engine::GameObject::find("PauseButton"));
    run->h().advance(0.6);
    ASSERT_TRUE(pause->isOpen());
    ASSERT_EQ(BackButton::depth(), 1u);
    pause->QuitLevel();
    run->h().advance(0.6);
    ASSERT_TRUE(quit->isOpen());
    ASSERT_FALSE(pause->isOpen());
    ASSERT_EQ(BackButton::depth(), 2u) << "the hidden pause panel stays under the quit board";
  }
};

// Counts over everything played since the backend started, so callers compare the number before
// and after a step instead of expecting a fixed one.
int slideOuts() {
  int n = 0;
  for (auto& call : engine::Engine::current().system<engine::AudioSystem>().silentBackend()->plays())
    n += call.clip == "SlideOut" ? 1 : 0;
  return n;
}

TEST_F(PauseRoad, ResumingAndAnsweringNoSlideOutWithTheirSound) {
  harness::clickUI(engine::GameObject::find("PauseButton"));
  run->h().advance(0.6);
  int before = slideOuts();
  pause->Close();
  // At 0.15 s the sound must not have been played, and at 0.25 s it must have been played once,
  // which brackets its 0.2 s delay.
  run->h().advance(0.15);
  EXPECT_EQ(slideOuts(), before) << "0.2 s after the close";
  run->h().advance(0.1);
  EXPECT_EQ(slideOuts(), before + 1) << "resume";
  // Lets the pause panel finish closing before the same road is walked again.
  run->h().advance(1);
  pauseAndQuit();
  before = slideOuts();
  quit->No();
  run->h().advance(0.3);
  EXPECT_EQ(slideOuts(), before + 1) << "the quit board's No";
}

TEST_F(PauseRoad, TheQuitBoardsFeedbackButtonOpensTheFeedbackForm) {
  pauseAndQuit();
  harness::clickUI(engine::GameObject::find("FeedBack"));
  SubscribePopup* form = SubscribePopup::Instance();
  ASSERT_NE(form, nullptr) << "the level scene holds the form";
  EXPECT_TRUE(form->isOpen());
  EXPECT_TRUE(form->isFeedBackForm());
}

TEST_F(PauseRoad, ResumeLeavesTheStackAsItWas) {
  harness::clickUI(engine::GameObject::find("PauseButton"));
  EXPECT_TRUE(GameManager::gamePaused);
  run->h().advance(0.6);
  harness::pressBack();
  // Checked without advancing time, so the panel's state, the pause flag and the stack must change
  // with the key press itself and not at the end of an animation.
  EXPECT_FALSE(pause->isOpen()) << "the back key resumes";
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_EQ(BackButton::depth(), 0u);
}

TEST_F(PauseRoad, NoBringsThePausePanelBackWithOneStackEntryAndTheGameStillPaused) {
  pauseAndQuit();
  harness::pressBack();
  EXPECT_FALSE(quit->isOpen()) << "the back key answers No";
  EXPECT_TRUE(pause->isOpen());
  EXPECT_TRUE(GameManager::gamePaused);
  // The stack went from two entries to one: the quit board was removed and the pause panel uses
  // the entry it had kept, instead of being pushed a second time.
  EXPECT_EQ(BackButton::depth(), 1u);
  EXPECT_EQ(BackButton::CurrentPopup(), pause->gameObject());
  EXPECT_TRUE(QuitBoard::CloseEvent.empty()) << "one-shot";
  // The returning pause panel gets time to open fully before it is closed.
  run->h().advance(0.6);
  pause->Close();
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_EQ(BackButton::depth(), 0u);
}

TEST_F(PauseRoad, YesLosesTheLevelAndThePausePanelNeverComesBack) {
  pauseAndQuit();
  quit->Yes();
  EXPECT_FALSE(quit->isOpen());
  EXPECT_TRUE(GameManager::gamePaused);
  // The life is taken at once, 5 to 4, while the fail page needs the wait below, because it opens
  // half a second later.
  EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY), 4);
  run->h().advance(0.6);
  EXPECT_TRUE(shown(pages->levelFailPage()));
  EXPECT_TRUE(QuitBoard::CloseEvent.empty()) << "the fail page drops the pending return";
  EXPECT_FALSE(pause->isOpen());
  const auto& hits = engine::platform::WebAnalytics::hits();
  // Stops the test on an empty list, since reading the last hit of one is undefined.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.back().category, "Quit");
  // The 2 is the number of the level that the fixture plays.
  EXPECT_EQ(hits.back().action, "L2");
}

TEST_F(PauseRoad, TheBackKeyInARunningLevelAsksToQuit) {
  run->h().advance(0.6);
  // The pause button was not used, so no pause panel lies below the quit board. After No the stack
  // is therefore empty and the pause ends, unlike on the road through the pause panel.
  harness::pressBack();
  EXPECT_TRUE(quit->isOpen());
  EXPECT_TRUE(GameManager::gamePaused);
  run->h().advance(0.6);
  quit->No();
  EXPECT_FALSE(GameManager::gamePaused) << "no pause panel to return to: the game goes on";
  EXPECT_EQ(BackButton::depth(), 0u);
}

}  // namespace

namespace {

TEST_F(Navigator, ThePurchasePageGoesBackToTheOutOfMovesPageThatLedToIt) {
  // Plain hidden objects stand for the pages, since the test looks only at which of them is
  // switched on.
  auto page = [](const char* name) {
    auto* g = engine::GameObject::create(name);
    g->setActive(false);
    return g;
  };
  pages->noMovesPage = page("NoMoves");
  pages->purchasePage = page("Purchase");
  pages->SkipLevelBg = page("SkipLevel");
  pages->totalcoins = engine::GameObject::create("Coins")->addComponent<engine::TextMesh>();
  pages->skiptotalmoney = engine::GameObject::create("Held")->addComponent<engine::TextMesh>();
  // The flag is tried false first, and the request must then be ignored; the same call succeeds
  // once it is true.
  WinningConditions::isoutofMovesAndTime = false;
  pages->showNoMovesPop();
  EXPECT_FALSE(shown(pages->noMovesPage)) << "only while the level waits for that choice";
  WinningConditions::isoutofMovesAndTime = true;
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 20);
  pages->showNoMovesPop();
  EXPECT_TRUE(shown(pages->noMovesPage));
  // Compared with what the store reports and not with the 20 written above, so the test holds
  // however the stored value is read.
  EXPECT_EQ(pages->totalcoins->text, std::to_string(StoreManager::SHOWCOINS()));
  pages->ShowPurchasePage();
  EXPECT_FALSE(shown(pages->noMovesPage));
  EXPECT_TRUE(shown(pages->purchasePage));
  pages->ShowPrevPopup();
  // The earlier page is looked for after two frames, not straight after the call.
  run->h().frames(2);
  EXPECT_TRUE(shown(pages->noMovesPage)) << "shown again by its name";
  EXPECT_FALSE(shown(pages->purchasePage));
  EXPECT_EQ(PopUpNavigator::prevPop1, "showNoMovesPop");
  pages->ShowSkipLevelBoard();
  EXPECT_TRUE(shown(pages->SkipLevelBg));
  EXPECT_EQ(pages->skiptotalmoney->text, "Available " + std::to_string(StoreManager::SHOWCOINS()));
  // The flag is static and the fixture does not reset it, so it is cleared here for the tests that
  // follow.
  WinningConditions::isoutofMovesAndTime = false;
}

}  // namespace
