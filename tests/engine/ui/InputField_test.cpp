/*
 * Checks how a text field takes the keyboard and edits what is typed. The fixture builds a field,
 * a separate text that displays its content, and a second box to click on when focus should leave.
 * Typed text and keys go into the input queue and are handled by the frame that follows, so each
 * helper queues and then steps once. Focus comes first in every test, since text that arrives
 * without it is dropped.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace engine {
namespace {

struct InputFieldTest : ::testing::Test {
  harness::Harness h;
  InputField* field = nullptr;
  Text* shown = nullptr;
  GameObject* elsewhere = nullptr;
  InputFieldTest() {
    Screen::reset();
    GameObject* canvas = GameObject::create("canvas");
    canvas->addComponent<Canvas>();
    // Both boxes are 300x60 and 300 units apart, so a click on one can't touch the other.
    auto box = [&](const std::string& name, Vector3 at) {
      GameObject* g = GameObject::create(name);
      g->transform()->setParent(canvas->transform());
      g->transform()->setLocalPosition(at);
      g->addComponent<UIRect>()->sizeDelta = {300, 60};
      g->addComponent<Image>();
      return g;
    };
    GameObject* g = box("field", {0, 0, 0});
    field = g->addComponent<InputField>();
    shown = GameObject::create("text")->addComponent<Text>();
    field->textComponent = shown;
    field->placeholder = "your address";
    elsewhere = box("elsewhere", {0, 300, 0});
    // One frame runs before any test so that the components are set up when input arrives.
    h.frames(1);
  }
  void type(const std::string& text) {
    Input::pushText(text);
    h.frames(1);
  }
  void key(KeyCode k) {
    Input::pushKey(k);
    h.frames(1);
  }
};

// The placeholder appears only in the displayed text; `text()` stays empty. Leaving the field
// keeps what was typed.
TEST_F(InputFieldTest, TypesOnlyWhileItHoldsTheKeyboard) {
  field->setText("");
  EXPECT_EQ(shown->text, "your address");
  type("ignored");
  EXPECT_EQ(field->text(), "");
  harness::clickUI(field->gameObject());
  ASSERT_TRUE(field->isFocused());
  type("ann@");
  type("mail.org");
  EXPECT_EQ(field->text(), "ann@mail.org");
  harness::clickUI(elsewhere);
  EXPECT_FALSE(field->isFocused());
  type("x");
  EXPECT_EQ(field->text(), "ann@mail.org");
  EXPECT_EQ(shown->text, "ann@mail.org");
}

// Both pointer events are queued before a single frame, so press and release are seen together;
// the release must not undo the focus the press gave, and a click elsewhere this short must still
// remove it.
TEST_F(InputFieldTest, AQuickClickThatPressesAndReleasesInOneFrameKeepsTheKeyboard) {
  const Vector2 at = harness::uiToScreen(field->gameObject());
  Input::pushPointerDown(at);
  Input::pushPointerUp(at);
  h.frames(1);
  EXPECT_TRUE(field->isFocused());
  type("a@b.co");
  EXPECT_EQ(field->text(), "a@b.co");
  const Vector2 away = harness::uiToScreen(elsewhere);
  Input::pushPointerDown(away);
  Input::pushPointerUp(away);
  h.frames(1);
  EXPECT_FALSE(field->isFocused());
}

// Newline, tab and delete are dropped from the middle of the text while "!" after them is kept.
// The first backspace takes "!", the second the whole ë. Return gives up the keyboard.
TEST_F(InputFieldTest, BackspaceTakesAWholeCharacterAndControlCharactersNeverEnter) {
  harness::clickUI(field->gameObject());
  type("zoë\n\t\x7f!");
  EXPECT_EQ(field->text(), "zoë!");
  key(KeyCode::Backspace);
  key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "zo") << "the two bytes of ë go together";
  EXPECT_TRUE(InputField::keyboardTaken());
  key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(InputField::keyboardTaken());
}

// Three é take six bytes in UTF-8 yet fit a limit of 3; the fourth character is refused.
TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field->characterLimit = 3;
  harness::clickUI(field->gameObject());
  type("ééé");
  type("e");
  EXPECT_EQ(field->text(), "ééé");
}

}  // namespace
}  // namespace engine
