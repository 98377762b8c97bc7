/*
 * Edits a string from the frame's keyboard input while the field is focused, and shows it on the
 * text component. A static reference shared by all fields names the one holding the keyboard.
 * focus() keeps it in step with focused_, and a field losing focus clears it just when it still
 * names that field.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += continuation(c) ? 0 : 1;
  return n;
}
// Removes a whole UTF-8 character: for the bytes C3 A9 it pops A9 in the loop, then the lead byte
// C3.
void dropLast(std::string& s) {
  while (!s.empty() && continuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}
}  // namespace

void InputField::setText(const std::string& value) {
  text_ = value;
  show();
}

void InputField::focus(bool on) {
  focused_ = on && isInteractable();
  if (focused_)
    focusedField_ = this;
  else if (focusedField_.get() == this)
    focusedField_ = nullptr;
  show();
}

void InputField::onPointerClick(const PointerEvent&) {
  focus(true);
  // A press and release in one frame must not read as a press elsewhere.
  focusedThisFrame_ = true;
}

void InputField::onDisable() {
  Selectable::onDisable();
  focus(false);
}

void InputField::update() {
  if (!focused_) return;
  // Cleared on reading, so the exemption lasts for one update.
  const bool justFocused = std::exchange(focusedThisFrame_, false);
  if (Input::getMouseButtonDown(0) && !isPressed() && !justFocused) {
    focus(false);
    return;
  }
  bool changed = false;
  for (char c : Input::inputString()) {
    // Control characters never enter a one-line field.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
    // The limit is tested at lead bytes, so a character already begun still gets its remaining
    // bytes.
    if (characterLimit && !continuation(c) && codePoints(text_) >= characterLimit) break;
    text_ += c;
    changed = true;
  }
  if (Input::getKeyDown(KeyCode::Backspace) && !text_.empty()) {
    dropLast(text_);
    changed = true;
  }
  if (Input::getKeyDown(KeyCode::Return)) {
    // focus() also calls show(), so text typed this frame appears despite the early return.
    focus(false);
    return;
  }
  if (changed) show();
}

void InputField::show() {
  if (Text* t = textComponent.get()) t->text = text_.empty() && !focused_ ? placeholder : text_ + (focused_ ? "|" : "");
}

}  // namespace engine
