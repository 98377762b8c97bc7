#include "engine/window/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer(double rate, Now now, Sleep sleep)
    : period_(1.0 / std::max(rate, 1.0)), now_(std::move(now)), sleep_(std::move(sleep)) {}

double FramePacer::beginFrame() {
  const double now = now_();
  double dt = period_;
  if (started_) dt = std::clamp(now - lastStart_, 0.0, kLongestFrame);
  // Behind by more than a frame: start counting again from now rather than running frames back to back.
  if (!started_ || now > nextStart_ + period_) nextStart_ = now;
  started_ = true;
  lastStart_ = now;
  nextStart_ += period_;
  return dt;
}

double FramePacer::endFrame() {
  const double left = nextStart_ - now_();
  if (left <= 0) return 0;
  sleep_(left);
  return left;
}

double FramePacer::steadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FramePacer::sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
