#pragma once
// Delivers the answers of HTTP worker threads on the main thread, in the input phase of a frame
// after the request began, and cancels and joins whatever still runs when the engine goes away.
// It keeps every request alive until delivered, so a caller may drop its handle and still get its
// callback.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/HttpJob.h"

namespace engine {

class HttpSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;

  HttpSystem() = default;
  ~HttpSystem() override;
  HttpSystem(const HttpSystem&) = delete;
  HttpSystem& operator=(const HttpSystem&) = delete;

  void onFrame() override;
  // Tracks a request started in this frame; it is delivered on a later one.
  void track(std::shared_ptr<HttpJob> job);
  // Requests not delivered yet.
  size_t pending() const { return jobs_.size(); }

 private:
  struct Entry {
    std::shared_ptr<HttpJob> job;
    int64_t startFrame;
  };
  std::vector<Entry> jobs_;
};

}  // namespace engine
