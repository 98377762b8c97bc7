#pragma once
// The older exit question: a persistent group of sprite objects drawn by a camera of its own, with the
// friend-invite and ask-lives parts beside it. The exit toggle shows and hides it by message; during a
// level the show request opens the level's quit board instead. Its buttons are named objects that the
// click dispatcher of the older screens handles.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class ExitPage : public engine::Component {
 public:
  static inline engine::Ref<ExitPage> Obj;
  static constexpr float kFriendListAwayY = 30;

  engine::Ref<engine::Camera> Exitcam;
  engine::Ref<engine::Camera> PopupCamera, ScrollCamera;
  engine::Ref<engine::GameObject> FriendListPopup, newExitBG, ExitImg;
  engine::Ref<engine::GameObject> Close, BG, AllFriends, AppFriends, Send, SelectAll, Tint, InviteBtn;

  ExitPage();
  void awake() override;
  void onDestroy() override;

  void showNewExitU5();
  void hideNewExitU5();
  void ShowInviteOnly();
  void HideInviteOnly();
  void ShowBGAskLives();
  void hideAllChildrens();

  // A level is being played and no result page of the older screens shows.
  static bool levelRunning();
  static void resetStatics() { Obj = nullptr; }
};
