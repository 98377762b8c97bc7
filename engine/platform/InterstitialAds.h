#pragma once
// The native interstitial ad library behind the paced ad kind. This edition has no ad network: the
// stand-in never has an interstitial ready (its readiness answer is the empty text) and records requests.
// A service answering otherwise is installed by whoever provides one (tests install their own).
#include <memory>
#include <string>

namespace engine::platform {

class InterstitialAdService {
 public:
  virtual ~InterstitialAdService() = default;
  // A text of 3 or more characters when an interstitial is ready; the empty text when the library is
  // missing or out of date.
  virtual std::string readiness() { return ""; }
  virtual void request() { ++requests; }
  int requests = 0;
};

struct InterstitialAds {
  static InterstitialAdService& service();
  static void install(std::unique_ptr<InterstitialAdService> service);
  static void reset();
};

}  // namespace engine::platform
