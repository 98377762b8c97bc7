// The shuffle box timed against the reshuffle: 0.3 s plus 0.02 s for each re-rolled piece.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/services/UIResolutionSet.h"

namespace {

using engine::GameObject;

// Each test runs on a real 4 by 4 board, because the box and its pictures are scene objects that
// the goal checker of the board in play holds.
struct ShuffleBox : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  WinningConditions* wc = nullptr;
  double t0 = 0;

  void SetUp() override {
    // Set before the board is built and cleared only after the board is gone, so the board never
    // runs with a multiplier of 0.
    UIResolutionSet::Multiplier = 1;
    kit::Level lv;
    lv.panels = "0000 / 0000 / 0000 / 0000";
    lv.colours = "0000 / 0000 / 0000 / 0000";
    lv.attrs = {{"preMatch", "0"}};
    run = std::make_unique<kit::BoardRun>(lv);
    wc = WinningConditions::inPlay();
    ASSERT_NE(wc, nullptr);
    ASSERT_TRUE(wc->shuffleBoxImg);
  }
  GameObject& box() { return *wc->shuffleBoxImg; }
  std::string picture() { return box().getComponent<engine::SpriteRenderer>()->sprite; }
  // The piece count must be in place before the call, since the animation's length depends on it.
  // t0 is taken first, so every later time counts from the call.
  void start(int pieces) {
    run->gm().noOfShufflePieces = pieces;
    t0 = engine::Time::time;
    wc->animateShuffleBox();
  }
  void TearDown() override {
    run.reset();
    UIResolutionSet::Multiplier = 0;
  }
  // Times are measured from the last start and not from the previous check: at(0.25) followed by
  // at(0.85) advances 0.6 s. They must therefore rise within a test.
  void at(double t) { run->h().advance(t0 + t - engine::Time::time); }
};

TEST_F(ShuffleBox, WithNoPieceItSlidesOutAtThreePointThreeAndHidesAtThreePointFive) {
  const std::string own = picture();
  start(0);
  EXPECT_TRUE(box().activeSelf());
  at(0.25);
  EXPECT_NEAR(box().transform()->localPosition().x, 18.1, 0.01) << "slid in by 0.2 s";
  at(0.85);
  EXPECT_EQ(picture(), own);
  at(0.95);
  EXPECT_EQ(picture(), wc->shuffleBoxFullImg) << "full at 0.9 s";
  at(3.25);
  EXPECT_NEAR(box().transform()->localPosition().x, 18.1, 0.01) << "still in view";
  EXPECT_EQ(picture(), own) << "its own picture back at 3.0 s";
  at(3.45);
  EXPECT_TRUE(box().activeSelf());
  EXPECT_GT(box().transform()->localPosition().x, 18.2) << "sliding out from 3.3 s";
  at(3.55);
  EXPECT_FALSE(box().activeSelf()) << "hidden at 3.5 s";
}

// Forty pieces add 40 × 0.02 = 0.8 s, which moves the slide-out from 3.3 to 4.1 s and the hiding
// from 3.5 to 4.3 s. The checks stand 0.05 s to either side.
TEST_F(ShuffleBox, FortyPiecesPushTheEndToFourPointThree) {
  start(40);
  at(4.05);
  EXPECT_NEAR(box().transform()->localPosition().x, 18.1, 0.01);
  EXPECT_TRUE(box().activeSelf());
  at(4.25);
  EXPECT_TRUE(box().activeSelf());
  at(4.35);
  EXPECT_FALSE(box().activeSelf());
}

TEST_F(ShuffleBox, ASecondCallRestoresThePictureItFound) {
  start(0);
  at(1.0);
  ASSERT_EQ(picture(), wc->shuffleBoxFullImg);
  // Resets t0 as well, so the check at 3.6 falls 4.6 s after the first call, past the point where
  // the second run puts a picture back.
  start(0);  // again while the box is full
  at(3.6);
  EXPECT_EQ(picture(), wc->shuffleBoxFullImg) << "the second call found the full box";
}

}  // namespace
