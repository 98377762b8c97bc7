#pragma once
// An animator's controller as data: parameters with their defaults, states (name, length, loop, events,
// what follows a one-shot) and the transitions between them. Build it once and share it between animators.
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Int;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// A named method called on the animator's object when the state's playhead passes `time` seconds.
struct AnimationEvent {
  float time = 0;
  std::string method{};
  Value parameter{};
};

struct AnimatorState {
  std::string name{};
  float duration = 1;  // seconds
  bool loop = false;
  // A one-shot that ends without a transition goes here; empty: it stays on its last frame.
  std::string next{};
  std::vector<AnimationEvent> events{};  // kept in time order by the controller
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, IsTrue, IsFalse };

// IsTrue on a trigger means "the trigger is set"; the trigger is consumed when its transition fires.
struct AnimatorCondition {
  std::string parameter{};
  AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
  float threshold = 0;

  static AnimatorCondition greater(std::string p, float v) { return {std::move(p), AnimatorConditionMode::Greater, v}; }
  static AnimatorCondition less(std::string p, float v) { return {std::move(p), AnimatorConditionMode::Less, v}; }
  static AnimatorCondition equals(std::string p, float v) { return {std::move(p), AnimatorConditionMode::Equals, v}; }
  static AnimatorCondition notEqual(std::string p, float v) { return {std::move(p), AnimatorConditionMode::NotEqual, v}; }
  static AnimatorCondition isTrue(std::string p) { return {std::move(p), AnimatorConditionMode::IsTrue, 0}; }
  static AnimatorCondition isFalse(std::string p) { return {std::move(p), AnimatorConditionMode::IsFalse, 0}; }
  static AnimatorCondition trigger(std::string p) { return isTrue(std::move(p)); }
};

struct AnimatorTransition {
  std::string from{};  // empty: from any state
  std::string to{};
  std::vector<AnimatorCondition> conditions{};  // all must hold
  // With an exit time the transition may fire only when the playhead reaches exitTime (normalized): once at
  // min(exitTime, 1) and any time after on a one-shot, at exitTime, exitTime + 1, ... on a looping state.
  bool hasExitTime = false;
  float exitTime = 1;
  // An any-state transition into the state already playing restarts it only when this is set.
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  AnimatorController& addInt(const std::string& name, int value = 0);
  AnimatorController& addFloat(const std::string& name, float value = 0);
  AnimatorController& addBool(const std::string& name, bool value = false);
  AnimatorController& addTrigger(const std::string& name);
  // The first state added is the default unless setDefaultState names another.
  AnimatorController& addState(AnimatorState state);
  AnimatorController& addTransition(AnimatorTransition transition);
  AnimatorController& setDefaultState(const std::string& name);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const std::string& defaultState() const;
  // Index into states(), or -1.
  int stateIndex(const std::string& name) const;

  // A transition's names as places: animators test their transitions every frame, and comparing names
  // there cost more than the rest of the test.
  struct TransitionLinks {
    int from = -1;                // index into states(); -1 from any state or from a state that is not there
    int to = -1;                  // index into states(), or -1
    std::vector<int> parameters;  // each condition's index into parameters(), or -1
  };
  // For a transition of transitions(); made again on first use after the controller changed.
  const TransitionLinks& links(const AnimatorTransition& t) const {
    if (!linked_) [[unlikely]]
      link();
    return links_[static_cast<size_t>(&t - transitions_.data())];
  }
  // The transitions that may leave a state (an index into states()), in the order they are tried: those from
  // any state, then those from this one, each in declaration order. For no state, every transition in that order.
  const std::vector<const AnimatorTransition*>& transitionsFrom(int state) const {
    if (!linked_) [[unlikely]]
      link();
    const auto at = state >= 0 && static_cast<size_t>(state) < states_.size() ? static_cast<size_t>(state) : states_.size();
    return from_[at];
  }

 private:
  AnimatorController& addParameter(AnimatorParameter p);
  int parameterIndex(const std::string& name) const;
  void link() const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  mutable std::vector<TransitionLinks> links_;
  mutable std::vector<std::vector<const AnimatorTransition*>> from_;  // by state; the last for no state
  mutable bool linked_ = false;
};

}  // namespace engine
