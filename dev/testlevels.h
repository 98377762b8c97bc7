#pragma once
// Developer screen, in developer builds only: a tall column of level-button blocks copied from one template
// and numbered from 1 up (block k holds 10k + 1 to 10k + 10), scrolled with the up and down keys or a drag.
// testlevels also writes each button's number on its text; testlevels1 only names the buttons.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class testlevels : public engine::Component {
 public:
  static constexpr float kBlockRise = 300;
  static constexpr float kBlockScroll = 285;
  static constexpr float kKeyScroll = 10;

  engine::Ref<engine::GameObject> obj;
  int totallevels = 0;
  int noofobjectstobecreated = 0;
  std::vector<engine::Ref<engine::GameObject>> clone;
  float speed = 0.05f;

  void start() override;
  void update() override;

  // After block i is made: names it i, and the buttons of every block by its number; false (the pass
  // stopped) at a child of the holder whose name is not a number.
  bool nameBlocks(int i);

 protected:
  // Whether the buttons' texts show their numbers.
  virtual bool writesTexts() const { return true; }

 private:
  void moveAlongZ(float distance);
  std::optional<engine::Vector3> lastPointer_;
};

class testlevels1 : public testlevels {
 protected:
  bool writesTexts() const override { return false; }
};
