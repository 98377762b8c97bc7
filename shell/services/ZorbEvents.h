/*
 * Holds the message names as inline static strings, one shared definition for all including files,
 * so that sender and receiver can use exactly the same text.
 */
#pragma once
// Names of the messages the relay object receives (see ListenerClass).
#include <string>

struct ZorbEvents {
  static inline const std::string COINS_UPDATED = "coinsupdatedfun";
  static inline const std::string MOVES_BUY_STATUS = "movesbuystatusfun";
  static inline const std::string LIFE_BUY_STATUS = "lifebuystatusfun";
  static inline const std::string TIME_BUY_STATUS = "timebuystatusfun";
  static inline const std::string BOOSTER_BUY_STATUS = "boosterbuystatusfun";
  static inline const std::string POWERUP_BUY_STATUS = "powerupbuystatusfun";
};
