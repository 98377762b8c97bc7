#include "services/inhouse/gameConfigs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/GameConfigs2015.h"

void gameConfigs::awake() { mee = this; }

void gameConfigs::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

bool gameConfigs::xmlparseNSetData(const std::string& text) {
  auto doc = std::make_unique<pugi::xml_document>();
  if (!doc->load_string(text.c_str()) || !doc->child("gameconfigs")) {
    engine::log::warning("configuration document is not readable XML with a gameconfigs root");
    return false;
  }
  xmlDoc = std::move(doc);
  pugi::xml_node skip = xmlDoc->select_node("gameconfigs/skip").node();
  xmlVersion = skip.attribute("levelxmlversion").as_string();
  if (xmlVersion != engine::PlayerPrefs::getString("XMLVersionNew", "")) GameConfigs2015::UpdateXMLEvent.raise();
  DownloadXMLEvent.raise();
  return true;
}

void gameConfigs::runActions(const std::string& page, int levelNumber) {
  currentLevelNumberU5 = levelNumber;
  if (!ForMobile) return;
  const std::string key = failCountKey(levelNumber);
  std::string event;
  if (page == MENU_page) {
    event = "onMenuPageAdEvent";
  } else if (page == INGAME_page) {
    event = "onIngamePageEvent";
  } else if (page == LEVELCOMPLETE_page) {
    event = "onLevelCompletePageAdEvent";
    engine::PlayerPrefs::setInt(key, 0);
  } else if (page == LEVELFAIL_page) {
    engine::PlayerPrefs::setInt(key, engine::PlayerPrefs::getInt(key, 0) + 1);
    event = "onLevelFailPageAdEvent";
  } else if (page == OTHER_page) {
    event = "onOthersPageAdEvent";
  } else {
    return;
  }
  // The library's other component answers the page; a scene without it loses nothing.
  gameObject()->sendMessage(event, {}, false);
}
