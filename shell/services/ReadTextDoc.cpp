/*
 * Turns the table resource into a key-to-text map for one language. awake loads the text and
 * ExecuteText picks the column named by SelectedLanguage. The result goes into languageSetup's
 * static map, so whichever of the two loaders runs later decides its content.
 */
#include "shell/services/ReadTextDoc.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/services/LanguageTable.h"
#include "shell/services/languageSetup.h"

ReadTextDoc* ReadTextDoc::Instance() { return engine::GameObject::findObjectOfType<ReadTextDoc>(true); }

void ReadTextDoc::awake() {
  engine::dontDestroyOnLoad(gameObject());
  if (auto table = engine::Resources::loadText(languageSetup::kTableResource)) ExecuteText(*table);
}

std::vector<std::string> ReadTextDoc::SplitText(const std::string& text, char separator) {
  return languageSetup::SplitText(text, separator);
}

std::string ReadTextDoc::deviceLanguage() {
  const char* lang = std::getenv("LANG");
  // rfind from position 0 tests only the start: "zh_CN.UTF-8" gives "chinese", an unset LANG
  // "english".
  return lang && std::string(lang).rfind("zh", 0) == 0 ? "chinese" : "english";
}

std::string ReadTextDoc::SelectedLanguage() {
  if (engine::PlayerPrefs::hasKey(languageSetup::kLanguagePref))
    return engine::PlayerPrefs::getString(languageSetup::kLanguagePref);
  const std::string device = languageSetup::lowerCased(deviceLanguage());
  // Stored under the key languageSetup also reads, so that service finds this choice too.
  engine::PlayerPrefs::setString(languageSetup::kLanguagePref, device);
  return device;
}

void ReadTextDoc::ExecuteText(const std::string& table) {
  const std::vector<std::string> rows = languageTable::rows(table);
  const std::vector<std::string> languages = languageTable::languages(rows);
  const auto found = std::find(languages.begin(), languages.end(), languageSetup::lowerCased(SelectedLanguage()));
  if (found == languages.end()) {
    engine::log::error("Language not found");
    return;
  }
  // The language at position 0 has its texts in column 1, hence the + 1.
  languageSetup::AllAttributes = languageTable::texts(rows, static_cast<size_t>(found - languages.begin()) + 1);
}
