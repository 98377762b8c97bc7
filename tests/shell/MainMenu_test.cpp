// The main menu: the title and the buttons on their timeline with the title's sounds, the camera's way in,
// the first-run sign-in and the sign-in button, a saved game raising the stored progress, the exit
// question as the back key's target, and the play button's road behind the cover.
#include "shell/MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "economy/counts/StoreManager.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/BackButton.h"
#include "shell/ExitPopup.h"
#include "shell/Loading.h"
#include "shell/services/languageSetup.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::platform::GameServices;

namespace {

struct MainMenuTest : ::testing::Test {
  harness::Harness h{1, 1.0f / 60};
  void SetUp() override {
    reset();
    scenes::registerAll(h.engine());
    // The maker's library follows the sign-in with its "PGSSignedIn" marker, as in the game's first scene.
    GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
  }
  void TearDown() override { reset(); }
  static void reset() {
    app::GameSession::resetStatics();
    Loading::resetStatics();
    MainMenu::resetStatics();
    ExitPopup::resetStatics();
    gameConfigs::resetStatics();
    GameConfigs2015::resetStatics();
    engine::clearNotBuiltReached();
  }
  MainMenu* enter(const std::string& scene = "MainMenu") {
    h.engine().loadScene(scene);
    h.frames(1);
    return MainMenu::obj.get();
  }
  static bool shown(const char* name) {
    GameObject* g = GameObject::find(name);
    return g && g->activeInHierarchy();
  }
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (auto& c : h.engine().system<engine::AudioSystem>().silentBackend()->plays()) out.push_back(c.clip);
    return out;
  }
  static void storeSavedGame(const std::string& text) {
    GameServices::authenticate();
    engine::Engine::current().step(0.01f);
    GameServices::writeSavedGame("progress", std::vector<uint8_t>(text.begin(), text.end()));
  }
};

TEST_F(MainMenuTest, TheTitleAndTheButtonsComeInOnTheirTimeline) {
  MainMenu* menu = enter();
  ASSERT_NE(menu, nullptr);
  for (const char* b : {"Play", "SignIn", "Achievements", "Leaderboard", "SavedGames"}) EXPECT_FALSE(shown(b)) << b;
  EXPECT_FALSE(shown("LoadingCover"));
  EXPECT_TRUE(shown("TitleLetter1")) << "the first letter moves in at once";
  for (const char* l : {"TitleLetter2", "TitleLetter3", "TitleLetter4"}) EXPECT_FALSE(shown(l)) << l;
  h.advance(0.25);
  EXPECT_TRUE(shown("TitleLetter4"));
  h.advance(1.1);  // 1.35 s: letters 2 and 3 are still to drop
  EXPECT_FALSE(shown("TitleLetter2"));
  h.advance(0.1);
  ASSERT_TRUE(shown("TitleLetter2"));
  EXPECT_FLOAT_EQ(menu->TitleLetter2->transform()->localPosition().x, -34.7f);
  EXPECT_FLOAT_EQ(menu->TitleLetter2->getComponent<engine::Image>()->color.a, 1) << "seen when it drops in";
  EXPECT_GT(menu->TitleLetter3->transform()->position().y, menu->TitleLetter1->transform()->position().y)
      << "dropping from above";
  h.advance(0.6);  // 2.05 s: the first button, then one every 0.3 s
  EXPECT_TRUE(shown("Play"));
  EXPECT_FALSE(shown("SignIn"));
  h.advance(0.3);
  EXPECT_TRUE(shown("SignIn"));
  EXPECT_FALSE(shown("Achievements"));
  h.advance(1.5);  // 3.95 s
  const float closedX[] = {-78, 29, 56, 75.5f};
  GameObject* closing[] = {menu->TitleLetter1.get(), menu->TitleLetter4.get(), menu->TitleLetter5.get(),
                           menu->TitleLetter6.get()};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(closing[i]->transform()->localPosition().x, closedX[i], 0.5f) << i;
  EXPECT_NEAR(menu->TitleWord->transform()->localScale().x, 1, 0.05f);
  EXPECT_TRUE(shown("SavedGames"));
  GameObject* camera = menu->MainCamera.get();
  EXPECT_NEAR(camera->transform()->position().y, 0, 0.01f);
  EXPECT_NEAR(camera->transform()->position().z, MainMenu::kCameraZ, 0.01f);
  EXPECT_NEAR(camera->transform()->localEulerAngles().x, 0, 0.01f);
  // The menu music, then the letters' sounds in the title's order; the boy's sounds come between them.
  std::vector<std::string> sounds, boy;
  for (const std::string& s : played()) (s.rfind("char", 0) == 0 ? boy : sounds).push_back(s);
  const std::vector<std::string> expected = {"MenuBG",      "titleLetter1", "titleLetter2", "titleLetter3",
                                             "titleLetter3", "titleLetter4", "titleMove",    "titleWord"};
  EXPECT_EQ(sounds, expected);
  // He lands and hops once (up, down) before his fall's sound, which comes 3.7 s in.
  EXPECT_EQ(boy, (std::vector<std::string>{"charBounceUp", "charBounceDown", "charFall"}));
}

TEST_F(MainMenuTest, OnlyTheFirstRunSignsInByItselfAndTheLabelFollows) {
  MainMenu* menu = enter();
  EXPECT_EQ(menu->PGSignInText->text, "Sign in");
  h.advance(3.4);
  EXPECT_EQ(GameServices::asked().signIns, 0) << "not before the last button";
  h.advance(0.2);
  EXPECT_EQ(GameServices::asked().signIns, 1);
  EXPECT_EQ(PlayerPrefs::getInt(MainMenu::kFirstRunKey, 0), 1);
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 0);
  h.frames(2);
  EXPECT_EQ(menu->PGSignInText->text, "Sign out");
  EXPECT_TRUE(PlayerPrefs::hasKey(MainMenu::kSignedInKey));

  // The next run, signed out: no sign-in by itself.
  GameServices::signOut();
  h.frames(2);
  menu = enter();
  h.advance(4);
  EXPECT_EQ(GameServices::asked().signIns, 1);
  EXPECT_EQ(menu->PGSignInText->text, "Sign in");
}

TEST_F(MainMenuTest, TheSignInButtonSignsOutOnlyWhatItSignedIn) {
  PlayerPrefs::setInt(MainMenu::kFirstRunKey, 1);
  MainMenu* menu = enter();
  menu->SignIn();
  h.frames(2);
  ASSERT_TRUE(GameServices::isSignedIn());
  EXPECT_EQ(menu->PGSignInText->text, "Sign out");
  // Signed in, but not through this menu's sign-in: the button leaves it.
  PlayerPrefs::deleteKey(MainMenu::kSignedInKey);
  menu->SignIn();
  h.frames(2);
  EXPECT_TRUE(GameServices::isSignedIn());
  EXPECT_EQ(GameServices::asked().signOuts, 0);
  PlayerPrefs::setInt(MainMenu::kSignedInKey, 1);
  menu->SignIn();
  EXPECT_FALSE(PlayerPrefs::hasKey(MainMenu::kSignedInKey));
  h.advance(1.1);
  EXPECT_FALSE(GameServices::isSignedIn());
  EXPECT_EQ(menu->PGSignInText->text, "Sign in");
}

TEST_F(MainMenuTest, AChosenSavedGameRaisesTheStoredProgress) {
  struct Case {
    const char* saved;
    bool restored;
    int level, coins, daily;
  };
  const Case cases[] = {
      {"12_500_3", true, 20, 500, 3},
      {"12_500", false, 20, 100, 1},
      {"x_500_3", false, 20, 100, 1},
  };
  PlayerPrefs::setInt(MainMenu::kFirstRunKey, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 20);
    PlayerPrefs::setInt(StoreManager::KEY_COINS, 100);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, 1);
    storeSavedGame(c.saved);
    MainMenu* menu = enter();
    engine::log::startCapture();
    menu->cloudBtnClick();
    ASSERT_TRUE(GameServices::chooseSavedGame("progress"));
    h.frames(3);
    auto lines = engine::log::stopCapture();
    const bool toast = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("Method=showUnityMsg") != std::string::npos;
    });
    EXPECT_EQ(toast, c.restored);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0), c.level);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), c.coins);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 0), c.daily);
  }
}

TEST_F(MainMenuTest, TheExitQuestionIsTheBackKeysTargetInEitherMenuScene) {
  gameConfigs::LoadedNextScene = true;
  GameObject::create("GameConfigs")->addComponent<gameConfigs>()->testingBuild = false;
  engine::dontDestroyOnLoad(GameObject::find("GameConfigs"));
  enter("MainMenu");
  ExitPopup* exit = ExitPopup::Instance();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(gameConfigs::newExitObjectU5.get(), exit->gameObject());
  h.advance(0.6);
  harness::pressBack();
  EXPECT_TRUE(gameConfigs::ismoreGamesShowing) << "the exit question in \"MainMenu\"";
  // The same under the older menu's scene name.
  h.engine().registerScene("Menu", scenes::buildMainMenuScene);
  enter("Menu");
  h.advance(0.6);
  harness::pressBack();
  EXPECT_TRUE(gameConfigs::ismoreGamesShowing);
  h.advance(0.3);
  EXPECT_NEAR(ExitPopup::Instance()->transform()->localPosition().y, 0, 0.5f);
}

TEST_F(MainMenuTest, PlayGrowsTheCoverAndThenLoadsTheMap) {
  PlayerPrefs::setInt(MainMenu::kFirstRunKey, 1);
  MainMenu* menu = enter();
  h.advance(3.6);
  menu->LoadLevelSelection();
  EXPECT_TRUE(shown("LoadingCover"));
  EXPECT_FALSE(BackButton::Instance()->SetBackClick()) << "the back key is off while the map loads";
  auto* rect = menu->LoadingBG->gameObject()->getComponent<engine::UIRect>();
  h.advance(0.7);  // 0.7 s: two fifths grown
  EXPECT_NEAR(rect->sizeDelta.x, 0.4f * MainMenu::kCoverSize, 25);
  EXPECT_FALSE(menu->mapLoadStarted());
  EXPECT_NEAR(menu->LoadingImage->transform()->localScale().x, 0, 1e-3) << "the emblem grows at 0.8 s";
  // Frame by frame to the load's start: at 1 s, with the cover grown whole.
  engine::Ref<MainMenu> kept(menu);
  double at = 0.7;
  while (kept && !kept->mapLoadStarted() && at < 1.5) {
    h.frames(1);
    at += h.stepSeconds();
  }
  ASSERT_TRUE(kept && kept->mapLoadStarted());
  EXPECT_NEAR(at, 1.0, 0.03);
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, MainMenu::kCoverSize);
  EXPECT_NEAR(kept->LoadingImage->transform()->localScale().x, 0.7f, 1e-3);
  h.advance(1.0);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
  EXPECT_TRUE(BackButton::Instance()->SetBackClick()) << "the scene load switched it on again";

  // Once the map is a scene, play leads there.
  h.engine().registerScene("LevelSelection", [] {});
  menu = enter();
  h.advance(2.1);
  menu->LoadLevelSelection();
  h.advance(2.0);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
}

}  // namespace

namespace {
std::string noticeText() {
  GameObject* n = GameObject::find("NoticeCanvas");
  engine::Transform* t = n ? n->transform()->find("Notice/NoticeText") : nullptr;
  return t ? t->gameObject()->getComponent<engine::Text>()->text : "";
}
}  // namespace

// In this edition the game services are unavailable: the first run's own sign-in fails quietly, and each
// button that leads to them says why on the screen when tapped, then the notice goes.
TEST_F(MainMenuTest, TheGameServiceButtonsSayWhyTheyLeadNowhere) {
  GameServices::setAvailable(false);
  enter();
  // In the player's language, as the language service has it.
  const std::string says = languageSetup::ensure()->getNsetText(MainMenu::kNoServicesKey);
  ASSERT_FALSE(says.empty());
  h.advance(4);
  ASSERT_EQ(GameServices::asked().signIns, 1) << "the first run's own sign-in";
  EXPECT_EQ(noticeText(), "") << "a sign-in the player did not ask for says nothing";
  for (const char* button : {"SignIn", "Achievements", "Leaderboard", "SavedGames"}) {
    SCOPED_TRACE(button);
    harness::clickUI(GameObject::find(button));
    h.frames(3);
    EXPECT_EQ(noticeText(), says);
    h.advance(3);
    EXPECT_EQ(noticeText(), "") << "gone after a while";
  }
}
