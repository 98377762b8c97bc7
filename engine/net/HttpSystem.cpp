/*
 * Holds the tracked jobs and offers each one its delivery once per frame, starting with the frame
 * after it was tracked.
 */
#include "engine/net/HttpSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

HttpSystem::~HttpSystem() {
  auto jobs = std::move(jobs_);
  jobs_.clear();
  for (auto& e : jobs) e.job->abandon();
}

void HttpSystem::track(std::shared_ptr<HttpJob> job) {
  if (job) jobs_.push_back({std::move(job), Time::frameCount});
}

void HttpSystem::onFrame() {
  // Callbacks may start new requests: those go to jobs_ and wait for a later frame.
  auto jobs = std::move(jobs_);
  jobs_.clear();
  std::vector<Entry> keep;
  for (auto& e : jobs) {
    bool delivered = false;
    if (e.startFrame < Time::frameCount) {
      try {
        delivered = e.job->deliverIfFinished();
      } catch (const std::exception& ex) {
        log::error(std::string("an HTTP callback threw: ") + ex.what());
        delivered = true;
      }
    }
    if (!delivered) keep.push_back(std::move(e));
  }
  // Older jobs stay ahead of those that callbacks added during this pass.
  keep.insert(keep.end(), std::make_move_iterator(jobs_.begin()), std::make_move_iterator(jobs_.end()));
  jobs_ = std::move(keep);
}

}  // namespace engine
