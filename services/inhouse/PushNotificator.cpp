/*
 * Turns the data of an opened push notification into static fields and flags that other code can
 * read, and keeps one local reminder scheduled. start() registers a handler that calls the static
 * HandleNotification, so the handler does not depend on the component still existing. The
 * reminder's id lives both in a static field and in the preferences, which lets a later run cancel
 * what an earlier one scheduled.
 */
#include "services/inhouse/PushNotificator.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/GameConfigs2015.h"

using engine::PlayerPrefs;
using engine::platform::PushClient;

namespace {
// Reads leading digits and ignores the rest: "12abc" gives 12. Empty, non-numeric or overflowing
// text leaves 0.
int decimalOr0(const std::string& text) {
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}
// Keys "coins" and "type" come out as "{coins,type}".
std::string keysOf(const engine::platform::PushData& data) {
  std::string keys;
  for (const auto& [k, v] : data) keys += (keys.empty() ? "" : ",") + k;
  return "{" + keys + "}";
}
}  // namespace

void PushNotificator::start() {
  mee = this;
  PushClient::init(appId, senderNumber, [](const std::string& message,
                                           const std::optional<engine::platform::PushData>& data, bool isActive) {
    HandleNotification(message, data, isActive);
  });
  PushClient::enableInAppAlerts(false);
}

void PushNotificator::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void PushNotificator::setPushTag(const std::string& keyyy, const std::string& valuee) {
  PushClient::sendTag(keyyy, valuee);
}

void PushNotificator::HandleNotification(const std::string& message,
                                         const std::optional<engine::platform::PushData>& data, bool isActive) {
  engine::log::info("GameControllerExample:HandleNotification:message" + message);
  if (!data || isActive) {
    engine::log::info(std::string("Push Opened=additiondataw=") + (data ? keysOf(*data) : "none") +
                      " isActive=" + (isActive ? "True" : "False"));
    return;
  }
  auto value = [&](const char* key) -> std::string {
    auto it = data->find(key);
    return it == data->end() ? std::string() : it->second;
  };
  // This check and the two below are independent, so one notification can trigger several. The
  // key's presence decides; its value is not read.
  if (data->contains("reward")) {
    isPushReward = true;
    pushtype = decimalOr0(value("type"));
    engine::log::info("reward Push got type= " + std::to_string(pushtype));
    // A type of 3 sends the tag "C3" with the value "1".
    std::string tag = "C";
    tag += std::to_string(pushtype);
    setPushTag(tag, "1");
    PushCoins = decimalOr0(value("coins"));
    PushHeading = value("heading");
    PushDesc = value("desc");
    // Underscores stand for line breaks: "Hello_again" becomes two lines.
    for (char& c : PushDesc)
      if (c == '_') c = '\n';
    // Without this key the share text of an earlier notification stays.
    if (data->contains("sharemsg")) pushShareDesc = value("sharemsg");
  }
  if (data->contains("fulllives")) {
    engine::log::info("Give Unlimited lifes from Push");
    PlayerPrefs::setString("GivenLives", engine::platform::WallClock::nowText());
    GameConfigs2015::GotUnlimitedLives = true;
  }
  if (data->contains("inappdiscount")) GameConfigs2015::DiscountPush = true;
}

void PushNotificator::ShowwklylNotification(int seconds) {
  const int index = engine::Random::range(0, static_cast<int>(localNotifList.size()));
  engine::log::info("----wklyNotification rnd::" + std::to_string(index));
  // The stored id replaces the one in memory, so a reminder from before a restart is found and
  // cancelled.
  if (PlayerPrefs::hasKey("wklyNotificationID")) wklyNotificationID = PlayerPrefs::getInt("wklyNotificationID", 0);
  // One reminder at a time: each start moves it on by `seconds`.
  using engine::platform::LocalNotifications;
  if (wklyNotificationID > 0) LocalNotifications::cancel(wklyNotificationID);
  const int id = LocalNotifications::schedule(localNotifList[static_cast<size_t>(index)], seconds);
  // An id of 0 counts as nothing scheduled and is not stored.
  if (id == 0) return;
  wklyNotificationID = id;
  PlayerPrefs::setInt("wklyNotificationID", id);
}

// Clears memory only; the stored reminder id stays and is read again by the next
// ShowwklylNotification.
void PushNotificator::resetStatics() {
  mee = nullptr;
  isPushReward = false;
  pushtype = PushCoins = 0;
  PushHeading.clear();
  PushDesc.clear();
  pushShareDesc.clear();
  wklyNotificationID = 0;
}
