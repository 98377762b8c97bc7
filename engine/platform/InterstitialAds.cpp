/*
 * Keeps one ad service for the whole process and makes the default on first use; a reference from
 * service() is valid only until the next install or reset.
 */
#include "engine/platform/InterstitialAds.h"

namespace engine::platform {

namespace {
std::unique_ptr<InterstitialAdService>& current() {
  static std::unique_ptr<InterstitialAdService> s;
  return s;
}
}  // namespace

InterstitialAdService& InterstitialAds::service() {
  if (!current()) current() = std::make_unique<InterstitialAdService>();
  return *current();
}
void InterstitialAds::install(std::unique_ptr<InterstitialAdService> service) { current() = std::move(service); }
void InterstitialAds::reset() { current().reset(); }

}  // namespace engine::platform
