#pragma once
// Counts the player's minutes in the game for the play-time gifts: one minute each `everyTimeOn` seconds
// while its scene is loaded.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayTimeGiftStarter : public engine::Component {
 public:
  static inline engine::Ref<PlayTimeGiftStarter> mee;
  static inline int everyTimeOn = 60;

  PlayTimeGiftStarter();

  // One minute more towards the current gift and in all.
  void heartBeat();

  void awake() override;
  void onDestroy() override;
};
