/*
 * Builds one entry per language at start, all stacked on the main entry, and slides them out or
 * back with tweens. A click on the main entry toggles the list; a click on a list entry moves the
 * tick, relabels the main entry, hands the name to the language service, saves it and toggles the
 * list again. An entry's label doubles as its key, so it must stay the language name.
 */
#include "shell/languagePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/services/languageSetup.h"

using engine::GameObject;

// The index counts from 0, so 1 is the second child; a missing object or child gives null, which
// callers take as no arrow or no tick.
GameObject* languagePanel::childAt(GameObject* g, int index) {
  if (!g || index >= g->transform()->childCount()) return nullptr;
  return g->transform()->getChild(index)->gameObject();
}

std::string languagePanel::labelOf(GameObject* entry) {
  auto* t = entry ? entry->getComponentInChildren<engine::Text>(true) : nullptr;
  return t ? t->text : std::string{};
}

void languagePanel::setLabel(GameObject* entry, const std::string& text) {
  if (auto* t = entry ? entry->getComponentInChildren<engine::Text>(true) : nullptr) t->text = text;
}

void languagePanel::awake() {
  // Without a service at this point the label stays as the scene has it until a language is
  // picked.
  if (const languageSetup* lang = languageSetup::langObj.get()) setLabel(mainLanguage.get(), lang->localLanguage);
  if (auto* b = mainLanguage ? mainLanguage->getComponent<engine::Button>() : nullptr)
    b->onClick.addListener("languagePanel", [this] { langSelectionScreen(); });
}

void languagePanel::start() { createLangPanels(); }

void languagePanel::createLangPanels() {
  const languageSetup* lang = languageSetup::langObj.get();
  GameObject* main = mainLanguage.get();
  if (!lang || !languageObj || !main) return;
  for (const std::string& name : lang->languagesList) {
    GameObject* entry = engine::instantiate(languageObj.get());
    entry->setActive(true);
    if (GameObject* parent = langParentObj.get()) entry->transform()->setParent(parent->transform(), false);
    // Set after the parent, because local values count from it; the entries start hidden at the
    // main entry's place.
    entry->transform()->setLocalPosition(main->transform()->localPosition());
    entry->transform()->setLocalScale({1, 1, 1});
    entry->name = name;
    setLabel(entry, name);
    if (GameObject* tick = childAt(entry, 1)) tick->setActive(name == lang->localLanguage);
    if (auto* b = entry->getComponent<engine::Button>()) {
      // The listener holds a Ref, not the bare pointer, so an entry that has gone arrives as null
      // and selectLang returns.
      engine::Ref<GameObject> self = entry;
      b->onClick.addListener("languagePanel", [this, self] { selectLang(self.get()); });
    }
    languageList.emplace_back(entry);
  }
}

void languagePanel::langSelectionScreen() {
  GameObject* main = mainLanguage.get();
  if (!main) return;
  const float baseY = main->transform()->localPosition().y;
  GameObject* arrow = childAt(main, 1);
  // Ends a turn still running, so a quick second click does not leave two tweens on the arrow.
  if (arrow) engine::TweenEngine::stop(arrow);
  for (size_t i = 0; i < languageList.size(); ++i) {
    GameObject* entry = languageList[i].get();
    if (!entry) continue;
    // With baseY 100 and diffY -70, opening sends entries 0 and 1 to 30 and -40; closing sends
    // both back to 100.
    const float y = langListOpen ? baseY : baseY + diffY * static_cast<float>(i + 1);
    engine::TweenEngine::moveLocalY(entry, y, 0.5f);
  }
  if (arrow) engine::TweenEngine::rotateLocal(arrow, {0, 0, langListOpen ? 270.0f : 0.0f}, 0.5f);
  // Flipped last, since the positions and the arrow's angle above are chosen from the old state.
  langListOpen = !langListOpen;
}

void languagePanel::selectLang(GameObject* chosen) {
  if (!chosen) return;
  const std::string name = labelOf(chosen);
  for (const auto& ref : languageList) {
    GameObject* entry = ref.get();
    GameObject* tick = childAt(entry, 1);
    if (!tick) continue;
    if (labelOf(entry) != name) {
      tick->setActive(false);
      continue;
    }
    tick->setActive(true);
    engine::TweenEngine::stop(tick);
    // Starts from nothing so the tick grows in; an older tween had to stop first or it would go on
    // changing this scale.
    tick->transform()->setLocalScale({0, 0, 1});
    engine::TweenEngine::scale(tick, {1, 1, 1}, 0.3f);
  }
  setLabel(mainLanguage.get(), name);
  if (languageSetup* lang = languageSetup::langObj.get()) {
    lang->setLanguage(name);
    lang->localLanguage = name;
  }
  // The choice is the player's: on disk at once, so the next start opens in it.
  engine::PlayerPrefs::setString(languageSetup::kLanguagePref, name);
  engine::PlayerPrefs::save();
  // This toggles: it closes the list because an entry is picked while the list is open.
  langSelectionScreen();
}
