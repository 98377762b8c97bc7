#pragma once
// A scene's language button: selects a language by name for this run (the drop-down is what stores it).
#include <string>

#include "engine/core/Component.h"

class languageSelection : public engine::Component {
 public:
  languageSelection();
  void selectLanguage(std::string name);
};
