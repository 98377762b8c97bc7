// The start-up: the first scene, the logo splash, the loading screen, the menu and, through its play
// button, the level map, followed through the log; the loading screen's parts; the app-wide objects made once.
#include "scenes/StartScenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "level_map/LevelsController.h"
#include "scenes/Scenes.h"
#include "shell/CorvaneLogoAnim.h"
#include "shell/services/FadeImage.h"
#include "shell/ProgressBar.h"
#include "shell/services/ListenerClass.h"
#include "shell/Loading.h"
#include "shell/loadRotater.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;

namespace {

// Each test gets its own harness stepping 1/60 s a frame, which is why the first test may turn a
// frame number into seconds by dividing by 60.
struct StartUp : ::testing::Test {
  harness::Harness h{1, 1.0f / 60};
  void SetUp() override {
    // Statics belong to the classes and outlive the harness, so they are cleared on both sides of
    // a test: before the scenes are registered, and again in TearDown so that nothing is left for
    // the next test.
    reset();
    scenes::registerAll(h.engine());
  }
  void TearDown() override { reset(); }
  static void reset() {
    app::GameSession::resetStatics();
    Loading::resetStatics();
    // These two would otherwise go on referring to objects of an earlier test's engine.
    FadeImage::Instance = nullptr;
    ListenerClass::mygobj = nullptr;
  }
  // Keeps, in log order, the lines that hold both "scene " and " loaded", so that other output
  // during the run does not upset the count of five.
  static std::vector<std::string> sceneLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.find("scene ") != std::string::npos && l.find(" loaded") != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(StartUp, TheScenesFollowEachOtherInOrderThroughTheLog) {
  engine::log::startCapture();
  h.engine().loadScene("GameConfig");
  // -1 means not seen yet. Each time is taken on the first frame that shows the scene, and the
  // loop ends at the map or after 14 simulated seconds, 840 frames.
  double splashAt = -1, loadingAt = -1, menuAt = -1, playAt = -1, levelAt = -1;
  for (int frame = 0; frame < 60 * 14 && levelAt < 0; ++frame) {
    h.frames(1);
    const std::string& scene = h.engine().activeSceneName();
    const double now = frame / 60.0;
    if (scene == "Splash" && splashAt < 0) splashAt = now;
    if (scene == "Loading" && loadingAt < 0) loadingAt = now;
    if (scene == "MainMenu" && menuAt < 0) menuAt = now;
    if (scene == "LevelSelection" && levelAt < 0) levelAt = now;
    // The player presses play once it has popped in.
    GameObject* play = GameObject::find("Play");
    // The check on playAt allows a single press, so the gap to the map is measured from one known
    // moment.
    if (playAt < 0 && play && play->activeInHierarchy() && now - menuAt > 2.3) {
      harness::clickUI(play);
      playAt = now;
    }
  }
  auto lines = sceneLines(engine::log::stopCapture());
  // Stops the test on a wrong count, because the loop below reads lines[0] to lines[4].
  ASSERT_EQ(lines.size(), 5u);
  const char* expected[] = {"scene GameConfig loaded", "scene Splash loaded", "scene Loading loaded",
                            "scene MainMenu loaded", "scene LevelSelection loaded"};
  for (size_t i = 0; i < 5; ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
  EXPECT_LT(splashAt, 0.2) << "the first scene hands over at once";
  // The walk, the box's drop and a second: the loading screen; it shows for its least time.
  EXPECT_NEAR(loadingAt - splashAt, 3.4, 0.2);
  EXPECT_GE(menuAt - loadingAt, 2.5);
  ASSERT_GT(playAt, 0) << "the play button showed";
  // The cover grows from 0.5 s to 1 s after the press; the map's load starts then.
  EXPECT_GE(levelAt - playAt, 1.0);
  EXPECT_LT(levelAt - playAt, 1.5);
  EXPECT_TRUE(LevelsController::Instance()) << "the menu's play button leads to the map";
}

// Splash and GameConfig are both entered twice, so an object made per visit rather than once would
// be counted twice.
TEST_F(StartUp, TheAppWideObjectsAreMadeOnceWhateverSceneIsEnteredAgain) {
  for (const char* scene : {"GameConfig", "Splash", "Loading", "Splash", "GameConfig"}) {
    h.engine().loadScene(scene);
    h.frames(2);
  }
  // Counts parentless objects only, so a child that happens to share the name does not matter.
  // Empty entries in the object list are skipped.
  auto count = [](const std::string& name) {
    int n = 0;
    for (GameObject* g : engine::Engine::current().objects())
      if (g && !g->transform()->parent() && g->name == name) ++n;
    return n;
  };
  for (const char* name : {"BackButton", "languageSetup", "ListenerClass", "FadeImage", "GameConfigs2015"})
    EXPECT_EQ(count(name), 1) << name;
}

// With "mkey" at 0 the splash may have no audio source or an idle one; both count as silent. The
// 3.6 s lie just past the 3.4 s the splash takes in the first test.
TEST_F(StartUp, WithMusicOffTheSplashIsSilentButMovesOnAllTheSame) {
  engine::PlayerPrefs::setInt("mkey", 0);
  h.engine().loadScene("Splash");
  h.frames(2);
  auto* logo = engine::GameObject::findObjectOfType<CorvaneLogoAnim>();
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->ismutemusic);
  auto* source = logo->gameObject()->getComponent<engine::AudioSource>();
  EXPECT_TRUE(!source || !source->isPlaying());
  h.advance(3.6);
  EXPECT_EQ(h.engine().activeSceneName(), "Loading");
}

// Follows the splash by time: the box is hidden at first, shown by 2.5 s and at rest by 3.1 s.
// That is still short of the roughly 3.4 s at which the loading screen takes over.
TEST_F(StartUp, TheBoxDropsWhenTheWalkEnds) {
  engine::PlayerPrefs::setInt("mkey", 1);
  h.engine().loadScene("Splash");
  h.frames(2);
  auto* logo = engine::GameObject::findObjectOfType<CorvaneLogoAnim>();
  ASSERT_NE(logo, nullptr);
  GameObject* box = logo->CorvaneBox.get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(logo->gameObject()->getComponent<engine::AudioSource>()->isPlaying()) << "the jingle";
  EXPECT_FALSE(box->activeSelf());
  h.advance(2.5);
  EXPECT_TRUE(box->activeSelf());
  h.advance(0.6);
  EXPECT_NEAR(box->transform()->position().y, CorvaneLogoAnim::kBoxY, 1e-3);
  EXPECT_EQ(h.engine().activeSceneName(), "Splash") << "a second before the loading screen";
}

TEST_F(StartUp, ALoadingTargetIsUsedOnceAndTheBarFollowsTheLoad) {
  // An empty scene is enough here, as only its name is checked once the load is through.
  h.engine().registerScene("Elsewhere", [] {});
  Loading::LoadScene = "Elsewhere";
  h.engine().loadScene("Loading");
  h.frames(2);
  auto* loading = engine::GameObject::findObjectOfType<Loading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->loading, "Elsewhere");
  EXPECT_EQ(Loading::LoadScene, "LevelSelection") << "the next visit leads to the map again";
  const std::string firstTip = loading->Loadingtxt->text;
  // The tip may be any entry of Loadtext, so the test asks for membership and not for a certain
  // text.
  EXPECT_NE(std::find(loading->Loadtext.begin(), loading->Loadtext.end(), firstTip), loading->Loadtext.end());
  h.advance(1.0);
  GameObject* bar = GameObject::find("LoadingBar");
  const float shown = ProgressBar::shownFraction(loading->AsyncOperationObj->progress);
  EXPECT_GT(shown, 0.2f);
  EXPECT_LT(shown, 1.0f);
  EXPECT_NEAR(bar->transform()->localScale().x, shown, 0.02) << "as of the frame before";
  EXPECT_FLOAT_EQ(bar->transform()->localScale().y, 1.268882f);
  // Compared with the bar's own scale and not with `shown`, since the text and the bar lag behind
  // the operation's progress alike.
  EXPECT_EQ(loading->ProgressStatus->text, ProgressBar::percentText(bar->transform()->localScale().x));
  auto* wheel = engine::GameObject::findObjectOfType<loadRotater>();
  // Samples the dots six times over 1.2 s, so that a row growing past three would be caught.
  for (int i = 0; i < 6; ++i) {
    h.advance(0.2);
    const std::string& dots = wheel->loadingTxt->text;
    EXPECT_LE(std::count(dots.begin(), dots.end(), '.'), 3) << dots;
  }
  // Brings the total to 1.0 + 1.2 + 0.4 = 2.6 s, just over the 2.5 s the screen stays at least.
  h.advance(0.4);
  EXPECT_EQ(h.engine().activeSceneName(), "Elsewhere") << "after the screen's least time";
}

// A load of 0.5 already reads 57%, and from 0.87 on the bar is full, so it does not wait for the
// last part of the load. A progress of -1 is held at 0%.
TEST(LoadingProgress, TheShownPartRunsAheadOfTheLoad) {
  const struct {
    float progress;
    const char* text;
  } cases[] = {{0, "0%"}, {0.5f, "57%"}, {0.87f, "100%"}, {0.9f, "100%"}, {1, "100%"}, {-1, "0%"}};
  for (const auto& c : cases)
    EXPECT_EQ(ProgressBar::percentText(ProgressBar::shownFraction(c.progress)), c.text) << c.progress;
}

}  // namespace
