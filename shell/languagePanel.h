#pragma once
// The language drop-down: the current language's entry opens and closes a list with one entry per
// language column; picking one selects it, stores it for the next start and closes the list.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class languagePanel : public engine::Component {
 public:
  // The entry showing the current language (its second child is the arrow).
  engine::Ref<engine::GameObject> mainLanguage;
  // The template of one entry (its second child is the tick mark).
  engine::Ref<engine::GameObject> languageObj;
  std::vector<engine::Ref<engine::GameObject>> languageList;
  engine::Ref<engine::GameObject> langParentObj;
  float diffY = -70;
  bool langListOpen = false;

  void createLangPanels();
  void langSelectionScreen();
  void selectLang(engine::GameObject* entry);

  void awake() override;
  void start() override;

  static std::string labelOf(engine::GameObject* entry);

 private:
  static void setLabel(engine::GameObject* entry, const std::string& text);
  static engine::GameObject* childAt(engine::GameObject* g, int index);
};
