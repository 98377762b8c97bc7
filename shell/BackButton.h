#pragma once
// The app-wide popup stack and the back key. Every popup pushes itself when it opens and pops itself when
// it closes; the back key (Escape) asks the top popup to close through CloseCurrentPopupEvent. A popup
// pushed a moment ago is safe from the same key press for half a second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class BackButton : public engine::Component {
 public:
  static constexpr double kIgnoreSeconds = 0.5;

  // Raised by the back key; each handler closes its popup only when that popup is the top (IsTop).
  static inline engine::Event<> CloseCurrentPopupEvent;

  // The persistent back-key watcher, made on first use.
  static BackButton* Instance();

  // Pushes the popup and makes it the current one.
  void Add(engine::GameObject* currentObj);
  // Pops the current popup.
  void Remove();
  // Takes that popup off the stack wherever it is (a popup closing from under another).
  void Remove(const engine::GameObject* popup);
  // The top of the stack; popups destroyed meanwhile are skipped.
  static engine::GameObject* CurrentPopup();
  // The popup is the one to close: the top of the stack, or, while the back key is being handled, the
  // popup that was the top when it was pressed (so a popup uncovered by the key stays open).
  static bool IsTop(const engine::GameObject* popup);
  static size_t depth();
  // The back key as the phone's would: closes the top popup unless it opened less than 0.5 s ago.
  void onBackKey();

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  static void dropDead();

  static inline engine::Ref<BackButton> instance_;
  static inline std::vector<engine::Ref<engine::GameObject>> popups_;
  static inline engine::Ref<engine::GameObject> closing_;
  static inline bool handlingKey_ = false;
  static inline double ignoreUntil_ = -1;
};
