// The older menu "Menu": its timed way in, the character's play-and-rest loop, the game-services buttons,
// the one-time unlimited-lives popup, the back key's exit page, and Play into the older map. And the
// older settings container of the older map.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameSession.h"
#include "effects/ButtonAnims.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "level_map/onMouseDownFun.h"
#include "scenes/Scenes.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/AboutPage.h"
#include "shell/ExitPage.h"
#include "shell/MainCharacter.h"
#include "shell/MainMenu.h"
#include "shell/Menu.h"
#include "shell/SettingPageAnim.h"
#include "shell/services/UIResolutionSet.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::platform::GameServices;

namespace {

// Each test enters the scene through enter(), lets simulated time pass with the harness, and looks
// at the menu's own objects. Clicks go in by button name through onMouseDownFun::AfterClick, or as
// real input through harness::tap and pressBack. The session, library and exit page keep static
// state, so they are reset on both sides of a test.
struct OlderMenu : ::testing::Test {
  harness::Harness h{1, 0.02f};
  void SetUp() override {
    app::GameSession::resetStatics();
    GameConfigs2015::resetStatics();
    ExitPage::resetStatics();
    scenes::registerAll(h.engine());
    PlayerPrefs::setInt(MainMenu::kFirstRunKey, 1);
  }
  void TearDown() override {
    app::GameSession::resetStatics();
    GameConfigs2015::resetStatics();
    ExitPage::resetStatics();
  }
  // The generation flag has to be set before the load, since it decides which menu the scene name
  // leads to. The result can be null, and it belongs to the scene just loaded: after another
  // enter() use the new pointer.
  Menu* enter() {
    scenes::MapGeneration::older = true;  // the older generation's menu
    h.engine().loadScene("Menu");
    h.frames(2);  // loaded at the end of the first frame, started on the next
    return Menu::obj.get();
  }
  // A null reference counts as not shown, and so does an active object under a hidden parent;
  // activeSelf alone would miss the second case.
  static bool shown(const engine::Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
  // One moving part is enough for true. It reads MainCharacter::Instance() unchecked, so the menu
  // must have been entered first.
  static bool partsRunning() {
    for (ButtonAnims* part : MainCharacter::Instance()->CharacterParts)
      if (engine::TweenEngine::isTweening(part->gameObject())) return true;
    return false;
  }
};

TEST_F(OlderMenu, TheButtonsComeIntoPlaceOnTimeAndTheGameServicesButtonsSlideInAfterFourSeconds) {
  Menu* menu = enter();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(shown(menu->Tint));
  EXPECT_FALSE(shown(menu->GplusParent));
  // Read after entry and compared later, so the wait is checked without fixing where Play starts.
  const float playStartY = menu->Play->transform()->position().y;
  h.advance(3.0);
  EXPECT_FLOAT_EQ(menu->Play->transform()->position().y, playStartY) << "Play waits until 3.1 s";
  // The two 0.02 s frames in enter() count too: 0.04 + 3.0 + 1.14 = 4.18 s. That lies after the
  // four-second mark but before the leaderboard button's turn at about 4.25 s.
  h.advance(1.14);  // 4.18 s
  const engine::Vector3 play = menu->Play->transform()->position();
  EXPECT_NEAR(play.x, -0.0233f, 1e-3f);
  EXPECT_NEAR(play.y, -1.9f, 1e-3f);
  EXPECT_TRUE(shown(menu->GplusParent));
  EXPECT_TRUE(shown(menu->Ach));
  EXPECT_FALSE(shown(menu->LB)) << "the leaderboard button comes 0.25 s later";
  h.advance(0.9);
  EXPECT_TRUE(shown(menu->LB));
  EXPECT_NEAR(menu->FbShare->transform()->position().y, -3.14f, 1e-3f);
  // This place is adapted to the screen by newPosX, so the expected value goes through the same
  // function.
  EXPECT_NEAR(menu->CharAnimation->transform()->position().x, UIResolutionSet::newPosX(-2.252551f), 1e-3f);
  EXPECT_NEAR(menu->transform()->position().z, -10, 1e-3f) << "the menu itself has come forward by 3.6 s";
}

TEST_F(OlderMenu, TheGameServicesButtonsEaseOutAsTheySlideIn) {
  Menu* menu = enter();
  ASSERT_NE(menu, nullptr);
  // Stepping one frame at a time catches the slide at its very start, which the quarter-way
  // reading below depends on. The 300 frames cover 6 s, well past the four-second mark.
  for (int i = 0; i < 300 && !shown(menu->GplusParent); ++i) h.frames(1);
  ASSERT_TRUE(shown(menu->GplusParent));
  h.advance(0.125);  // a quarter of the 0.5 s slide
  const float early = menu->GplusParent->transform()->position().x;
  h.advance(1);
  const float home = menu->GplusParent->transform()->position().x;
  // Makes sure the slide is longer than one unit, so the division below is meaningful and never by
  // zero.
  ASSERT_GT(std::fabs(home + 10), 1.0f);
  // The slide starts at x = -10, so this is the share of the way covered. With a home of 0, an
  // early reading of -2 would give 8 / 10 = 0.8.
  const float done = (early + 10) / (home + 10);
  // Easing out, most of the way is behind it after a quarter of the time; at a steady rate it would be a quarter.
  EXPECT_GT(done, 0.7f);
  // The upper bound rules out a button that simply jumps to its place.
  EXPECT_LT(done, 0.95f);
}

TEST_F(OlderMenu, TheCharacterPlaysTwoPointTwoSecondsRestsTwoAndThePaperFliesOnlyTheFirstTime) {
  Menu* menu = enter();
  h.advance(4.9);
  EXPECT_FALSE(partsRunning());
  EXPECT_FALSE(shown(menu->PaperParticle));
  h.advance(0.2);  // 5.1 s
  EXPECT_TRUE(partsRunning());
  EXPECT_TRUE(shown(menu->PaperParticle));
  EXPECT_EQ(menu->count, 2);
  // Hidden by hand so that a second flight would show: left active, the paper could not tell the
  // first flight from another.
  menu->PaperParticle->setActive(false);
  h.advance(2.2);  // 7.3 s: resting
  // The pending call tells the phase: CharPlayAnim waits while the character rests, StopAnim waits
  // while it plays. The loop goes on because each phase schedules the end of itself.
  EXPECT_TRUE(menu->isInvoking("CharPlayAnim"));
  h.advance(2);  // 9.3 s: playing again
  EXPECT_TRUE(menu->isInvoking("StopAnim"));
  EXPECT_FALSE(shown(menu->PaperParticle)) << "the paper flies once";
}

TEST_F(OlderMenu, TheUnlimitedLivesPopupShowsOnceAndItsCloseHidesIt) {
  GameObject::create("library")->addComponent<GameConfigs2015>();
  // Set before entering, because the menu reads the flag as it starts and clears it. That clearing
  // is what keeps the popup away on the second visit.
  GameConfigs2015::GotUnlimitedLives = true;
  Menu* menu = enter();
  EXPECT_TRUE(shown(menu->UnlimitedPopup));
  EXPECT_FALSE(GameConfigs2015::GotUnlimitedLives);
  onMouseDownFun::AfterClick("Unlimited_close");
  EXPECT_FALSE(shown(menu->UnlimitedPopup));
  menu = enter();
  EXPECT_FALSE(shown(menu->UnlimitedPopup)) << "a second visit in the run shows nothing";
}

TEST_F(OlderMenu, SignedInOnlyTheSignOutButtonShowsAndASignOutSwapsThem) {
  // Signing in takes a moment to complete, so it is finished and asserted before the menu starts
  // and picks its button.
  GameServices::authenticate();
  h.advance(0.2);
  ASSERT_TRUE(GameServices::isSignedIn());
  Menu* menu = enter();
  // activeSelf looks at the buttons' own state, so the check holds even while a parent of theirs
  // is still hidden.
  EXPECT_TRUE(menu->Gsignout->activeSelf());
  EXPECT_FALSE(menu->Gsignin->activeSelf());
  onMouseDownFun::AfterClick("G_signout");
  h.advance(1.2);
  EXPECT_FALSE(GameServices::isSignedIn());
  EXPECT_TRUE(menu->Gsignin->activeSelf());
  EXPECT_FALSE(menu->Gsignout->activeSelf());
}

TEST_F(OlderMenu, TheBackKeyShowsTheOlderExitPageAndASecondPressHidesIt) {
  gameConfigs::LoadedNextScene = true;
  auto* config = GameObject::create("GameConfigs")->addComponent<gameConfigs>();
  config->testingBuild = false;
  // Entering the menu loads a scene, which would destroy the config object without this.
  engine::dontDestroyOnLoad(config->gameObject());
  enter();
  ExitPage* page = ExitPage::Obj.get();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(gameConfigs::newExitObjectU5.get(), page->gameObject());
  EXPECT_FALSE(shown(page->newExitBG));
  h.advance(0.6);
  harness::pressBack();
  EXPECT_TRUE(shown(page->newExitBG));
  EXPECT_TRUE(page->Exitcam->gameObject()->activeSelf());
  h.advance(0.1);
  harness::pressBack();
  EXPECT_FALSE(shown(page->newExitBG));
  EXPECT_FALSE(gameConfigs::ismoreGamesShowing);
  // The page outlives the scene: a second visit finds it, not a copy.
  enter();
  EXPECT_EQ(ExitPage::Obj.get(), page);
  // The fixture does not reset gameConfigs, so the test that changes it cleans up itself.
  gameConfigs::resetStatics();
}

TEST_F(OlderMenu, PlayDarkensTheMenuAndThenLoadsTheOlderMap) {
  Menu* menu = enter();
  // Play has reached its place by 4.18 s, so the tap lands on a button at rest.
  h.advance(4.5);
  harness::tap(menu->Play.get());
  // The button punches and acts 0.3 s after the press.
  h.advance(0.2);
  EXPECT_FALSE(shown(menu->Tint));
  bool darkened = false;
  // The tint shows only between the button's action and the scene change, so it is looked for
  // frame by frame. The loop stops at the first sighting, because the menu goes away with its
  // scene and must not be read after the map has loaded.
  for (int i = 0; i < 20 && !darkened; ++i) {
    h.frames(1);
    darkened = shown(menu->Tint);
  }
  EXPECT_TRUE(darkened);
  h.advance(1);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
  EXPECT_NE(LController::obj.get(), nullptr) << "the older menu leads to the older map";
  // And the map's back key leads to the older menu again.
  h.advance(3);
  harness::pressBack();
  h.frames(2);
  EXPECT_EQ(h.engine().activeSceneName(), "Menu");
}

// Takes over the menu fixture's setup and cleanup but loads the older map, where the settings
// container lives. A failed assertion in SetUp keeps the test body from running, so the tests use
// pages without checking it again.
struct OlderSettings : OlderMenu {
  SettingPageAnim* pages = nullptr;
  void SetUp() override {
    OlderMenu::SetUp();
    scenes::MapGeneration::older = true;
    h.engine().loadScene("LevelSelection");
    h.advance(3);
    pages = SettingPageAnim::obj.get();
    ASSERT_NE(pages, nullptr);
  }
  // The container itself slides, while its pages are only switched on and off. It is open at local
  // x = 0 and closed at newPosX(kClosedX).
  float x() const { return pages->transform()->localPosition().x; }
  static bool overlay() { return TargetBoard::obj->BlackImage->activeSelf(); }
};

TEST_F(OlderSettings, TheContainerRestsPastTheRightEdgeAndSlidesInOnThePageAskedFor) {
  EXPECT_NEAR(x(), UIResolutionSet::newPosX(SettingPageAnim::kClosedX), 1e-3f);
  EXPECT_FALSE(shown(pages->SettingPage));
  onMouseDownFun::AfterClick("Setting_Btn");
  EXPECT_TRUE(shown(pages->SettingPage));
  EXPECT_TRUE(overlay());
  // The map's controller stays off while a page is open. Closing turns it on again at once,
  // without waiting for the container to slide away.
  EXPECT_FALSE(LController::isEnabled);
  EXPECT_TRUE(shown(pages->FreeCoinsImg)) << "before the first social login";
  h.advance(0.6);
  EXPECT_NEAR(x(), 0, 1e-3f);
  // The about button closes the settings page and opens the about page in its place.
  onMouseDownFun::AfterClick("About_Btn");
  EXPECT_FALSE(shown(pages->SettingPage));
  EXPECT_TRUE(shown(pages->AboutPage));
  h.advance(0.6);
  EXPECT_TRUE(shown(pages->AboutPage)) << "its own first frame leaves it shown";
  EXPECT_NEAR(x(), 0, 1e-3f);
  onMouseDownFun::AfterClick("About_Close");
  EXPECT_FALSE(shown(pages->AboutPage));
  EXPECT_TRUE(LController::isEnabled);
}

TEST_F(OlderSettings, TheMoreGamesPageComesHalfASecondAfterTheOverlayAndCloseSlidesTheContainerAway) {
  onMouseDownFun::AfterClick("Moregames");
  EXPECT_TRUE(overlay());
  EXPECT_FALSE(shown(pages->MoreGamePage));
  // One 0.02 s frame past the half second, so the page has just been switched on.
  h.advance(0.52);
  EXPECT_TRUE(shown(pages->MoreGamePage));
  pages->HideMgPage();
  EXPECT_TRUE(LController::isEnabled);
  h.advance(0.6);
  EXPECT_NEAR(x(), UIResolutionSet::newPosX(SettingPageAnim::kClosedX), 1e-3f);
  EXPECT_FALSE(shown(pages->MoreGamePage));
}

TEST_F(OlderSettings, TheSwitchesStoreWhatTheyShowAndTheBadgeStaysHiddenAfterTheFirstLogin) {
  TargetBoard* board = TargetBoard::obj.get();
  // The name says which switch is showing, not what is wanted: tapping Hints_On turns hints off
  // and stores 0, and Hints_Off turns them on and stores 1. The sound switch works the same way.
  onMouseDownFun::AfterClick("Hints_On");
  EXPECT_FALSE(board->Hints_on->activeSelf());
  EXPECT_TRUE(board->Hints_off->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("Hintkey"), 0);
  onMouseDownFun::AfterClick("Hints_Off");
  EXPECT_EQ(PlayerPrefs::getInt("Hintkey"), 1);
  onMouseDownFun::AfterClick("Sound_On");
  EXPECT_EQ(PlayerPrefs::getInt("skey"), 0);
  EXPECT_TRUE(board->sound_off->activeSelf());

  // Stored before the settings button is pressed, so that the page opens with the login already
  // known.
  PlayerPrefs::setInt("FBLoginForFirstTime", 1);
  onMouseDownFun::AfterClick("Setting_Btn");
  EXPECT_FALSE(shown(pages->FreeCoinsImg));
}

}  // namespace
