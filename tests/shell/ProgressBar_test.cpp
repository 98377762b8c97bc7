// The loading screen's progress bar: what it shows for a load's progress, and that it follows a load.
#include "shell/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

// The table fits progress times 1.15, held between 0 and 1: 0.4 gives 0.46, while 0.87 gives
// 1.0005 and is capped, so the bar is full from about 0.87 on. The text cuts the percentage off
// instead of rounding it, which is why 0.989 reads 98%. Progress below zero shows as 0%.
TEST(ProgressBarShows, ALoadIsCalledDoneALittleBeforeItsEnd) {
  struct Case {
    float progress, fraction;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "0%"},        {0.2f, 0.23f, "23%"}, {0.4f, 0.46f, "46%"},   {0.8f, 0.92f, "92%"},
      {0.86f, 0.989f, "98%"}, {0.87f, 1, "100%"},   {0.9f, 1, "100%"},     {1, 1, "100%"},
      {-0.5f, 0, "0%"},
  };
  for (const Case& c : cases) {
    const float p = ProgressBar::shownFraction(c.progress);
    EXPECT_NEAR(p, c.fraction, 1e-5f) << "progress " << c.progress;
    EXPECT_EQ(ProgressBar::percentText(p), c.text) << "progress " << c.progress;
  }
}

// The place is startX * (1 - fraction), which works from either side: -400 at a half gives -200,
// and 300 at a quarter gives 225. A bar starting at 0 never moves.
TEST(ProgressBarShows, TheBarSlidesFromItsStartTowardsZero) {
  struct Case {
    float startX, fraction, x;
  };
  const Case cases[] = {{-400, 0, -400}, {-400, 0.5f, -200}, {-400, 1, 0}, {300, 0.25f, 225}, {300, 1, 0}, {0, 0.5f, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ProgressBar::barX(c.startX, c.fraction), c.x) << c.startX << " at " << c.fraction;
}

// Builds a bar by hand, with the fill and the text as children of the holder. The fill is placed
// before the first frame runs, so -400 is the start from which the bar measures.
struct FollowedLoad : ::testing::Test {
  harness::Harness h;
  ProgressBar* bar = nullptr;
  GameObject* fill = nullptr;
  engine::Text* text = nullptr;

  void SetUp() override {
    ProgressBar::resetStatics();
    auto* holder = GameObject::create("LoadingBar");
    bar = holder->addComponent<ProgressBar>();
    fill = GameObject::create("BarFill");
    fill->transform()->setParent(holder->transform(), false);
    // The y of 7 is there to be noticed if an update overwrites it.
    fill->transform()->setLocalPosition({-400, 7, 0});
    auto* label = GameObject::create("BarText");
    label->transform()->setParent(holder->transform(), false);
    text = label->addComponent<engine::Text>();
    bar->ProgressBarImage = fill;
    bar->ProgressStatusText = text;
  }
  void TearDown() override { ProgressBar::resetStatics(); }
};

TEST_F(FollowedLoad, WithoutALoadTheBarStaysWhereTheSceneLeftIt) {
  text->text = "0%";
  h.frames(3);
  EXPECT_FLOAT_EQ(fill->transform()->localPosition().x, -400);
  EXPECT_EQ(text->text, "0%");
  EXPECT_EQ(ProgressBar::Instance(), bar);
}

TEST_F(FollowedLoad, EachFrameTheBarAndTextFollowTheLoad) {
  // Stands for a load whose progress the test sets itself; the bar and the test share the same
  // operation object.
  auto load = std::make_shared<engine::AsyncOperation>();
  bar->AsyncOperationObj = load;
  load->progress = 0.4f;
  h.frames(1);
  // 0.4 * 1.15 = 0.46, and -400 * (1 - 0.46) = -216.
  EXPECT_NEAR(fill->transform()->localPosition().x, -216, 1e-3f);
  EXPECT_FLOAT_EQ(fill->transform()->localPosition().y, 7) << "only x moves";
  EXPECT_EQ(text->text, "46%");
  load->progress = 0.9f;
  h.frames(1);
  EXPECT_NEAR(fill->transform()->localPosition().x, 0, 1e-4f) << "from its start, not from where it was";
  EXPECT_EQ(text->text, "100%");
}

TEST_F(FollowedLoad, ARealSceneLoadEndsFull) {
  engine::Engine& e = h.engine();
  bool built = false;
  e.registerScene("Next", [&] {
    built = true;
  });
  // The loading screen goes with the old scene; this bar is kept to look at it after the switch.
  engine::dontDestroyOnLoad(bar->gameObject());
  bar->AsyncOperationObj = engine::SceneManager::loadSceneAsync("Next");
  float previous = -400;
  // Stops as soon as the new scene is built; the limit of ten frames keeps a load that never
  // finishes from hanging the test.
  for (int i = 0; i < 10 && !built; ++i) {
    h.frames(1);
    const float x = fill->transform()->localPosition().x;
    EXPECT_GE(x, previous) << "the bar only moves on";
    previous = x;
  }
  EXPECT_TRUE(built);
  // One more frame lets the bar read the finished load's progress.
  h.frames(1);
  EXPECT_EQ(text->text, "100%");
  EXPECT_FLOAT_EQ(fill->transform()->localPosition().x, 0);
}

}  // namespace
