#pragma once
// A label that shows the text of its key in the player's language and follows every language change.
// The key is txtAttribute, or the object's name when that is empty (or, for isFB_Txt, its current name).
// With a full font size set, a text longer than its English one is made smaller to fit the same room.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

class setLanguageText : public engine::Component {
 public:
  std::string txtAttribute;
  // The label: a UI text or a world text; the object's own when not set.
  engine::Ref<engine::Text> txtRef;
  engine::Ref<engine::TextMesh> meshRef;
  std::string textFrmXml, englishtextFrmXml;
  bool isFB_Txt = false;
  bool isButton = false;
  // The label's full font size; 0 or less leaves the size alone.
  int txtFontSize = 0;

  setLanguageText();
  void setText();

  // The fitted size of a text of selectedLength characters where English needs englishLength, in
  // language column `column`; nullopt when the size stays as it is. Never below 1.
  static std::optional<int> fittedSize(int fullSize, size_t selectedLength, size_t englishLength, int column);
  // Characters (not bytes) of a UTF-8 text.
  static size_t characters(const std::string& utf8);

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void findLabel();
  bool started_ = false;
};
