#pragma once
// The floating score label each cell keeps: hidden until shown with a score, then shown for 0.4 s.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class TextMesh;
}

class HUDPopUp : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> myLabel;
  // Local scale while shown (the scale it was made with) and while hidden.
  engine::Vector3 showSize{1, 1, 1};
  engine::Vector3 hideSize{0, 0, 0};

  // Shows "+" and the score.
  void display(int score);

  void awake() override;

 private:
  engine::Routine showMe();
  engine::RoutineHandle showing_;
};
