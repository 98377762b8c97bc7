#pragma once
// A one-line text entry: a click gives it the keyboard, typed text is appended (up to the character limit),
// Backspace takes the last character away, Return or a click elsewhere lets the keyboard go. It shows its
// text, or the placeholder while empty, on its text graphic.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  std::string placeholder;
  // Most characters (UTF-8 code points) it takes; 0: no limit.
  size_t characterLimit = 0;

  const std::string& text() const { return text_; }
  void setText(const std::string& value);
  bool isFocused() const { return focused_; }
  void focus(bool on);
  // Some field holds the keyboard: keys typed are text, not commands.
  static bool keyboardTaken() { return static_cast<bool>(focusedField_); }

  void onPointerClick(const PointerEvent&) override;
  void update() override;
  void onDisable() override;

 private:
  void show();
  std::string text_;
  bool focused_ = false;
  bool focusedThisFrame_ = false;
  static inline Ref<InputField> focusedField_;
};

}  // namespace engine
