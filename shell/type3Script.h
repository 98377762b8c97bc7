#pragma once
// The animated more-games icon: the icon pulses and two sparks run round it, a circuit every 3 s.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class type3Script : public engine::Component {
 public:
  engine::Ref<engine::GameObject> type3Spark1, type3Spark2, MGIcon;
  float sparkMoveSpeed = 1;
  float posX = 0, posY = 0;

  type3Script();

  void start() override;
  void scaleOut();
  void scaleIn();
  void moveTo1();
  void moveTo2();
  void moveTo3();
  void moveTo4();

 private:
  // posX and posY from the icon's world position.
  void track();
  // One step of the circuit: spark 1 and spark 2 to their values on one axis, then the next step.
  void step(bool xAxis, float one, float two, float time, const char* next);
};
