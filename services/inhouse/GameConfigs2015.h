#pragma once
// Shared statics and events of the maker's configuration library.
#include "engine/core/Event.h"

class GameConfigs2015 {
 public:
  static inline int TotalLevels = 0;
  // Raised while the configuration is parsed when it announces a level-data version other than the stored one.
  static inline engine::Event<> UpdateXMLEvent;
  // Raised while the configuration is parsed when it announces a language-document version other than the
  // stored one (gameConfigs::langXmlVersion holds the announced version).
  static inline engine::Event<> UpdateLangXMLEvent;
  // Raised while the configuration is parsed: the skip-level switch may have changed.
  static inline engine::Event<> CheckSkipLevelEvent;
  static inline engine::Event<> ClaimedSuccessEvent;
  static inline engine::Event<> CoinsUpdateEvent;
  // Set by an opened push: unlimited lives were granted (the menu shows its popup and clears it), and the
  // discount offer is to open on the level map (the map clears it).
  static inline bool GotUnlimitedLives = false;
  static inline bool DiscountPush = false;

  static void resetStatics() {
    TotalLevels = 0;
    UpdateXMLEvent.clear();
    UpdateLangXMLEvent.clear();
    CheckSkipLevelEvent.clear();
    ClaimedSuccessEvent.clear();
    CoinsUpdateEvent.clear();
    GotUnlimitedLives = DiscountPush = false;
  }
};
