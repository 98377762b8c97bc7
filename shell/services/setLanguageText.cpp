/*
 * Looks up a key's text in the current and the English column, works out a font size from their
 * lengths, and writes text, font and size to the label. Starting, enabling and language events all
 * lead to setText, which does nothing while no languageSetup exists.
 */
#include "shell/services/setLanguageText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "shell/services/languageSetup.h"

setLanguageText::setLanguageText() { expose("setText", &setLanguageText::setText); }

size_t setLanguageText::characters(const std::string& utf8) {
  // Bytes of the form 10xxxxxx continue a character, so they are not counted: a two-byte é adds
  // one.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::optional<int> setLanguageText::fittedSize(int fullSize, size_t selectedLength, size_t englishLength, int column) {
  if (fullSize <= 0) return std::nullopt;
  const int narrow = column > 5 ? 1 : 0;
  if (selectedLength > englishLength) {
    // Full size 30 with 8 English and 12 selected characters scales to 20, then loses 2, or 3 from
    // column 6 on, giving 18 or 17.
    const long long scaled = static_cast<long long>(englishLength) * fullSize / static_cast<long long>(selectedLength);
    // An English text of nothing would make the size negative: the smallest size instead.
    return std::max(1, static_cast<int>(scaled) - narrow - 2);
  }
  if (narrow) return std::max(1, fullSize - 1);
  return std::nullopt;
}

void setLanguageText::findLabel() {
  if (!txtRef && !meshRef) {
    if (auto* t = gameObject()->getComponent<engine::Text>()) txtRef = t;
    else if (auto* m = gameObject()->getComponent<engine::TextMesh>()) meshRef = m;
  }
}

void setLanguageText::start() {
  if (txtAttribute.empty()) txtAttribute = gameObject()->name;
  findLabel();
  started_ = true;
  setText();
}

void setLanguageText::onEnable() {
  languageSetup::languageSetupEvent.add(this, &setLanguageText::setText);
  // The first enabling leaves the text to start, which settles the key first; later ones catch up
  // on a language changed while disabled.
  if (started_) setText();
}

void setLanguageText::onDisable() { languageSetup::languageSetupEvent.remove(this, &setLanguageText::setText); }

void setLanguageText::setText() {
  languageSetup* lang = languageSetup::langObj.get();
  if (!lang) return;
  findLabel();
  if (isFB_Txt) txtAttribute = gameObject()->name;
  const std::string key = languageSetup::lowerCased(txtAttribute);
  textFrmXml = lang->getTxtFromXml(key);
  englishtextFrmXml = lang->getEnglishTxtFromXml(key);
  const int column = lang->selectedLanguageIndex;
  if (auto size = fittedSize(txtFontSize, characters(textFrmXml), characters(englishtextFrmXml), column)) {
    if (auto* t = txtRef.get()) t->fontSize = *size;
    if (auto* m = meshRef.get()) m->fontSize = *size;
  }
  // getNsetText shows (and logs once) a key the table lacks.
  const std::string shown = lang->getNsetText(key);
  if (auto* t = txtRef.get()) {
    const auto& fonts = lang->LanguageFonts;
    // Fonts are indexed from column 1, with the index held inside the list: column 6 of four fonts
    // takes the last.
    if (column == 1 && isButton)
      t->fontStyle = lang->buttonsFont;
    else if (!fonts.empty())
      t->fontStyle = fonts[static_cast<size_t>(std::clamp(column - 1, 0, static_cast<int>(fonts.size()) - 1))];
    t->text = shown;
  }
  if (auto* m = meshRef.get()) m->text = shown;
}
