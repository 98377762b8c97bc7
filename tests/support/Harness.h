#pragma once
// Headless test harness: a fresh engine with a temporary data folder, a fixed seed and the real
// resources; time moves only through advance() in fixed steps.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace harness {

class Harness {
 public:
  explicit Harness(uint64_t seed = 1, float step = 0.02f);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  float stepSeconds() const { return step_; }
  void setStep(float seconds) { step_ = seconds; }

  // Runs frames of the fixed step until `seconds` of real time have passed (at least one frame).
  void advance(double seconds);
  // Runs n frames.
  void frames(int n = 1);

  // Lookups.
  static engine::GameObject* find(const std::string& nameOrPath);

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<engine::Engine> engine_;
  float step_;
  double pending_ = 0;
};

// The platform stand-ins back to nothing asked of them.
void resetStandIns();

// A fresh empty temporary folder, removed by the caller.
std::filesystem::path makeTempFolder(const std::string& prefix = "match3-test");

}  // namespace harness
