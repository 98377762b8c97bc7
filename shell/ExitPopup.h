#pragma once
// The menu's exit question: a panel that slides in over a darkening backdrop with quit and feedback
// buttons. The back key in the menu with no popup open shows it and, pressed again, hides it (the
// configuration object's exit toggle, whose target the menu sets). During a level the same request opens
// the level's quit board instead.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

class ExitPopup : public engine::Component {
 public:
  static ExitPopup* Instance();

  ExitPopup();

  // The exit request: the quit board in a running level, else the panel.
  void showNewExitU5();
  void hideNewExitU5();
  void ShowPopup();
  void Close();
  void Quit();
  void OpenFeedBack();
  void ChangeAlpha(float alpha);

  // A level is being played: the scene is "InGame", no result screen shows and the level is not over.
  static bool levelRunning();
  // The same, with whether a result screen shows told by the caller (each exit screen looks for its own).
  static bool levelBeingPlayed(bool resultShowing);
  // What both exit screens do in a running level: the level's quit board, the game paused; and back.
  static void openQuitBoard();
  static void closeQuitBoard();

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void resetStatics() { instance_ = nullptr; }

 private:
  static inline engine::Ref<ExitPopup> instance_;
  engine::Vector3 defaultPos_;
  engine::Ref<engine::Graphic> localTint_;
};
