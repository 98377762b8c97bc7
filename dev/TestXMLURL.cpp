/*
 * Takes a level address, a coin count and an unlocked level from a developer form and puts them to
 * use. start fills the two number fields from the stored preferences; apply leads through
 * setDynamicXML to applyTexts, and only when that accepts all three texts is the configuration
 * scene loaded. The address goes to a static of the level loader, so it outlives the change of
 * scene.
 */
#include "dev/TestXMLURL.h"

#include <sstream>

#include "board/LevelText.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"

using engine::PlayerPrefs;

TestXMLURL::TestXMLURL() { expose("apply", &TestXMLURL::apply); }

void TestXMLURL::start() {
  if (engine::InputField* f = coinsCount.get()) f->setText(std::to_string(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0)));
  if (engine::InputField* f = leveUnlock.get())
    f->setText(std::to_string(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0)));
}

// Each value is stored as soon as it is read, with no undo: a bad coin text leaves the new address
// in place, and a bad level text leaves both address and coins changed, with save() not reached.
bool TestXMLURL::applyTexts(const std::string& url, const std::string& coins, const std::string& level, double seconds) {
  if (!engine::Http::isWebUrl(url)) {
    engine::log::warning("level address \"" + engine::Http::maskedUrl(url) + "\" is not an http or https address; nothing changed");
    return false;
  }
  // A new address for every request, so that no cache answers for the document.
  std::ostringstream stamp;
  stamp << seconds;
  // At 12.5 seconds the address ends in "?random=12.5".
  TeskLevelParserXML::DOWNLOAD_XML_URL = url + "?random=" + stamp.str();
  const std::optional<int> c = levelText::parseInt(coins);
  if (!c) return false;
  PlayerPrefs::setInt(StoreManager::KEY_COINS, *c);
  const std::optional<int> l = levelText::parseInt(level);
  if (!l) return false;
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, *l);
  PlayerPrefs::save();
  return true;
}

void TestXMLURL::setDynamicXML(engine::InputField* inp) {
  const std::string coins = coinsCount ? coinsCount->text() : std::string{};
  const std::string level = leveUnlock ? leveUnlock->text() : std::string{};
  if (applyTexts(inp ? inp->text() : std::string{}, coins, level, engine::Time::time))
    engine::SceneManager::loadScene("GameConfig");
}
