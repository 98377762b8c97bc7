#pragma once
// The maker's logo splash: the jingle (when music is on), the character's walk with its shadow sliding in,
// then the logo box drops in and the loading screen is asked for a second later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/GameFlags.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class CorvaneLogoAnim : public engine::Component {
 public:
  // The configuration's skip-level switch, kept here for the level screens.
  static inline bool& isSkipLeelbtn = GameFlags::isSkipLeelbtn;
  static constexpr float kShadowX = 0.04245925f;
  static constexpr float kBoxY = -3.96f;

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> CorvaneBox;
  engine::Ref<engine::GameObject> Shadow;
  std::string Logo_sd = "Logo_sd";
  bool ismutemusic = false;

  CorvaneLogoAnim();
  // The walk's last frame: the box drops and the loading screen follows.
  void MoonWalkEnded();
  void showGameConfig();

  void start() override;
};
