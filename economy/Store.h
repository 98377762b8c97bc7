#pragma once
// The coin store popup. It opens over the level (never over another modal popup) and pauses it; closing it
// either brings back the popup that sent the player here (OpenPreviousPopupEvent, once) or resumes play.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "shell/Popup.h"

class Store : public Popup {
 public:
  // One-shot: run and cleared when the store closes.
  static inline engine::Event<> OpenPreviousPopupEvent;

  // The store of the scene: registered when it is made, else found.
  static Store* Instance();

  Store();

  // Shows the store unless another popup is open; true when it opened.
  bool OpenStore();
  void HideStore() { Close(); }
  void CloseStore() { Close(); }

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 protected:
  void followUp() override;

 private:
  static inline engine::Ref<Store> instance_;
};
