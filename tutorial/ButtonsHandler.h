#pragma once
// The tutorial's OK button and its step script. Each step (NewUserHelp::CurrenthelpNumber) covers the
// board with a dark backdrop, brings a message panel or box in, lifts the pieces of chosen cells in front
// of the backdrop, points an arrow that slides in a loop and frames the cells. A press on an OK button
// pauses the board a moment, shrinks the arrow, the box and the button away, advances the step and shows
// the next one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class ButtonsHandler : public engine::Component {
 public:
  // The button made last: steps are scheduled and shown on it.
  static inline engine::Ref<ButtonsHandler> mee;
  // Depths the script brings objects to (world z; the board stands at 0).
  static constexpr float kLiftZ = -3;
  static constexpr float kFurtherZ = -6;
  static constexpr float kArrowZ = -8.893459f;
  static constexpr float kFrameZ = -2;

  // The parent of message panel 1, scaled to bring panels in (taken when the button starts).
  engine::Ref<engine::GameObject> Moparent;
  // The two lifted entries the current step lifts further as a pair.
  int _index = -1;
  int _index2 = -1;
  // The object the table's world positions are laid out in (the board's tutorial space); world itself when
  // unset.
  static inline engine::Ref<engine::GameObject> layoutSpace;

  ButtonsHandler();
  struct Step;

  // Shows the current step.
  void callnewmessage();
  // Advances the step.
  void okBtnClickEvent();
  // The closing panel of the level-5 sequence.
  void Level3help();
  void CloseAllMessages();
  void stopArrowLoop();
  engine::Routine LoopIT(std::string direction, std::string direction2, float val, float val2);
  void LoopArrow(const std::string& direction, const std::string& direction2, float val, float val2);
  void arrangeFrame(engine::Vector3 Pos, float rot);
  // Back to the size the button had when made (a press shrinks it away).
  void restoreRest();

  // The press, as the player taps and releases the button.
  void onMouseUpAsButton() override;
  void press();
  // A press waits here while its advance is pending: one advance per step.
  bool advancePending() const;
  // The tutorial is on screen: a step's backdrop, message or OK button shows, or a display or advance is due.
  static bool showing();

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  void showStep(int step);
  void prologue();
  void showPanel(int k, int step);
  void showBox(int k, int step);
  void placeArrow(const Step& s);
  void frameLifted(const Step& s);
  void lift(const Step& s);
  void finalStep(int step);
  void closeAll();
  void placeOk(int step);
  // The board pauses for a second on each press; the level's clock then runs if the level has help.
  void makeGamePause();
  engine::Routine pauseForPress();
  engine::Vector3 restScale_{1, 1, 1};
  engine::RoutineHandle arrowLoop_;
};
