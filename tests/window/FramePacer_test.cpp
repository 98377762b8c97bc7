// The window loop's pacing against a fake clock: a frame that ends early sleeps to the next 60 Hz tick,
// a late one does not, and a stall neither jumps the game nor makes later frames hurry.
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/FramePacer.h"

namespace {
using engine::FramePacer;

struct FakeClock {
  double now = 100;
  std::vector<double> sleeps;
  FramePacer pacer() {
    return FramePacer(
        60, [this] { return now; },
        [this](double s) {
          sleeps.push_back(s);
          now += s;
        });
  }
};

TEST(FramePacer, AFrameThatEndsEarlySleepsToTheNextTick) {
  FakeClock clock;
  FramePacer pacer = clock.pacer();
  EXPECT_DOUBLE_EQ(pacer.beginFrame(), 1.0 / 60);
  clock.now += 0.004;  // the frame's work
  EXPECT_NEAR(pacer.endFrame(), 1.0 / 60 - 0.004, 1e-9);
  ASSERT_EQ(clock.sleeps.size(), 1u);
  // The next frame starts one period after the first and measures that much.
  EXPECT_NEAR(pacer.beginFrame(), 1.0 / 60, 1e-9);
}

TEST(FramePacer, TheRateHoldsWhateverEachFrameCosts) {
  FakeClock clock;
  FramePacer pacer = clock.pacer();
  const double start = clock.now;
  for (int i = 0; i < 60; ++i) {
    pacer.beginFrame();
    clock.now += 0.001 * (i % 10);  // frames of 0 to 9 ms
    pacer.endFrame();
  }
  EXPECT_NEAR(clock.now - start, 1.0, 1e-6);
}

TEST(FramePacer, ALateFrameDoesNotSleepAndTheNextIsMeasuredAsItWas) {
  FakeClock clock;
  FramePacer pacer = clock.pacer();
  pacer.beginFrame();
  clock.now += 0.025;  // longer than a period
  EXPECT_EQ(pacer.endFrame(), 0);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_NEAR(pacer.beginFrame(), 0.025, 1e-9);
}

TEST(FramePacer, AStallCountsAsTheLongestFrameAndLaterFramesKeepTheirPace) {
  FakeClock clock;
  FramePacer pacer = clock.pacer();
  pacer.beginFrame();
  pacer.endFrame();
  clock.now += 2;  // the window was dragged
  EXPECT_DOUBLE_EQ(pacer.beginFrame(), FramePacer::kLongestFrame);
  clock.now += 0.002;
  // Not two seconds of frames back to back: this one sleeps its period out like any other.
  EXPECT_NEAR(pacer.endFrame(), 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacer, TheSteadyClockSleepsAboutWhatItIsAsked) {
  const double before = FramePacer::steadyNow();
  FramePacer::sleepFor(0.002);
  EXPECT_GE(FramePacer::steadyNow() - before, 0.002);
}

}  // namespace
