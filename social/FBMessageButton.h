#pragma once
// The requests button (shows how many requests wait and opens the requests popup) and the ask-for-lives
// button of the friends popup.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

class FBMessageButton : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> CounterTxt;
  engine::Ref<engine::Text> MessagesCountText;

  FBMessageButton();
  void GotMessages();
  void openRequests();
  void start() override;
  void onMouseUpAsButton() override;
};

class AskLives : public engine::Component {
 public:
  static inline engine::Event<> AskLifeEvent;
  // Raises AskLifeEvent when anyone listens.
  void ask();
  void onMouseUpAsButton() override { ask(); }
};
