#pragma once
// Keeps the window's loop at a steady rate by the wall clock, whatever the driver says about waiting for
// the display: each frame is given a start time one period after the last, and a frame that ends early
// sleeps until the next start. A frame that ends late starts the next at once, and one that ends more than
// a period late does not make the following frames hurry to catch up. The clock and the sleep are
// replaceable, so the pacing can be checked without waiting.
#include <functional>

namespace engine {

class FramePacer {
 public:
  using Now = std::function<double()>;         // seconds on a steady clock
  using Sleep = std::function<void(double)>;   // sleeps about that many seconds

  // A frame longer than this (a stall, a dragged window) counts as this long, so the game does not jump.
  static constexpr double kLongestFrame = 0.1;

  explicit FramePacer(double rate = 60, Now now = steadyNow, Sleep sleep = sleepFor);

  // Starts a frame; returns the seconds since the last frame started (one period for the first), at most
  // kLongestFrame.
  double beginFrame();
  // Sleeps until the next frame is due; returns the seconds it slept (0 when the frame ran late).
  double endFrame();

  double period() const { return period_; }

  static double steadyNow();
  static void sleepFor(double seconds);

 private:
  double period_;
  Now now_;
  Sleep sleep_;
  bool started_ = false;
  double lastStart_ = 0;
  double nextStart_ = 0;
};

}  // namespace engine
