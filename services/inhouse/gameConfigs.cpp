#include "services/inhouse/gameConfigs.h"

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
