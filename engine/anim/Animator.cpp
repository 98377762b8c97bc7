/*
 * Walks a playhead through the controller's states and calls events and takes transitions on the
 * way. advance() drives it: it takes at most one transition at the frame's start, then cuts the
 * frame's time into segments that stop at the nearest exit point or at the end of the pass. Within
 * a segment events fire first, then an exit transition is tried, then the pass ends. State changes
 * go through enter(), which bumps serial_ so that a walk interrupted by an event's method can tell
 * and stop. params_ runs parallel to the controller's parameters(), so a single index serves both.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Floor for a state's length: a duration of 0 would divide by zero in normalizedTime() and give
// the walk nothing to consume.
constexpr float kMinDuration = 1e-4f;
// Tolerance for seconds, normalized times and parameter values alike.
constexpr float kEpsilon = 1e-5f;
// Bounds the walk of one frame when a tiny looping state meets a huge step.
constexpr int kMaxSegments = 10000;

const char* typeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  validate();
  rebind();
}

// Warns and changes nothing: a transition to an unknown state is later passed over because its
// target index is -1, and one with an unknown parameter never meets its conditions. An empty
// `from` is legal and means any state.
void Animator::validate() const {
  if (!controller_) return;
  auto stateKnown = [&](const std::string& s) { return controller_->stateIndex(s) >= 0; };
  auto paramKnown = [&](const std::string& p) {
    auto& ps = controller_->parameters();
    return std::any_of(ps.begin(), ps.end(), [&](const AnimatorParameter& q) { return q.name == p; });
  };
  for (auto& t : controller_->transitions()) {
    if (!t.from.empty() && !stateKnown(t.from)) log::warning("Animator: transition from unknown state \"" + t.from + "\"");
    if (!stateKnown(t.to)) log::warning("Animator: transition to unknown state \"" + t.to + "\"");
    for (auto& c : t.conditions)
      if (!paramKnown(c.parameter)) log::warning("Animator: transition condition on unknown parameter \"" + c.parameter + "\"");
  }
  for (auto& s : controller_->states())
    if (!s.next.empty() && !stateKnown(s.next)) log::warning("Animator: state \"" + s.name + "\" goes to unknown state \"" + s.next + "\"");
}

// When the default name matches no state, state_ stays -1 and advance() does nothing until play()
// starts one.
void Animator::rebind() {
  resetParameters();
  state_ = -1;
  if (controller_) {
    int d = controller_->stateIndex(controller_->defaultState());
    if (d >= 0) enter(d, 0);
  }
}

void Animator::resetParameters() {
  params_.clear();
  if (!controller_) return;
  // Same order as parameters(), which lets findParameter's index address params_ directly.
  for (auto& p : controller_->parameters()) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// ---- lifecycle ----

void Animator::awake() { Engine::current().system<AnimatorSystem>().add(this); }

// The restart waits for this call, so the state and parameters stay readable while the object is
// inactive. On a first enable the flag is still false and nothing is reset.
void Animator::onEnable() {
  if (!rebindOnEnable_) return;
  rebindOnEnable_ = false;
  rebind();
}

void Animator::onDisable() {
  // Only a deactivated object starts over; a disabled component just pauses.
  if (!keepStateOnDisable && gameObject() && !gameObject()->activeInHierarchy()) rebindOnEnable_ = true;
}

// ---- parameters ----

int Animator::findParameter(const std::string& name, AnimatorParameterType type, const char* op) const {
  if (controller_) {
    auto& ps = controller_->parameters();
    for (size_t i = 0; i < ps.size(); ++i) {
      if (ps[i].name != name) continue;
      // Names are unique in the controller, so a match of the wrong type ends the search; values
      // are not converted between types.
      if (ps[i].type == type) return static_cast<int>(i);
      log::warning(std::string("Animator.") + op + ": parameter \"" + name + "\" is a " + typeName(ps[i].type) +
                   " parameter");
      return -1;
    }
  }
  log::warning(std::string("Animator.") + op + ": no parameter \"" + name + "\" on " +
               (gameObject() ? gameObject()->name : std::string("an animator")));
  return -1;
}

bool Animator::hasParameter(const std::string& name) const {
  if (!controller_) return false;
  auto& ps = controller_->parameters();
  return std::any_of(ps.begin(), ps.end(), [&](const AnimatorParameter& p) { return p.name == name; });
}

void Animator::setInteger(const std::string& name, int value) {
  if (int i = findParameter(name, AnimatorParameterType::Int, "setInteger"); i >= 0) params_[i].i = value;
}
int Animator::getInteger(const std::string& name) const {
  int i = findParameter(name, AnimatorParameterType::Int, "getInteger");
  return i >= 0 ? params_[i].i : 0;
}
void Animator::setFloat(const std::string& name, float value) {
  if (int i = findParameter(name, AnimatorParameterType::Float, "setFloat"); i >= 0) params_[i].f = value;
}
float Animator::getFloat(const std::string& name) const {
  int i = findParameter(name, AnimatorParameterType::Float, "getFloat");
  return i >= 0 ? params_[i].f : 0;
}
void Animator::setBool(const std::string& name, bool value) {
  if (int i = findParameter(name, AnimatorParameterType::Bool, "setBool"); i >= 0) params_[i].b = value;
}
bool Animator::getBool(const std::string& name) const {
  int i = findParameter(name, AnimatorParameterType::Bool, "getBool");
  return i >= 0 && params_[i].b;
}
// A trigger shares the bool slot, so IsTrue reads it. It stays set across frames until a
// transition that tests it is taken, resetTrigger() is called or the parameters are reset.
void Animator::setTrigger(const std::string& name) {
  if (int i = findParameter(name, AnimatorParameterType::Trigger, "setTrigger"); i >= 0) params_[i].b = true;
}
void Animator::resetTrigger(const std::string& name) {
  if (int i = findParameter(name, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0) params_[i].b = false;
}

// ---- states ----

const AnimatorState& Animator::state() const { return controller_->states()[state_]; }

float Animator::duration() const { return std::max(state().duration, kMinDuration); }

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return state_ >= 0 ? state().name : none;
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  // With duration 2, two finished passes and 0.5 s into the third: 2 + 0.5 / 2 = 2.25.
  return static_cast<float>(passes_) + passTime_ / duration();
}

float Animator::currentStateLength() const { return state_ >= 0 ? state().duration : 0; }

bool Animator::hasState(const std::string& s) const { return controller_ && controller_->stateIndex(s) >= 0; }

void Animator::play(const std::string& s) {
  // A one-shot resting on its last frame still counts as playing, so this overload leaves it
  // there; play(s, 0) restarts it.
  if (isName(s)) return;
  play(s, 0);
}

void Animator::play(const std::string& s, float normalizedTime) {
  int i = controller_ ? controller_->stateIndex(s) : -1;
  if (i < 0) {
    log::warning("Animator.play: no state \"" + s + "\" on " + (gameObject() ? gameObject()->name : std::string("an animator")));
    return;
  }
  enter(i, normalizedTime);
}

// On a 2 s loop, 2.25 gives passes_ 2 and passTime_ 0.5. On a one-shot 1.7 is cut to 1, and as
// ended_ is false the next advance() still fires the end's events and follows `next`. Negative
// times start at 0.
void Animator::enter(int index, float normalizedTime) {
  state_ = index;
  ++serial_;
  ended_ = false;
  float nt = std::max(0.0f, normalizedTime);
  if (state().loop) {
    passes_ = static_cast<int>(std::floor(nt));
    passTime_ = (nt - static_cast<float>(passes_)) * duration();
  } else {
    passes_ = 0;
    passTime_ = std::min(nt, 1.0f) * duration();
  }
  // Events before the starting point belong to a pass we did not play.
  auto& ev = state().events;
  // An event right at the starting point, within kEpsilon, is kept and will fire.
  nextEvent_ = 0;
  while (nextEvent_ < ev.size() && ev[nextEvent_].time < passTime_ - kEpsilon) ++nextEvent_;
}

// ---- transitions ----

bool Animator::conditionHolds(const AnimatorCondition& c, int parameter) const {
  // A condition on an undeclared parameter fails in every mode, IsFalse and NotEqual included.
  if (parameter < 0) return false;
  const auto i = static_cast<size_t>(parameter);
  const ParamValue& v = params_[i];
  // Ints are compared as floats, so one threshold field serves both types.
  float x = controller_->parameters()[i].type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
  bool flag = v.b;
  switch (c.mode) {
    case AnimatorConditionMode::Greater: return x > c.threshold;
    case AnimatorConditionMode::Less: return x < c.threshold;
    case AnimatorConditionMode::Equals: return std::fabs(x - c.threshold) < kEpsilon;
    case AnimatorConditionMode::NotEqual: return std::fabs(x - c.threshold) >= kEpsilon;
    case AnimatorConditionMode::IsTrue: return flag;
    case AnimatorConditionMode::IsFalse: return !flag;
  }
  return false;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // Parameter places lie in the order of t.conditions, hence the shared k. Without conditions the
  // loop is empty and the transition may fire.
  const auto& at = controller_->links(t).parameters;
  for (size_t k = 0; k < t.conditions.size(); ++k)
    if (!conditionHolds(t.conditions[k], at[k])) return false;
  return true;
}

bool Animator::appliesHere(const AnimatorTransition& t) const {
  // State names are unique, so comparing places is comparing names; with no state playing the name is empty.
  if (state_ < 0) {
    if (!t.from.empty()) return t.from == currentStateName();
    return t.canTransitionToSelf || t.to != currentStateName();
  }
  const auto& l = controller_->links(t);
  if (!t.from.empty()) return l.from == state_;
  return t.canTransitionToSelf || l.to != state_;
}

// Clears the triggers its conditions name and leaves other triggers set, so one setTrigger() does
// not drive two transitions in a row.
void Animator::take(const AnimatorTransition& t) {
  const auto& l = controller_->links(t);
  auto& ps = controller_->parameters();
  for (int i : l.parameters)
    if (i >= 0 && ps[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger) params_[static_cast<size_t>(i)].b = false;
  int to = l.to;
  if (to >= 0) enter(to, 0);
}

// Any-state transitions first, then the current state's, each in declaration order (those from other states
// never apply, and are not tried).
template <class Fn>
static const AnimatorTransition* firstTransition(const AnimatorController& c, int state, Fn&& eligible) {
  for (const AnimatorTransition* t : c.transitionsFrom(state))
    if (eligible(*t)) return t;
  return nullptr;
}

// Needs a playing state. A one-shot's exit-time transition can also fire here after its point has
// gone by: with exitTime 0.5 and a condition that turns true at 0.8, it is taken at the start of
// the next advance().
bool Animator::takeTransitionNow() {
  const float nt = normalizedTime();
  const bool oneShot = !state().loop;
  const AnimatorTransition* t = firstTransition(*controller_, state_, [&](const AnimatorTransition& x) {
    // Exit points of a looping state are met only while the playhead passes them. (The tests are all
    // plain reads; the cheap ones go first, the look-up of the target state by name last.)
    if (x.hasExitTime && !(oneShot && nt + kEpsilon >= std::clamp(x.exitTime, 0.0f, 1.0f))) return false;
    return appliesHere(x) && conditionsHold(x) && controller_->links(x).to >= 0;
  });
  if (t) take(*t);
  return t != nullptr;
}

// Where in the current pass (seconds) the transition's exit time falls, or -1 when not in this pass.
float Animator::exitPoint(const AnimatorTransition& t) const {
  // For a looping state, exitTime 1.25 splits into whole 1 and f 0.25: no point in the first pass,
  // then a quarter into each later one. exitTime 1 becomes whole 0 and f 1, the end of every pass,
  // and so does 0.
  const float d = duration();
  if (!state().loop) return std::clamp(t.exitTime, 0.0f, 1.0f) * d;
  float e = std::max(0.0f, t.exitTime);
  float whole = std::floor(e);
  float f = e - whole;
  if (f <= 0) {  // a whole number: the end of a pass
    f = 1;
    whole = std::max(0.0f, whole - 1);
  }
  return static_cast<float>(passes_) >= whole ? f * d : -1;
}

// Finds the nearest exit point past `after`. Conditions are left out on purpose, since events
// fired on the way to the point may still change parameters; takeExitTransitionAt() tests them on
// arrival.
bool Animator::nextExitPoint(float after, float upTo, float& point) const {
  bool found = false;
  for (const AnimatorTransition* x : controller_->transitionsFrom(state_)) {
    const AnimatorTransition& t = *x;
    if (!t.hasExitTime || !appliesHere(t)) continue;
    float p = exitPoint(t);
    // The small margin over `after` keeps a point just visited from being found again, which would
    // stall the walk. The -1 of exitPoint() fails this test too.
    if (p > after + kEpsilon * 0.1f && p <= upTo + kEpsilon && (!found || p < point)) {
      point = p;
      found = true;
    }
  }
  return found;
}

bool Animator::takeExitTransitionAt(float point) {
  const AnimatorTransition* t = firstTransition(*controller_, state_, [&](const AnimatorTransition& x) {
    if (!x.hasExitTime || !appliesHere(x) || controller_->links(x).to < 0) return false;
    // Several transitions may share the point; the first in trying order whose conditions hold
    // wins.
    return std::fabs(exitPoint(x) - point) <= kEpsilon && conditionsHold(x);
  });
  if (t) take(*t);
  return t != nullptr;
}

// ---- the frame's walk ----

// Calls the events up to the playhead. False when a called method changed the state or stopped the animator.
bool Animator::fireEvents(float upTo, bool inclusive) {
  // enter() bumps serial_ even when it restarts the same state, so a replay is noticed as well.
  const int serial = serial_;
  auto& ev = state().events;
  while (nextEvent_ < ev.size()) {
    const AnimationEvent& e = ev[nextEvent_];
    if (inclusive ? e.time > upTo + kEpsilon : e.time >= upTo) break;
    // Moved on before the call: the method may enter a state and set nextEvent_ anew, and a later
    // increment would skip that state's first event.
    ++nextEvent_;
    if (gameObject()) gameObject()->sendMessage(e.method, e.parameter);
    if (serial != serial_ || !isActiveAndEnabled()) return false;
  }
  return true;
}

// The playhead reached the end of the pass. False when the frame's walk is over.
bool Animator::endPass(float& left) {
  // Infinity lets events timed beyond the duration fire too: one at 1.2 s in a 1 s state is called
  // at the end of the pass.
  if (!fireEvents(std::numeric_limits<float>::infinity(), true)) return false;
  if (state().loop) {
    ++passes_;
    passTime_ = 0;
    nextEvent_ = 0;
    return left > 0;
  }
  ended_ = true;
  int next = state().next.empty() ? -1 : controller_->stateIndex(state().next);
  if (next >= 0) {
    // ended_ was set just above; enter() clears it for the follow-up state, which then uses the
    // time left.
    enter(next, 0);
    return true;
  }
  passTime_ += left;  // on its last frame
  return false;
}

void Animator::advance(float seconds) {
  // The negated test also turns away NaN.
  if (!controller_ || state_ < 0 || !(seconds > 0)) return;
  // The walk holds references to this controller's events, so it must outlive a replacement.
  auto keep = controller_;  // an event may replace the controller while we walk it
  takeTransitionNow();
  float left = seconds;
  // At the minimum duration the cap covers 10000 × 0.0001 = 1 s of passes; time beyond it is
  // dropped.
  for (int guard = 0; guard < kMaxSegments; ++guard) {
    const float d = duration();
    if (ended_) {
      // Time keeps adding up on the last frame, so normalizedTime() grows past 1 and late
      // exit-time transitions can still be met.
      passTime_ += left;
      return;
    }
    // With 0.9 s played of a 1 s loop and a step of 0.3, the first segment ends at 1 and leaves
    // 0.2, which the next pass consumes.
    const float limit = std::min(passTime_ + left, d);
    float p = 0;
    if (nextExitPoint(passTime_, limit, p)) {
      p = std::min(p, d);
      left = std::max(0.0f, left - (p - passTime_));
      passTime_ = p;
      // Events up to and at the exit point belong to the state being left, so they fire before the
      // transition is tried.
      if (!fireEvents(p, true)) return;
      if (takeExitTransitionAt(p)) continue;
      // Not taken and still inside the pass: walk on from here to the next point.
      if (p < d) continue;
    } else {
      left = std::max(0.0f, left - (limit - passTime_));
      passTime_ = limit;
      // In mid-pass an event exactly at the limit waits for the next frame; at the end of the pass
      // it fires now.
      if (!fireEvents(limit, limit >= d)) return;
      if (limit < d) return;
    }
    if (!endPass(left)) return;
  }
}

}  // namespace engine
