#pragma once
// The device user record for a remote user store that this game does not have: a device user id, the
// social user linked to it, progress values and small event records. The whole record is switched off by
// gameConfigs::isParseActive (off in this game), so every operation below has no effect while it is; the
// calls stay so callers need not know. It sits on the object "H_Scroller", which pages message by name.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class InitializeParseUser : public engine::Component {
 public:
  static inline const std::string userIdKey = "userID";
  static inline engine::Ref<InitializeParseUser> mee;
  // The shared text the built-in level data is loaded into by forlocalXML.
  static inline std::string xmlText;

  // The device user id (switch on only).
  std::string userId;
  // Asks the frame step to link the social user again; nothing sets it.
  bool FacebookLinkParse = false;

  InitializeParseUser();
  // Makes the persistent "H_Scroller" object once a run.
  static InitializeParseUser* ensure();

  // "T" and the device's unique identifier, 15 characters in all.
  static std::string deviceUserId(const std::string& deviceIdentifier);
  // The device's unique identifier: this machine's anonymous client id.
  static std::string deviceUniqueIdentifier();

  static void storeAnlyticsData(const std::string& eventKey);
  // The event record {"level": current level, "etype": key}; sent nowhere.
  static std::map<std::string, std::string> eventRecord(const std::string& eventKey);
  void pluginAnalytics(std::string eventKey);
  void saveUserDataToParse(const std::string& key, const std::string& value);
  void saveReferrer(std::string referrer);
  void SetStarsFromParse();
  void SetUnlockedLevels();
  engine::Routine LinkFacebookUser(float delay);
  void saveFBIDnName();
  void getOldUser() {}
  void forlocalXML();

  void start() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
};
