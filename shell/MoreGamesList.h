#pragma once
// The drag-scrolled list of more-games tiles on the free-lives page, and its tiles. A press that moves
// the pointer blocks the tiles' taps until it is released, so a drag never counts as a tap.
#include <string>

#include "engine/core/Component.h"

class MoreGamesList : public engine::Component {
 public:
  static inline bool CanMoreGamesClick = true;

  bool onpress = false;
  float inity = 0;
  float ydiff = 0;
  float offset = 0.0023f;
  float MinVal = -18;
  float MaxVal = -0.59f;

  // The lowest resting place for a number of entries (the list is longer with more of them).
  static float minValFor(size_t entries, float current);

  void start() override;
  void update() override;
  // One frame of the drag rule.
  void dragStep(bool down, bool held, bool up, float pointerY);
};

class TryitButton : public engine::Component {
 public:
  int no = 0;

  TryitButton();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onMouseUpAsButton() override;
  void hideFreeLivesBG();
  void AfterClick() {}

 private:
  void showPicture(const std::string& sprite);
};
