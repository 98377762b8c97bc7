// The loading cover of the InGame scene on a real board: it opens as the level starts and closes over the
// screen when the level is left, then the next scene loads behind it.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/BoardTestKit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/ProgressBar.h"
#include "shell/loadingHelp.h"

using engine::GameObject;

namespace {

// Drives the scene's loading cover on a simulated clock. The Cover tests build a whole board, note
// when its cover opened and check size, sound and scene changes at set times after that or after
// the moment of leaving. The tests further down make only the object they need, a loadingHelp or a
// PopUpSoundAnim, with no board. The three classes reset here keep static state that would carry
// over from one test to the next, so the tests clear it before they start and again when they end.
void resetCoverStatics() {
  PopUpSoundAnim::resetStatics();
  loadingHelp::resetStatics();
  ProgressBar::resetStatics();
}


struct Cover : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  // Points into the scene loaded by SetUp. Once that scene is replaced it must not be used, and
  // the new checker has to be read from WinningConditions::obj.
  WinningConditions* wc = nullptr;
  // Scene time when the board started and opened the cover.
  double opened = 0;

  void SetUp() override {
    // Comes before the board is built: a reset afterwards would wipe whatever the new scene had
    // set in these statics.
    resetCoverStatics();
    run = std::make_unique<kit::BoardRun>(kit::Level{});
    wc = WinningConditions::obj.get();
    ASSERT_NE(wc, nullptr);
    ASSERT_TRUE(wc->LoadingBG && wc->LoadingPanel && wc->LoadingBar && wc->loadingImage) << "the scene sets them";
    // Building the board may already have used some simulated time, so times are counted from here
    // and not from zero.
    opened = engine::Time::time;
  }
  void TearDown() override {
    // The scene goes first, so that anything it still writes to the statics on its way out is
    // cleared by the reset after it.
    run.reset();
    resetCoverStatics();
  }

  harness::Harness& h() { return run->h(); }
  // Runs the scene until `seconds` after the cover opened.
  void until(double seconds) { h().advance(opened + seconds - engine::Time::time); }
  engine::SilentAudioBackend& audio() {
    return *engine::Engine::current().system<engine::AudioSystem>().silentBackend();
  }
  // Counts the plays recorded since the last audio().clear(), or since the start if there was
  // none.
  int playsOf(const std::string& clip) {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == clip;
    return n;
  }
  float coverSize() const { return wc->LoadingBG->gameObject()->getComponent<engine::UIRect>()->sizeDelta.x; }
  engine::Vector3 emblemScale() const { return wc->loadingImage->transform()->localScale(); }
  // Either half can uncover the screen: the picture switched off, or the panel or one of its
  // parents inactive.
  bool covered() const { return wc->LoadingBG->enabled() && wc->LoadingPanel->activeInHierarchy(); }
  bool touchesStop() const { return engine::CanvasGroup::effectiveBlocksRaycasts(wc->LoadingBG->gameObject()); }
};

TEST_F(Cover, TheBoardStartsCoveredAndIsUncoveredOneSecondLater) {
  until(0.45);
  EXPECT_TRUE(covered());
  EXPECT_FLOAT_EQ(coverSize(), WinningConditions::kCoverSize) << "the cover waits delayTimeToStart";
  EXPECT_TRUE(loadingHelp::Instance()->helpBackImg->activeSelf()) << "the tip shows while the level opens";
  EXPECT_FALSE(loadingHelp::Instance()->titleImg->activeSelf());
  EXPECT_FALSE(wc->LoadingBar->activeSelf());
  EXPECT_FALSE(touchesStop()) << "the level under the opening cover takes touches";
  until(0.75);
  EXPECT_NEAR(coverSize(), WinningConditions::kCoverSize / 2, 30) << "halfway through a linear shrink";
  EXPECT_TRUE(covered());
  until(1.0);
  EXPECT_FLOAT_EQ(coverSize(), 0);
  EXPECT_FALSE(wc->LoadingBG->enabled()) << "nothing of the cover stays over the goal hint or the HUD";
  EXPECT_FALSE(wc->LoadingPanel->activeSelf());
  EXPECT_TRUE(wc->LoadingBar->activeSelf()) << "ready for the next closing";
  // A further second would show a late step of the opening that switched the cover on again.
  h().advance(1.0);
  EXPECT_FALSE(wc->LoadingBG->enabled()) << "and it stays open";
  EXPECT_FALSE(wc->LoadingPanel->activeSelf());
}

// The emblem is still whole at 0.6 s and gone at 0.8 s, so it vanishes before the cover around it,
// which needs until 1.0 s.
TEST_F(Cover, TheEmblemShrinksAwayByPointEightSeconds) {
  until(0.6);
  EXPECT_FLOAT_EQ(emblemScale().x, 0.7f);
  until(0.8);
  EXPECT_FLOAT_EQ(emblemScale().x, 0);
  EXPECT_FLOAT_EQ(emblemScale().y, 0);
  EXPECT_FLOAT_EQ(emblemScale().z, 0.7f) << "only x and y are scaled";
}

TEST_F(Cover, TheSlideSoundAndThenTheLevelMusicPlay) {
  until(0.3);
  EXPECT_EQ(playsOf("SlideOut"), 0);
  until(0.4);
  EXPECT_EQ(playsOf("SlideOut"), 1) << "0.35 s after the opening began";
  until(1.45);
  EXPECT_EQ(playsOf("GameBG"), 0);
  until(1.5);
  ASSERT_EQ(playsOf("GameBG"), 1) << "the music starts 1.5 s after the opening began";
  // The slide sound is in the same list, so the music is picked out by name before its loop flag
  // is checked.
  for (const auto& p : audio().plays()) {
    if (p.clip == "GameBG") {
      EXPECT_TRUE(p.loop);
    }
  }
  h().advance(1.5);
  EXPECT_FLOAT_EQ(BGSoundManager::Instance()->source()->volume, 1) << "faded up to full volume";
}

TEST_F(Cover, LeavingCoversTheScreenThenReloadsTheScene) {
  // By 1.6 s the opening is over and the music has started, so neither can mix with what leaving
  // does.
  until(1.6);
  audio().clear();
  // A Ref turns false when its object is destroyed, which is how the test sees the old scene go. A
  // raw pointer could not tell.
  engine::Ref<GameObject> oldBoard = wc->gameObject();
  const double left = engine::Time::time;
  auto since = [&](double s) { h().advance(left + s - engine::Time::time); };

  wc->ShowLoadingBG(0.5f, "InGame");
  int scenesBuilt = 0;
  // Adding the counter after the call misses nothing, since the load waits out the 0.5 s first.
  h().engine().sceneLoaded.add("count", [&](const std::string&) { ++scenesBuilt; });
  EXPECT_TRUE(wc->LoadingPanel->activeSelf()) << "shown at once";
  EXPECT_TRUE(wc->LoadingBG->enabled());
  EXPECT_TRUE(wc->LoadingBG->fillClockwise);
  EXPECT_TRUE(touchesStop()) << "the result page under it cannot be pressed again";
  EXPECT_TRUE(loadingHelp::Instance()->titleImg->activeSelf()) << "the title instead of a tip";
  EXPECT_FALSE(loadingHelp::Instance()->helpBackImg->activeSelf());
  for (const auto& pic : loadingHelp::Instance()->helpPrefabs) EXPECT_FALSE(pic->activeSelf());

  // 0.24 s and 0.26 s stand on either side of the sound's start at about 0.25 s, halfway through
  // the closing.
  since(0.24);
  EXPECT_EQ(playsOf("Popup"), 0);
  EXPECT_LT(coverSize(), WinningConditions::kCoverSize);
  since(0.26);
  EXPECT_EQ(playsOf("Popup"), 1);
  since(0.48);
  EXPECT_FALSE(ProgressBar::Instance()->AsyncOperationObj) << "no load before waitTime";
  EXPECT_FLOAT_EQ(emblemScale().x, 0.7f) << "the emblem is back on the cover";
  since(0.5);
  EXPECT_FLOAT_EQ(coverSize(), WinningConditions::kCoverSize) << "the screen is covered";
  ASSERT_TRUE(ProgressBar::Instance()->AsyncOperationObj) << "the load began and the bar follows it";
  EXPECT_TRUE(oldBoard) << "the level stays until the new scene replaces it";

  h().advance(0.2);
  EXPECT_FALSE(oldBoard) << "the scene was replaced";
  EXPECT_EQ(scenesBuilt, 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "InGame");
  ASSERT_TRUE(GameManager::mee);
  // wc belonged to the scene that was just replaced, so the checker is fetched again.
  WinningConditions* fresh = WinningConditions::obj.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isGameOver);
  EXPECT_TRUE(fresh->LoadingBG->enabled()) << "the new level opens under its own cover";
  h().advance(1.0);
  EXPECT_FALSE(fresh->LoadingBG->enabled());
  EXPECT_FALSE(fresh->LoadingPanel->activeSelf());
}

// The second request comes one frame later, while the first is still waiting. One second runs past
// both waits, so a second load would be counted.
TEST_F(Cover, LeavingAskedTwiceLoadsTheSceneOnce) {
  until(1.6);
  int scenesBuilt = 0;
  h().engine().sceneLoaded.add("count", [&](const std::string&) { ++scenesBuilt; });
  wc->ShowLoadingBG(0.5f, "InGame");
  h().frames(1);
  wc->ShowLoadingBG(0.5f, "InGame");
  h().advance(1.0);
  EXPECT_EQ(scenesBuilt, 1);
}

TEST_F(Cover, ASceneTheGameLacksLeavesThePlayerOnTheLevelWithTheCoverOpen) {
  until(1.6);
  engine::Ref<GameObject> board = wc->gameObject();
  // Capture starts only now, so lines logged while the level was starting cannot pass for the
  // warning.
  engine::log::startCapture();
  wc->ShowLoadingBG(0.5f, "NoSuchScene");
  h().advance(0.5);
  auto lines = engine::log::stopCapture();
  bool warned = false;
  for (const auto& line : lines) warned |= line.find("NoSuchScene") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_FALSE(ProgressBar::Instance()->AsyncOperationObj) << "no load to follow";
  // The cover opens again once the load has failed, and 0.6 s is enough for it to finish.
  h().advance(0.6);
  EXPECT_TRUE(board) << "still the same level";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "InGame");
  EXPECT_FALSE(wc->LoadingBG->enabled()) << "not left under the cover";
  EXPECT_FALSE(wc->LoadingPanel->activeSelf());
  EXPECT_FLOAT_EQ(emblemScale().x, 0);
  EXPECT_FALSE(touchesStop()) << "the result page can be used again";
}

// ---- the loading screen's pictures and sounds on their own ----

struct LoadingScreen : ::testing::Test {
  // As a member the harness exists before SetUp makes its objects and is destroyed only after
  // TearDown.
  harness::Harness h;
  loadingHelp* help = nullptr;

  void SetUp() override {
    resetCoverStatics();
    help = GameObject::create("LoadingPanel")->addComponent<loadingHelp>();
    help->titleImg = GameObject::create("Title");
    help->helpBackImg = GameObject::create("HelpBG");
    for (int i = 0; i < 3; ++i) help->helpPrefabs.push_back(GameObject::create("Help" + std::to_string(i)));
  }
  void TearDown() override { resetCoverStatics(); }
  // Gives the index only when exactly one picture is shown. Otherwise the result is negative and
  // tells how many were: -1 for none, -3 for two.
  int shownPicture() const {
    int shown = -1, count = 0;
    for (size_t i = 0; i < help->helpPrefabs.size(); ++i)
      if (help->helpPrefabs[i]->activeSelf()) shown = static_cast<int>(i), ++count;
    return count == 1 ? shown : -1 - count;
  }
};

TEST_F(LoadingScreen, TheHelpShowsOnePictureAtTheIndexKeptWithinTheList) {
  // With three pictures the valid indexes are 0 to 2, so 7 becomes 2 and -3 becomes 0. The cases
  // share one object, so each call must also hide the picture shown before.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-3, 0}};
  for (auto [index, shown] : cases) {
    loadingHelp::helpIndex = index;
    help->showHelp();
    EXPECT_EQ(shownPicture(), shown) << "helpIndex " << index;
    EXPECT_TRUE(help->helpBackImg->activeSelf());
    EXPECT_FALSE(help->titleImg->activeSelf());
  }
}

TEST_F(LoadingScreen, TheTitleHidesTheHelp) {
  // Shows the help first, so that the title has something to hide.
  help->showHelp();
  help->showTitleOnly();
  EXPECT_TRUE(help->titleImg->activeSelf());
  EXPECT_FALSE(help->helpBackImg->activeSelf());
  EXPECT_EQ(shownPicture(), -1) << "no help picture";
}

TEST_F(LoadingScreen, AHelpListWithoutPicturesShowsOnlyTheBackground) {
  // With an empty list there is no last index to hold 2 down to, so no picture may be picked at
  // all.
  help->helpPrefabs.clear();
  loadingHelp::helpIndex = 2;
  help->showHelp();
  EXPECT_EQ(help->shownHelp(), -1);
  EXPECT_TRUE(help->helpBackImg->activeSelf());
}

TEST_F(LoadingScreen, TheInstanceIsTheOneOfTheSceneEvenWhenHidden) {
  help->gameObject()->setActive(false);
  // Forgetting the instance makes the next call search the scene again, and it has to find the
  // object although it is inactive.
  loadingHelp::resetStatics();
  EXPECT_EQ(loadingHelp::Instance(), help);
  engine::destroy(help->gameObject());
  h.frames(1);
  EXPECT_EQ(loadingHelp::Instance(), nullptr);
}

TEST(PageSound, EachIndexPlaysItsSoundAfterTheWait) {
  harness::Harness h;
  resetCoverStatics();
  auto* sounds = GameObject::create("Sounds")->addComponent<PopUpSoundAnim>();
  ASSERT_EQ(PopUpSoundAnim::Instance(), sounds);
  auto& audio = *engine::Engine::current().system<engine::AudioSystem>().silentBackend();
  const std::pair<int, const char*> cases[] = {{0, "SlideOut"}, {1, "Popup"}, {2, ""}, {-1, ""}};
  for (auto [index, clip] : cases) {
    audio.clear();
    sounds->startRoutine(sounds->playPageAnimSound(0.3f, index));
    // The checks fall at 0.26 s and 0.32 s, on either side of the 0.3 s wait.
    h.advance(0.26);
    EXPECT_TRUE(audio.plays().empty()) << "index " << index << " waits";
    h.advance(0.06);
    auto got = audio.plays();
    if (*clip) {
      ASSERT_EQ(got.size(), 1u) << "index " << index;
      EXPECT_EQ(got[0].clip, clip);
    } else {
      EXPECT_TRUE(got.empty()) << "index " << index << " plays nothing";
    }
  }
  resetCoverStatics();
}

}  // namespace
