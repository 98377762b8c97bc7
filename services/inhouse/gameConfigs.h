#pragma once
// The maker's configuration object: parses the configuration document (root "gameconfigs") and tells the
// game through static events. For now the level-data version check and the parsed document that the level
// loader reads; the page actions, ads and popups are built on this class.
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
  static inline const std::string INGAME_page = "ingamepage";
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
};
