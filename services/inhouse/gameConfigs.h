#pragma once
// The maker's configuration object: parses the configuration document (root "gameconfigs") and tells the
// game through static events: the level-data version check, the parsed document that the level loader
// reads, and the pages the game opens (with the per-level failure counts). Ads and popups build on this.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class gameConfigs : public engine::Component {
 public:
  static inline engine::Ref<gameConfigs> mee;
  static inline std::string xmlVersion;
  static inline std::string rateText = "Show your love_by rating Mellowmere.";
  static inline const std::string MENU_page = "menupage";
  static inline const std::string INGAME_page = "ingamepage";
  static inline const std::string LEVELCOMPLETE_page = "levelcompletpage";
  static inline const std::string LEVELFAIL_page = "levelfailpage";
  static inline const std::string OTHER_page = "otherspage";
  // Page actions run only on the mobile build.
  static inline bool ForMobile = true;
  // The level number of the last page run, whatever the page.
  static inline int currentLevelNumberU5 = 0;
  // Raised at the end of every parse of the configuration document.
  static inline engine::Event<> DownloadXMLEvent;

  std::string xmlNameInResouse = "allcommon";
  std::unique_ptr<pugi::xml_document> xmlDoc;
  std::vector<int> ratingPopupInThisLevels{1, 7, 13, 27, 39, 45, 63};
  std::vector<int> RemoveAdsPopupInThisLevels;
  std::vector<int> SubscribePopupInThisLevels;
  std::vector<int> SharePopupInThisLevels;

  void awake() override;
  void onDestroy() override;
  // Parses one document text and applies it; false when it is not a configuration document.
  bool xmlparseNSetData(const std::string& text);
  // A page of the game opened at a level: records the level, keeps the level's failure count ("LFC" + level:
  // one more on the fail page, 0 on the complete page) and announces the page on this object.
  void runActions(const std::string& page, int levelNumber);
  // The preference key of a level's failure count.
  static std::string failCountKey(int levelNumber) { return "LFC" + std::to_string(levelNumber); }
};
