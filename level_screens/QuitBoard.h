#pragma once
// The quit board of a level: No goes back (to the pause panel when the board came from it), Yes loses the
// level through the in-level popup switcher, so quitting costs a life like any failed level. It pauses
// the game while it shows; the back key answers No.
#include "engine/core/Event.h"
#include "shell/services/Popup.h"

class QuitBoard : public Popup {
 public:
  // One-shot: run once by the next close, then cleared.
  static inline engine::Event<> CloseEvent;

  QuitBoard();
  static QuitBoard* Instance();

  void ShowQuitBoard();
  // Only while on top.
  void No();
  void HideQuitBoard();
  void Yes();
  // The feedback form, over the board.
  void OpenFeedBack();
  static void RemoveEvents() { CloseEvent.clear(); }
  // The back key in a running level asks whether to quit.
  static void AnswerBackKey();

  void awake() override;
  void onDestroy() override;
  static void resetStatics() {
    instance_ = nullptr;
    CloseEvent.clear();
  }

 protected:
  void followUp() override;

 private:
  bool answeredYes_ = false;
  static inline engine::Ref<QuitBoard> instance_;
};
