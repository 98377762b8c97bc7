#pragma once
// The older loader of the language table: when a scene holds it, it fills the selected language's table
// on its own (no English table, no language list, no change event).
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ReadTextDoc : public engine::Component {
 public:
  static ReadTextDoc* Instance();

  void awake() override;
  void ExecuteText(const std::string& table);
  // The stored choice, else the device's language (which is then stored).
  std::string SelectedLanguage();
  static std::vector<std::string> SplitText(const std::string& text, char separator);
  // The desktop's language as the table names it: "chinese" for a Chinese locale, else "english".
  static std::string deviceLanguage();
};
