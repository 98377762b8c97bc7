#pragma once
// Plays the states of an AnimatorController: parameters, transitions, and animation events that call
// methods by name on the animator's object. AnimatorSystem advances every active, enabled animator once a
// frame by Time::deltaTime (or the unscaled delta) times `speed`.
//
// - Disabling the component pauses it where it is; deactivating its object and activating it again starts
//   over from the default state with default parameters (as the engines do), unless keepStateOnDisable.
// - Transitions are instant. Each frame first takes one transition whose conditions hold (any-state ones
//   first, then the current state's, in declaration order); exit-time transitions, event times and the end of
//   a state are then met in playhead order while the frame's time is used up.
// - normalizedTime() counts passes on a looping state (2.25 = a quarter into the third pass) and keeps
//   growing past 1 on a one-shot that stays on its last frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Replaces the controller and starts over from its default state with default parameters.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  float speed = 1;
  bool unscaledTime = false;  // advance by Time::unscaledDeltaTime (menus that run while the game is paused)
  bool keepStateOnDisable = false;

  // Parameters. An unknown name, or one of another type, logs a warning and does nothing (getters give 0/false).
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool hasParameter(const std::string& name) const;

  // Starts a state; when it is already playing it goes on (the engines' default). Unknown: warning.
  void play(const std::string& state);
  // Starts a state at a normalized time, restarting it when it is already playing.
  void play(const std::string& state, float normalizedTime);
  // Back to the default state with default parameters.
  void rebind();

  const std::string& currentStateName() const;
  bool isName(const std::string& state) const { return state_ >= 0 && currentStateName() == state; }
  float normalizedTime() const;
  float currentStateLength() const;
  bool hasState(const std::string& state) const;

  // Moves the playhead by `seconds` (already scaled by speed); called by AnimatorSystem.
  void advance(float seconds);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  int findParameter(const std::string& name, AnimatorParameterType type, const char* op) const;
  void resetParameters();
  void validate() const;
  void enter(int state, float normalizedTime);
  const AnimatorState& state() const;
  float duration() const;
  // `parameter`: the condition's parameter as a place (AnimatorController::links), -1 for none.
  bool conditionHolds(const AnimatorCondition& c, int parameter) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  bool appliesHere(const AnimatorTransition& t) const;
  void take(const AnimatorTransition& t);
  bool takeTransitionNow();
  float exitPoint(const AnimatorTransition& t) const;
  bool nextExitPoint(float after, float upTo, float& point) const;
  bool takeExitTransitionAt(float point);
  bool fireEvents(float upTo, bool inclusive);
  bool endPass(float& left);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParamValue> params_;
  int state_ = -1;
  int passes_ = 0;
  float passTime_ = 0;  // seconds into the current pass
  size_t nextEvent_ = 0;
  bool ended_ = false;  // a one-shot reached its end
  int serial_ = 0;      // bumped on every state change, so a call from an event can end the frame's walk
  bool rebindOnEnable_ = false;
};

}  // namespace engine
