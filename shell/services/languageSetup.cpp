/*
 * Loads the language table and publishes two static maps, one for the selected language and one
 * for English. awake or ensure calls startUp, which registers the service and runs loadXmlData;
 * useTable keeps the parsed table and builds both maps from its columns. A version announcement
 * enters at ReadXML, which either reads the table again or starts a download that update polls and
 * Completed ends with the same reload. The text lookups read from the maps.
 */
#include "shell/services/languageSetup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/Download.h"
#include "engine/prefs/PlayerPrefs.h"
#include "economy/counts/StoreManager.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/LanguageTable.h"
#include "shell/services/GameFlags.h"

languageSetup::languageSetup() {
  // The strings are the names the methods are exposed under, so they must stay when a method is
  // renamed in C++.
  expose("ReadXML", &languageSetup::ReadXML);
  expose("setLanguage", &languageSetup::setLanguage);
  expose("setEnglishLanguage", &languageSetup::setEnglishLanguage);
  expose("loadXmlData", &languageSetup::loadXmlData);
}

void languageSetup::awake() {
  if (!loaded_) startUp();
}

void languageSetup::startUp() {
  // Set first, so an awake that follows ensure's direct call does not load a second time.
  loaded_ = true;
  engine::dontDestroyOnLoad(gameObject());
  langObj = this;
  // An address set beforehand wins over the environment variable.
  if (DOWNLOAD_XML_URL.empty())
    if (const char* url = std::getenv("MATCH3_LANGUAGE_URL")) DOWNLOAD_XML_URL = url;
  GameConfigs2015::UpdateLangXMLEvent.add(this, &languageSetup::ReadXML);
  resLoadPath = "english/";
  loadXmlData();
}

void languageSetup::onDestroy() {
  // The event and the fetch are let go here, so that neither outlives the service that waits on
  // them.
  GameConfigs2015::UpdateLangXMLEvent.remove(this, &languageSetup::ReadXML);
  if (download_) download_->cancel();
  download_.reset();
  if (langObj.get() == this) langObj = nullptr;
}

void languageSetup::ReadXML() {
  engine::log::info("the language document is being updated");
  if (!isXMLFromResource && GameFlags::IsInternetON && !DOWNLOAD_XML_URL.empty()) {
    std::error_code ec;
    // The error_code form does not throw, so an absent old document is no obstacle.
    std::filesystem::remove(StoreManager::APP_PERSISTENT_PATH_LANG(), ec);
    return DownloadXML();
  }
  engine::log::info("no connection: the language table is read from the resources");
  loadXmlData();
}

// The fetch runs on the engine's worker; its end is seen by the per-frame poll on the main thread.
void languageSetup::DownloadXML() {
  // One fetch at a time: a call made during one starts nothing.
  if (download_) return;
  engine::DownloadOptions options;
  options.maxBytes = kMaxDownloadBytes;
  download_ = engine::Download::start(DOWNLOAD_XML_URL, StoreManager::APP_PERSISTENT_PATH_LANG(), options);
  // A fetch that failed at once is dropped here, so update does not run Completed for it and a
  // later ReadXML can try again.
  if (download_->isDone() && !download_->succeeded()) {
    engine::log::warning("language document download did not start: " + download_->error());
    download_.reset();
  }
}

void languageSetup::update() {
  if (download_ && download_->isDone()) Completed();
}

void languageSetup::Completed() {
  // Emptied first, because the reload below raises languageSetupEvent, and a listener may ask
  // downloading() or start another fetch.
  auto done = std::move(download_);
  download_.reset();
  engine::log::info("language document download completed");
  if (done && done->succeeded() && !gameConfigs::langXmlVersion.empty()) {
    engine::PlayerPrefs::setString("langXmlVersion", gameConfigs::langXmlVersion);
    engine::PlayerPrefs::save();
  } else if (done) {
    engine::log::warning("language document download failed: " + done->error());
  }
  loadXmlData();
}

void languageSetup::loadXmlData() {
  auto table = engine::Resources::sharedText(kTableResource);
  // Without the resource the maps already in use stay.
  if (!table) {
    engine::log::error("languageSetup: no MultiLanguage resource");
    return;
  }
  useTable(languageTable::parsed(table));
}

void languageSetup::ExecuteText(const std::string& table) { useTable(languageTable::parsed(table)); }

void languageSetup::useTable(std::shared_ptr<const languageTable::Parsed> table) {
  // table_ and languagesList must be in place before setLanguage, which searches the list and
  // builds from the table.
  table_ = std::move(table);
  const std::string language = SelectedLanguage();
  languagesList = table_->languages();
  setLanguage(language);
  setEnglishLanguage("english");
}

std::string languageSetup::SelectedLanguage() {
  if (engine::PlayerPrefs::hasKey(kLanguagePref)) return engine::PlayerPrefs::getString(kLanguagePref, kDefaultLanguage);
  engine::PlayerPrefs::setString(kLanguagePref, kDefaultLanguage);
  return kDefaultLanguage;
}

// The choice is not stored: the next useTable goes back to the preference, so a lasting change
// needs kLanguagePref written too. An unknown name leaves the map and selectedLanguageIndex alone
// and raises no event.
void languageSetup::setLanguage(std::string name) {
  localLanguage = lowerCased(std::move(name));
  const int column = findColumn(localLanguage);
  if (column < 0) return;
  selectedLanguageIndex = column;
  AllAttributes = buildTable(column);
  // Raised last, so listeners read the new map.
  languageSetupEvent.raise();
}

void languageSetup::setEnglishLanguage(std::string name) {
  const int column = findColumn(lowerCased(std::move(name)));
  if (column < 0) return;
  AllAttributesEnglish = buildTable(column);
}

int languageSetup::findColumn(const std::string& lowerName) {
  // Holds the latest lookup, the English one included; selectedLanguageIndex is what keeps the
  // column of the selected language.
  index = -1;
  auto it = std::find(languagesList.begin(), languagesList.end(), lowerName);
  if (it == languagesList.end()) {
    engine::log::error("Language not found");
    return -1;
  }
  // With english and chinese listed in that order, chinese is at position 1 and gives column 2.
  index = static_cast<int>(it - languagesList.begin()) + 1;
  return index;
}

languageTable::Texts languageSetup::buildTable(int column) const {
  return table_ ? table_->texts(static_cast<size_t>(column)) : languageTable::Texts();
}

std::string languageSetup::getNsetText(const std::string& key) const {
  // The keys are mostly lower case already: copy one only when it is not.
  std::string lowered;
  // isupper is undefined for negative values other than EOF, hence the unsigned char.
  const bool upper = std::any_of(key.begin(), key.end(), [](unsigned char c) { return std::isupper(c) != 0; });
  if (upper) lowered = lowerCased(key);
  const std::string& lower = upper ? lowered : key;
  auto it = AllAttributes.find(lower);
  if (it == AllAttributes.end()) {
    // Shown as the key, so a missing text is seen and can be added to the table.
    if (!key.empty() && missingLogged_.insert(lower).second)
      engine::log::warning("language table: no text for key \"" + lower + "\" in " + localLanguage);
    // The caller's own spelling is returned, not the lowered one.
    return key;
  }
  std::string text = it->second;
  // A cell "Well_done" is returned as two lines.
  std::replace(text.begin(), text.end(), '_', '\n');
  return text;
}

std::string languageSetup::getTxtFromXml(const std::string& key) const {
  auto it = AllAttributes.find(key);
  return it == AllAttributes.end() ? std::string{} : it->second;
}

std::string languageSetup::getEnglishTxtFromXml(const std::string& key) const {
  auto it = AllAttributesEnglish.find(key);
  return it == AllAttributesEnglish.end() ? std::string{} : it->second;
}

std::vector<std::string> languageSetup::SplitText(const std::string& text, char separator) {
  return engine::split(text, separator);
}

std::string languageSetup::lowerCased(std::string text) { return languageTable::lowerCased(std::move(text)); }

languageSetup* languageSetup::ensure() {
  if (auto* l = langObj.get()) return l;
  // One already in a scene is returned as it stands; its own awake does the loading.
  if (auto* found = engine::GameObject::findObjectOfType<languageSetup>(true)) return found;
  // If adding the component already ran awake, langObj is set and startUp is not called again.
  auto* service = engine::GameObject::create("languageSetup")->addComponent<languageSetup>();
  // Made while a scene is being built, it wakes with the scene; the texts are wanted before that.
  if (!langObj) service->startUp();
  return service;
}

void languageSetup::resetStatics() {
  langObj = nullptr;
  AllAttributes.clear();
  AllAttributesEnglish.clear();
  languageSetupEvent.clear();
  missingLogged_.clear();
  DOWNLOAD_XML_URL.clear();
}
