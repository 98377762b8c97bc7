#pragma once
// The scene button of the social layer: connects or disconnects, shares, asks friends for lives or opens
// the invite list, and labels itself by the login state.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class TextMesh;
class GameObject;
}  // namespace engine

class FBLoginButton : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> LoginText;
  engine::Ref<engine::Text> LoginStatusText;
  engine::Ref<engine::GameObject> EarnCoinsText;
  bool IsAskForLives = false;
  bool IsShare = false;
  bool IsGetCoinsShare = false;
  bool IsBeatShare = false;
  bool InviteFbShare = false;
  bool InviteOnly = false;
  bool ShowFriendsOnLoggedIn = false;
  bool ShouldBeActive = false;

  static inline engine::Ref<FBLoginButton> Obj;
  static inline engine::Event<> LoginEvent;

  FBLoginButton();
  // The label word a state gives, empty when the label stays as it is.
  std::string labelFor(bool loggedIn) const;
  void ApplyState(bool loggedIn);
  void onLoggedIn(bool loggedIn) { ApplyState(loggedIn); }
  void AfterClick();

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onMouseUpAsButton() override;
  static void resetStatics();

 private:
  void setLabel(const std::string& word);
};
