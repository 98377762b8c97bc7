#pragma once
// The coin store popup. It opens over the level (never over another popup) and pauses it; closing it
// either brings back the popup that sent the player here (OpenPreviousPopupEvent, once) or resumes play.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Store : public engine::Component {
 public:
  // One-shot: run and cleared when the store closes.
  static inline engine::Event<> OpenPreviousPopupEvent;

  // The store of the scene: registered when it is made, else found.
  static Store* Instance();

  Store();

  // Shows the store unless another popup is open; true when it opened.
  bool OpenStore();
  void CloseStore();
  bool isOpen() const { return open_; }

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  // The back key's request: only while this is the top popup.
  void closeByBack();
  static inline engine::Ref<Store> instance_;
  bool open_ = false;
};
