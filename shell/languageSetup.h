#pragma once
// The language service: one persistent object holding the text table of the selected language and of
// English, loaded from the "MultiLanguage" resource. Game code reads its texts through getNsetText.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class languageSetup : public engine::Component {
 public:
  static inline engine::Ref<languageSetup> langObj;
  // Key to text in the selected language, and in English; replaced whole on every change.
  static inline std::unordered_map<std::string, std::string> AllAttributes;
  static inline std::unordered_map<std::string, std::string> AllAttributesEnglish;
  // The language or its table changed.
  static inline engine::Event<> languageSetupEvent;

  static constexpr const char* kTableResource = "MultiLanguage";
  static constexpr const char* kLanguagePref = "selectedLanguage";
  static constexpr const char* kDefaultLanguage = "chinese";

  std::string localLanguage;
  int selectedLanguageIndex = 0;
  int index = -1;
  std::vector<std::string> languagesList;
  std::vector<std::string> AllDataInRows;
  std::string resLoadPath = "english/";
  std::string returnedTxt;
  std::string textFrmXml;

  languageSetup();

  void awake() override;
  void onDestroy() override;

  // Reads the built-in table and applies it.
  void loadXmlData();
  void ExecuteText(const std::string& table);
  // The start language: the stored choice, else "chinese" (which is then stored).
  std::string SelectedLanguage();
  void setLanguage(std::string name);
  void setEnglishLanguage(std::string name);

  // Lower-cased key, "_" turned into line feeds; "" when missing.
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
  // Column (1-based) of the language in languagesList, stored in `index`; -1 when missing.
  // Persistent, registered and loaded: once, when it wakes or when ensure makes it.
  void startUp();
  int findColumn(const std::string& lowerName);
  std::unordered_map<std::string, std::string> buildTable(int column) const;
  bool loaded_ = false;
};
