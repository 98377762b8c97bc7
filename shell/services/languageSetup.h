#pragma once
// The language service: one persistent object holding the text table of the selected language and of
// English, loaded from the "MultiLanguage" resource. Game code reads its texts through getNsetText; the
// scenes' labels and pictures localise themselves (setLanguageText, setLanguageImg) and follow every change.
// When the configuration announces a new language version the service may fetch the language document
// (an address given by a setting) into the data folder; the built-in table is read again either way.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/services/LanguageTable.h"

namespace engine {
class Download;
}

class languageSetup : public engine::Component {
 public:
  static inline engine::Ref<languageSetup> langObj;
  // Key to text in the selected language, and in English; replaced whole on every change.
  static inline languageTable::Texts AllAttributes;
  static inline languageTable::Texts AllAttributesEnglish;
  // The language or its table changed.
  static inline engine::Event<> languageSetupEvent;

  static constexpr const char* kTableResource = "MultiLanguage";
  static constexpr const char* kLanguagePref = "selectedLanguage";
  static constexpr const char* kDefaultLanguage = "chinese";
  // Where the language document is fetched from: a setting ($MATCH3_LANGUAGE_URL), empty for none.
  static inline std::string DOWNLOAD_XML_URL;
  static inline int64_t kMaxDownloadBytes = 4 * 1024 * 1024;

  // Font of language column c is entry c-1; button labels in column 1 take buttonsFont.
  std::vector<engine::FontStyle> LanguageFonts{engine::FontStyle::Normal, engine::FontStyle::Normal};
  engine::FontStyle buttonsFont = engine::FontStyle::Bold;
  // A version change only reads the built-in table again.
  bool isXMLFromResource = false;

  std::string localLanguage;
  int selectedLanguageIndex = 0;
  int index = -1;
  std::vector<std::string> languagesList;
  std::string resLoadPath = "english/";
  std::string returnedTxt;
  std::string textFrmXml;

  languageSetup();

  void awake() override;
  void update() override;
  void onDestroy() override;

  // The configuration announced another language version: fetch the document when online and an address
  // is set, else read the built-in table again.
  void ReadXML();
  void DownloadXML();
  // The fetch ended (polled on the main thread): the table is read again; the new version is stored only
  // when the document arrived.
  void Completed();
  bool downloading() const { return download_ != nullptr; }

  // Reads the built-in table and applies it.
  void loadXmlData();
  void ExecuteText(const std::string& table);
  // The start language: the stored choice, else "chinese" (which is then stored).
  std::string SelectedLanguage();
  void setLanguage(std::string name);
  void setEnglishLanguage(std::string name);

  // Lower-cased key, "_" turned into line feeds. A key the table lacks shows as itself and is logged once.
  std::string getNsetText(const std::string& key) const;
  // The raw cell of the key (matched exactly); "" when missing.
  std::string getTxtFromXml(const std::string& key) const;
  std::string getEnglishTxtFromXml(const std::string& key) const;

  static std::vector<std::string> SplitText(const std::string& text, char separator);
  static std::string lowerCased(std::string text);

  // Finds the service, or makes the persistent one.
  static languageSetup* ensure();
  static void resetStatics();

 private:
  void useTable(std::shared_ptr<const languageTable::Parsed> table);
  // Column (1-based) of the language in languagesList, stored in `index`; -1 when missing.
  // Persistent, registered and loaded: once, when it wakes or when ensure makes it.
  void startUp();
  int findColumn(const std::string& lowerName);
  languageTable::Texts buildTable(int column) const;
  bool loaded_ = false;
  // The table last applied, as read: its rows, languages and column texts.
  std::shared_ptr<const languageTable::Parsed> table_;
  std::shared_ptr<engine::Download> download_;
  static inline std::set<std::string> missingLogged_;
};
