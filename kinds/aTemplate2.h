#pragma once
// The template panel kind: basic flags, a hit costs two durability points, no effects.
#include "kinds/PanelDefinition.h"

class aTemplate2 : public PanelDefinition {
 public:
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel&) override { return false; }
  bool allowsGravity(BoardPanel&) override { return true; }
  bool isMatchable(BoardPanel&) override { return true; }
  bool isSwitchable(BoardPanel&) override { return true; }
  bool isDestructible(BoardPanel&) override { return true; }
  bool isStealable(BoardPanel&) override { return true; }
  bool isFillable(BoardPanel&) override { return true; }
  bool isSolid(BoardPanel&) override { return false; }
  void playAudioVisuals(BoardPanel&) override {}
  void onGameStart(Board&) override {}
  void onPanelCreate(BoardPanel&) override {}
  void onPanelDestroy(BoardPanel&) override {}
  void onPlayerMove(BoardPanel&) override {}
  void onBoardStabilize(BoardPanel&) override {}
  void onPanelClicked(BoardPanel&) override {}
};
