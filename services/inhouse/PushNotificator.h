#pragma once
// Starts the push client, sends player tags, and acts on the data of notifications the player opened from
// outside the game (a reward notice, unlimited lives, a discount offer). Notification data reaches it only
// through the push client's handler; a notification that comes while the game is in the foreground is
// only logged. Logs name the data keys, never the whole data map.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/PushClient.h"

class PushNotificator : public engine::Component {
 public:
  static inline engine::Ref<PushNotificator> mee;
  static inline bool isPushReward = false;
  static inline int pushtype = 0;
  static inline int PushCoins = 0;
  static inline std::string PushHeading, PushDesc, pushShareDesc;
  static inline int wklyNotificationID = 0;
  static inline const std::string localNotifText = "Lives full - Come back to Frostwick..!";
  static inline const std::array<std::string, 4> localNotifList{
      "Yummy, Tasty, Delicious Pastries awaits you!", "Come back to Frostwick and play the next level!",
      "We miss you @ Frostwick", "Get ready to conquer Frostwick World! Play Now!"};

  // ---- settings; neither is logged ----
  std::string appId = "7c3d9b20-1e48-4d6a-9f07-3b5c8e2a6d41";
  std::string senderNumber;

  void start() override;
  void onDestroy() override;

  static void setPushTag(const std::string& keyyy, const std::string& valuee);
  // Schedules the weekly reminder (a random one of the four texts) `seconds` from now, in place of the
  // one scheduled before; its id is kept in "wklyNotificationID".
  static void ShowwklylNotification(int seconds);
  static void resetStatics();

 private:
  static void HandleNotification(const std::string& message, const std::optional<engine::platform::PushData>& data,
                                 bool isActive);
};
