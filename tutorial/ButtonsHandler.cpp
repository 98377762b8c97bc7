#include "tutorial/ButtonsHandler.h"

#include "engine/render/TextMesh.h"

ButtonsHandler::ButtonsHandler() { expose("callnewmessage", &ButtonsHandler::callnewmessage); }

void ButtonsHandler::awake() { mee = this; }

void ButtonsHandler::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void ButtonsHandler::callnewmessage() {
  if (messageIndex + 1 >= static_cast<int>(messages.size())) return;
  ++messageIndex;
  if (engine::TextMesh* text = messageText.get()) text->text = messages[static_cast<size_t>(messageIndex)];
}
