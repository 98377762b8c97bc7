#pragma once
// A stand-in for the publisher SDK's Java side. Static calls on a Java class are recorded; the stand-in
// answers as the SDK would, with text messages sent by method name to the object named as the receiver,
// each on a later frame than the call (never inside it). The values it reports (channel, online state) and
// whether the player agrees to the privacy policy are its settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine::platform {

struct JavaCall {
  std::string className, method;
  std::vector<std::string> args;
};

class JavaClass {
 public:
  explicit JavaClass(std::string name);
  const std::string& name() const { return name_; }
  void callStatic(const std::string& method, std::vector<std::string> args = {}) const;
  std::optional<std::string> callStaticString(const std::string& method) const;
  int callStaticInt(const std::string& method) const;

 private:
  std::string name_;
};

struct JavaBridgeStandIn {
  struct Settings {
    std::optional<std::string> channel = std::string("standin");
    int onlineState = 1;
    bool playerAgreesToPrivacyPolicy = true;
    // A rewarded video is watched to its end (else the player skips it: no reward).
    bool rewardedVideoWatched = true;
  };
  static Settings& settings();
  // The object the SDK's messages go to.
  static void setReceiver(const std::string& objectName);
  static const std::vector<JavaCall>& calls();
  static int callCount(const std::string& method);
  // Queues a message for the receiver, delivered on a later frame.
  static void send(const std::string& method, const std::string& text);
  static std::size_t pending();
  static void reset();
};

// Delivers the stand-in's queued messages, in the input phase of a frame after they were queued.
class JavaBridgeSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;
  void onFrame() override;
};

}  // namespace engine::platform
