#pragma once
// The older main menu, of sprites with click colliders: on entry it moves itself, the clouds, the title,
// the play and share buttons and the character into place, keeps two fans spinning, loops the character's
// idle play, slides in the game-services buttons, runs the menu page's actions and the first-run sign-in,
// and can show a one-time unlimited-lives popup. Play darkens the screen and loads the level map.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class Menu : public engine::Component {
 public:
  static inline engine::Ref<Menu> obj;
  static inline const std::string kMapScene = "LevelSelection";
  static constexpr float kPlaySeconds = 2.2f;
  static constexpr float kRestSeconds = 2;

  int count = 1;
  engine::Ref<engine::GameObject> Tittle, TittleAnimation, Play, FbShare, CharAnimation, Cloud1, Cloud2, fanL, fanR,
      PaperParticle, UnlimitedPopup, updatePopUpInMenu, GplusParent, Ach, LB, Gsignin, Gsignout, Tint;

  Menu();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onDestroy() override;

  void CloudAnim();
  void HideUnlimitedPopup();
  void CheckGoogleSignin();
  void TittleAnim();
  void CharPlayAnim();
  void StopAnim();
  void runActionss();
  void Loading();
  // After a sign-out: checks again each second until the client has let go, then swaps the buttons.
  void waitAndCheckImage();
  void HandleauthenticationSucceededEvent(const std::string& player);
  void HandleauthenticationFailedEvent(const std::string& why);
  engine::Routine showPlayGameButtons(float wait);

  bool mapLoadStarted() const { return mapLoadStarted_; }
  static void resetStatics() { obj = nullptr; }

 private:
  void listen(bool on);
  engine::Routine loadNextFrame();
  bool listening_ = false;
  bool mapLoadStarted_ = false;
};
