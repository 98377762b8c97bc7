/*
 * Plays the Java side of a publisher SDK: constructing a class or calling a static method is
 * recorded, and the SDK's callbacks are queued as messages from a fixed table. The system's
 * per-frame pass delivers the messages of earlier frames, in order, to the game object registered
 * by name. Everything shares one process-wide state.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::platform {

namespace {
struct Message {
  std::string method, text;
  int64_t frame;
};
struct State {
  JavaBridgeStandIn::Settings settings;
  std::string receiver;
  std::vector<JavaCall> calls;
  std::vector<Message> queue;
};
State& state() {
  static State s;
  return s;
}

// What the SDK answers to a call, as (method, text) messages in order.
std::vector<std::pair<std::string, std::string>> answersTo(const std::string& method) {
  // The settings are read when the call is made, so a later change does not alter messages already
  // queued. A method without an entry here sends nothing.
  const auto& s = state().settings;
  if (method == "<init>") return {{"initCallBack", "ok"}, {"initGameSDKSuccess", "ok"}};
  if (method == "showPrivacyPolicy")
    return s.playerAgreesToPrivacyPolicy ? std::vector<std::pair<std::string, std::string>>{{"setPrivacyPolicy", "1"}}
                                         : std::vector<std::pair<std::string, std::string>>{{"setPrivacyPolicy", "0"}};
  if (method == "loadRewardAd") return {{"onAdCallBack", "0#0"}};
  if (method == "showRewardAd") {
    // Both sequences start with "0#5" and end with "0#3"; the setting decides only what comes
    // between.
    if (!s.rewardedVideoWatched) return {{"onAdCallBack", "0#5"}, {"onAdCallBack", "0#8"}, {"onAdCallBack", "0#3"}};
    return {{"onAdCallBack", "0#5"}, {"onAdCallBack", "0#7"}, {"onAdCallBack", "0#6"}, {"onAdCallBack", "0#3"}};
  }
  if (method == "loadInsertAd") return {{"onAdCallBack", "1#0"}};
  if (method == "showInsertAd") return {{"onAdCallBack", "1#5"}, {"onAdCallBack", "1#4"}, {"onAdCallBack", "1#3"}};
  if (method == "showBannerAd") return {{"onAdCallBack", "2#4"}};
  if (method == "hideBannerAd") return {{"onAdCallBack", "2#3"}};
  return {};
}

void record(const std::string& cls, const std::string& method, std::vector<std::string> args) {
  state().calls.push_back({cls, method, std::move(args)});
  for (auto& [m, text] : answersTo(method)) JavaBridgeStandIn::send(m, text);
}
}  // namespace

// Construction counts as a call to "<init>", so each JavaClass made this way queues the two init
// messages again.
JavaClass::JavaClass(std::string name) : name_(std::move(name)) { record(name_, "<init>", {}); }

void JavaClass::callStatic(const std::string& method, std::vector<std::string> args) const {
  record(name_, method, std::move(args));
}

std::optional<std::string> JavaClass::callStaticString(const std::string& method) const {
  record(name_, method, {});
  // The return value comes back at once, apart from any queued messages; other methods give no
  // value.
  if (method == "getChannel") return state().settings.channel;
  return std::nullopt;
}

int JavaClass::callStaticInt(const std::string& method) const {
  record(name_, method, {});
  if (method == "getOnlineState") return state().settings.onlineState;
  return 0;
}

JavaBridgeStandIn::Settings& JavaBridgeStandIn::settings() { return state().settings; }
void JavaBridgeStandIn::setReceiver(const std::string& objectName) { state().receiver = objectName; }
const std::vector<JavaCall>& JavaBridgeStandIn::calls() { return state().calls; }
int JavaBridgeStandIn::callCount(const std::string& method) {
  int n = 0;
  for (const auto& c : state().calls) n += c.method == method;
  return n;
}

void JavaBridgeStandIn::send(const std::string& method, const std::string& text) {
  state().queue.push_back({method, text, Time::frameCount});
  if (Engine::exists()) Engine::current().system<JavaBridgeSystem>();
}

std::size_t JavaBridgeStandIn::pending() { return state().queue.size(); }

void JavaBridgeStandIn::reset() { state() = State{}; }

void JavaBridgeSystem::onFrame() {
  auto& s = state();
  std::vector<Message> due, later;
  // A message queued in frame 7 is held while the count is 7 and goes out in frame 8. The queue is
  // replaced before delivery, so a message sent by a receiver waits for a later frame.
  for (auto& m : s.queue) (m.frame < Time::frameCount ? due : later).push_back(std::move(m));
  s.queue = std::move(later);
  for (const auto& m : due) {
    // Looked up for each message, so a handler that changes the receiver affects the rest of the
    // batch. A message that finds no receiver is dropped, not kept for later.
    GameObject* receiver = s.receiver.empty() ? nullptr : GameObject::find(s.receiver);
    if (!receiver) {
      log::warning("publisher SDK message " + m.method + " has no receiver");
      continue;
    }
    receiver->sendMessage(m.method, Value(m.text), false);
  }
}

}  // namespace engine::platform
