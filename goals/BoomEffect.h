#pragma once
// The celebration of a won level: the music fades out, the board in play darkens behind its tint, a
// banner flies in with its glow and particles, hovers, and flies out to the side. The end of the level
// starts Show once per won level, as a routine of the goal checker.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class BoomEffect : public engine::Component {
 public:
  // The banner's local target while it hovers, and where it leaves to.
  static constexpr float kHoverX = 0, kHoverY = -300;
  static constexpr float kExitX = 350, kExitY = -100;

  // Scene references without behaviour.
  engine::Ref<engine::Image> CrushBG;
  engine::Ref<engine::Image> GlowImg;
  // The glow behind the banner.
  engine::Ref<engine::GameObject> crushGlowImg;
  std::vector<engine::Ref<engine::GameObject>> Title;
  engine::Ref<engine::GameObject> Bubbles;
  // Particles shown while the banner hovers.
  std::vector<engine::Ref<engine::GameObject>> LevelCompleteParticles;
  // The banner; moved in its parent's local coordinates.
  engine::Ref<engine::GameObject> crushEffect;
  engine::Ref<engine::GameObject> crushParticleEffect;
  // The particles' camera, shown when the banner arrives.
  engine::Ref<engine::GameObject> particleCam;
  engine::Ref<engine::GameObject> balloonCam;

  BoomEffect();

  // The registered banner, else the first one in the scene (kept); null without one.
  static BoomEffect* Instance();
  // The celebration, after waitTime (the music fades at once). Run it as a routine of its caller.
  engine::Routine Show(float waitTime);
  // Hides the banner's object (nothing in the game calls it).
  void Deactive();
  // The tint the celebration darkens: the board in play's, else the HUD owner's.
  static engine::GameObject* tint();

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void arrive();
  void leave();
  static inline engine::Ref<BoomEffect> _instance;
};
