/*
 * Picks a client by address, bounds data keys and values, and holds answers until they are due.
 * after() stamps each answer with the current frame and a due time; onFrame() runs the due ones in
 * the order they were queued.
 */
#include "engine/platform/BackendClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpBackendClient.h"
#include "engine/platform/LocalBackendClient.h"

namespace engine::platform {

std::unique_ptr<BackendClient> BackendClient::make(const std::string& address) {
  if (address.empty()) return std::make_unique<LocalBackendClient>();
  return std::make_unique<HttpBackendClient>(address);
}

bool validDataKey(const std::string& key) {
  if (key.empty() || key.size() > BackendLimits::maxKeyLength) return false;
  // Unsigned, so bytes from 0x80 up, as in UTF-8 text, do not compare as negative and get refused.
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool validDataValue(const std::string& value) { return value.size() <= BackendLimits::maxValueLength; }

void BackendAnswerSystem::later(std::function<void()> answer) { after(0, std::move(answer)); }

void BackendAnswerSystem::after(double seconds, std::function<void()> answer) {
  if (!Engine::exists()) return;
  Engine::current().system<BackendAnswerSystem>().due_.push_back(
      {std::move(answer), Time::frameCount, Time::unscaledTime + seconds});
}

void BackendAnswerSystem::onFrame() {
  std::vector<Due> now, wait;
  // The strict frame test holds back even a zero delay: an answer queued in frame 10 runs in frame
  // 11 at the earliest.
  for (auto& d : due_) (d.frame < Time::frameCount && d.at <= Time::unscaledTime ? now : wait).push_back(std::move(d));
  due_ = std::move(wait);
  // An answer may ask for more; those land in due_ and wait for a later frame.
  for (auto& d : now) d.answer();
}

}  // namespace engine::platform
