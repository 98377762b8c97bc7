/*
 * Collects parameters, states and transitions by name and turns the names into indices for the
 * animators. Changes to the three lists clear linked_, and the next links() or transitionsFrom()
 * runs link() to build both lookup tables afresh. Duplicate parameters and states are refused with
 * a warning, so a name stands for one index.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorController& AnimatorController::addParameter(AnimatorParameter p) {
  auto same = [&](const AnimatorParameter& q) { return q.name == p.name; };
  if (std::any_of(parameters_.begin(), parameters_.end(), same)) {
    log::warning("AnimatorController: parameter \"" + p.name + "\" is declared twice; keeping the first");
    return *this;
  }
  parameters_.push_back(std::move(p));
  // Indices found earlier may now be out of date, for instance a -1 for this very name.
  linked_ = false;
  return *this;
}

AnimatorController& AnimatorController::addInt(const std::string& name, int value) {
  return addParameter({name, AnimatorParameterType::Int, 0, value, false});
}

AnimatorController& AnimatorController::addFloat(const std::string& name, float value) {
  return addParameter({name, AnimatorParameterType::Float, value, 0, false});
}

AnimatorController& AnimatorController::addBool(const std::string& name, bool value) {
  return addParameter({name, AnimatorParameterType::Bool, 0, 0, value});
}

AnimatorController& AnimatorController::addTrigger(const std::string& name) {
  return addParameter({name, AnimatorParameterType::Trigger, 0, 0, false});
}

AnimatorController& AnimatorController::addState(AnimatorState state) {
  if (stateIndex(state.name) >= 0) {
    log::warning("AnimatorController: state \"" + state.name + "\" is declared twice; keeping the first");
    return *this;
  }
  // The playhead walks events in order, so several passed in one frame still fire in time order.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  states_.push_back(std::move(state));
  linked_ = false;
  return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
  // The push may have moved the vector's storage, and from_ points into it; the tables must be
  // rebuilt before use.
  linked_ = false;
  return *this;
}

// The name is not checked, so it may be set before its state is added. The link tables do not
// depend on it.
AnimatorController& AnimatorController::setDefaultState(const std::string& name) {
  defaultState_ = name;
  return *this;
}

const std::string& AnimatorController::defaultState() const {
  static const std::string none;
  if (!defaultState_.empty()) return defaultState_;
  return states_.empty() ? none : states_.front().name;
}

int AnimatorController::stateIndex(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// links_ gets one entry per transition in the same order, because links() finds an entry by the
// transition's position.
void AnimatorController::link() const {
  links_.clear();
  for (const AnimatorTransition& x : transitions_) {
    TransitionLinks l;
    l.from = x.from.empty() ? -1 : stateIndex(x.from);
    l.to = stateIndex(x.to);
    for (const AnimatorCondition& c : x.conditions) l.parameters.push_back(parameterIndex(c.parameter));
    links_.push_back(std::move(l));
  }
  // With states idle and run and transitions run→idle, any→run, slot 0 holds any→run, slot 1 holds
  // any→run then run→idle, and slot 2, for no state, holds both as well.
  from_.assign(states_.size() + 1, {});
  for (size_t s = 0; s <= states_.size(); ++s)
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < transitions_.size(); ++i) {
        const AnimatorTransition& x = transitions_[i];
        // Pass 0 picks the any-state transitions and pass 1 the named ones, which puts any-state
        // first whatever the declaration order.
        if (x.from.empty() != (pass == 0)) continue;
        // A transition from a state that is not there is tried from none (and never applies).
        if (pass == 1 && s < states_.size() && links_[i].from != static_cast<int>(s)) continue;
        from_[s].push_back(&x);
      }
  linked_ = true;
}

}  // namespace engine
