/*
 * Loads a tab-separated table of texts and puts one language's column into
 * languageSetup::AllAttributes. On awake the table resource goes to ExecuteText, which asks
 * SelectedLanguage for the column to take. The stored preference decides, and the device's
 * language only fills in when there is none.
 */
#include "shell/ReadTextDoc.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/languageSetup.h"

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
  // A LANG that begins with zh, such as zh_CN.UTF-8, gives chinese; another value or none gives
  // english.
  return lang && std::string(lang).rfind("zh", 0) == 0 ? "chinese" : "english";
}

std::string ReadTextDoc::SelectedLanguage() {
  if (engine::PlayerPrefs::hasKey(languageSetup::kLanguagePref))
    return engine::PlayerPrefs::getString(languageSetup::kLanguagePref);
  const std::string device = languageSetup::lowerCased(deviceLanguage());
  // Stored at once, so a later change of LANG no longer alters the choice.
  engine::PlayerPrefs::setString(languageSetup::kLanguagePref, device);
  return device;
}

void ReadTextDoc::ExecuteText(const std::string& table) {
  const std::vector<std::string> rows = SplitText(table, '\n');
  const std::vector<std::string> header = rows.empty() ? std::vector<std::string>{} : SplitText(rows[0], '\t');
  const std::string language = languageSetup::lowerCased(SelectedLanguage());
  // Column 0 holds the keys, so 0 can stand for "not found".
  size_t column = 0;
  for (size_t c = 1; c < header.size() && column == 0; ++c)
    if (languageSetup::lowerCased(header[c]) == language) column = c;
  if (column == 0) {
    engine::log::error("Language not found");
    return;
  }
  std::unordered_map<std::string, std::string> texts;
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string> cells = SplitText(rows[r], '\t');
    // emplace keeps the first row of a repeated key. A row too short for the column is left out.
    if (!rows[r].empty() && column < cells.size()) texts.emplace(cells[0], cells[column]);
  }
  languageSetup::AllAttributes = std::move(texts);
}
