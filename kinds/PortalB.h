#pragma once
// A portal exit: takes no falling piece of its own.
#include "kinds/PanelDefinition.h"

class PortalB : public PanelDefinition {
 public:
  bool gotHit(BoardPanel&) override { return false; }
  bool splashDamage(BoardPanel&) override { return false; }
  bool allowsGravity(BoardPanel&) override { return false; }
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
};
