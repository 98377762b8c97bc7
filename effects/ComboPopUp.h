#pragma once
// The praise that drops in on a long cascade: a random picture or text with a sound, gone after 1.5 s.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class ComboPopUp : public engine::Component {
 public:
  static inline engine::Ref<ComboPopUp> obj;
  // Set by the colour bomb's combination test; the next praise clears it.
  static inline bool IsColorBombUsed = false;

  // Praise pictures (sprite names) and texts; comboObj shows one through its sprite renderer or text mesh.
  std::vector<std::string> ComboSprites;
  std::vector<std::string> AppreciateText;
  bool UseText = false;
  engine::Ref<engine::GameObject> comboObj;
  engine::Ref<engine::GameObject> parctleObj;
  int skinIndex = 0;
  bool isShowingAlready = false;
  engine::Vector3 defaultPosition;

  ComboPopUp();

  // Shows one praise unless one shows or the level is over; num is not used.
  engine::Routine displayCombo(int num);
  // Hides the praise at once.
  void forceHide();

  void start() override;
  void onDestroy() override;
};

// A one-time sway of a part of the combo character, 1 s after it starts.
class ComboCharAnim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Ch_Joint;

  ComboCharAnim();
  void AngleOne();
  void AngleTwo();
  void start() override;
};

// Doubles the size of its object on x and y with a bounce when it starts.
class NoMoreMoves : public engine::Component {
 public:
  void start() override;
};
