#pragma once
// The help for new players: when the level scene starts it chooses the tutorial step that opens the level
// (by the level's showhelp, or on the first levels by their number) and schedules the step script's first
// display. It holds the scene objects the step script works with; it shows nothing itself, except that on
// level 1 it readies the OK button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

class NewUserHelp : public engine::Component {
 public:
  static inline engine::Ref<NewUserHelp> mee;
  // The step being shown or next to show, 0 to 46; kNone once a sequence has ended. It keeps its value from
  // one level to the next until a selection or the step script changes it.
  static constexpr int kNone = 100;
  static inline int CurrenthelpNumber = 0;

  // Scene objects: arrow pictures, OK button pictures, message panels and boxes by step number, the arrow,
  // the OK button, the frame around the lifted cells and the second backdrop.
  std::vector<std::string> arrowsTexture;
  std::vector<std::string> messageTexture;
  std::vector<engine::Ref<engine::GameObject>> messageObject;
  std::vector<engine::Ref<engine::GameObject>> message_Go;
  engine::Ref<engine::GameObject> arrowdirection;
  engine::Ref<engine::GameObject> okbtn;
  engine::Ref<engine::GameObject> frame1;
  engine::Ref<engine::GameObject> bg2;
  // Set by the step script: the current step's box and the objects it lifted.
  engine::Ref<engine::GameObject> messagebox;
  std::vector<engine::Ref<engine::Transform>> highlightobjects;

  // The step a level opens with, or -1 for none; level 1 answers 0, which waits for the player.
  static int stepFor(int showhelp, int levelNumber);

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  void prepareLevelOne();
  // Picks the level's first step and schedules it; false when the level has none.
  bool selectStep();
};
