#pragma once
// The tutorial driver: shows the tutorial's messages one after another. Its step "callnewmessage" is
// called by name after a delay.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextMesh;
}

class ButtonsHandler : public engine::Component {
 public:
  static inline engine::Ref<ButtonsHandler> mee;

  // The tutorial's messages and the text that shows the current one.
  std::vector<std::string> messages;
  engine::Ref<engine::TextMesh> messageText;
  // Index of the message shown last; -1 before the first.
  int messageIndex = -1;

  ButtonsHandler();

  // Shows the next message; nothing once all were shown.
  void callnewmessage();

  void awake() override;
  void onDestroy() override;
};
