/*
 * Carries one tween from its delay through its run to its end. step() adds the frame's time,
 * begins the tween once the delay has passed, then turns the time into a fraction, writes the
 * value and tells the callbacks. What it drives is held as bindings, made once; a plain
 * start-to-end transform tween also keeps a direct pointer so its steps bypass them. Callbacks may
 * stop the tween that runs them, so the state is set before or looked at again after those calls.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenAccessors.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// Slack on time comparisons, as the engine's own timers use, so 50 steps of 0.02 s end a 1 s tween.
constexpr double kTimeEpsilon = 1e-5;
// No leg number gets this high, since progress() converts through int64_t, so the end test stays
// false.
constexpr uint64_t kForever = UINT64_MAX;
// What a tween bound to no object reads as its object's life: never alive.
const detail::Life kNoObject{};
// Bit i stands for component i of a TweenValue: x, y, z in bits 0 to 2, alpha in bit 3.
constexpr unsigned char kXYZ = 0b0111, kAlpha = 0b1000, kAll = 0b1111;

enum class Shape { Lerp, Punch, Shake, Path };

Shape shapeOf(TweenKind kind) {
  switch (kind) {
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::PunchRotation: return Shape::Punch;
    case TweenKind::ShakePosition:
    case TweenKind::ShakeScale:
    case TweenKind::ShakeRotation: return Shape::Shake;
    case TweenKind::Path: return Shape::Path;
    default: return Shape::Lerp;
  }
}

// Fade is tested first: with a float value type the next test would pick component 0 instead of
// alpha.
unsigned char defaultMask(TweenKind kind, TweenValue::Type type) {
  if (kind == TweenKind::Fade) return kAlpha;
  if (kind == TweenKind::Volume || type == TweenValue::Type::Float) return 0b0001;
  return type == TweenValue::Type::Color ? kAll : kXYZ;
}

// The axes a punch or shake actually moves, so it leaves the others to other tweens.
unsigned char nonZeroAxes(const TweenValue& v) {
  unsigned char m = 0;
  for (int i = 0; i < 3; ++i)
    if (v.v[i] != 0) m |= static_cast<unsigned char>(1 << i);
  return m;
}

// Three swings, each smaller, landing back on the start at 1.
float punchShape(float t) {
  // The sine makes three full periods under a squared falloff: about 0.84 at t = 1/12, and about
  // 0.34 at the next upward peak, t = 5/12.
  if (t <= 0 || t >= 1) return 0;
  return std::sin(t * 6 * mathf::PI) * (1 - t) * (1 - t);
}

// Each axis is drawn separately, so this is a point in a cube and not a vector of length one.
// Scaled by to_, each axis stays within its own strength.
TweenValue randomUnit() {
  return TweenValue::of(Vector3{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)});
}

// Punches and shakes keep their oscillation whatever the ease says.
bool usesEase(TweenKind kind) { return shapeOf(kind) == Shape::Lerp || shapeOf(kind) == Shape::Path; }

}  // namespace

// Only a value tween made without an object is unbound and lives on its own. Any other kind given
// no object gets kNoObject, so its first step ends it without a callback. bound_ must stay
// declared ahead of objectLife_, whose initialiser reads it.
Tween::Tween(TweenEngine& engine, int64_t id, TweenKind kind, GameObject* object, TweenValue to, float duration,
             TweenValue::Type valueType)
    : bound_(object != nullptr || kind != TweenKind::Value),
      mask_(defaultMask(kind, valueType)),
      duration_(std::max(0.0f, duration)),
      objectLife_(!bound_ ? nullptr : object ? object->life().get() : &kNoObject),
      object_(object),
      engine_(engine),
      id_(id),
      kind_(kind),
      madeFor_(object),
      valueType_(valueType),
      to_(to) {
  // A punch of (0, 5, 0) gets the mask 0b0010 and can run beside a punch on x.
  if (shapeOf(kind) == Shape::Punch || shapeOf(kind) == Shape::Shake) mask_ = nonZeroAxes(to);
  lerps_ = shapeOf(kind) == Shape::Lerp;
}

// ---- set-up ----

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  // Null for a value outside the enumeration; eased() then falls back to evaluateEase().
  curve_ = easeCurve(ease);
  return *this;
}

Tween& Tween::setEase(std::string_view easeName) {
  if (auto e = easeFromName(easeName))
    setEase(*e);
  else
    log::warning("tween: unknown ease \"" + std::string(easeName) + "\"");
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::setLoop(LoopType type, int count) {
  loop_ = type;
  const uint64_t legsPerCycle = loop_ == LoopType::PingPong ? 2 : 1;
  // Without a loop type the count is ignored and one leg runs. A count of 0 still gives one cycle;
  // a ping-pong count of 3 gives 6 legs.
  legs_ = loop_ == LoopType::None ? 1
          : count < 0              ? kForever
                                   : static_cast<uint64_t>(std::max(1, count)) * legsPerCycle;
  return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
  ignoreTimeScale_ = ignore;
  return *this;
}

Tween& Tween::setOverwrite(bool overwrite) {
  overwrite_ = overwrite;
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::setAxes(bool x, bool y, bool z) {
  const unsigned char axes = static_cast<unsigned char>((x ? 1 : 0) | (y ? 2 : 0) | (z ? 4 : 0));
  // The mask is only ever narrowed here: an axis dropped by one call is not brought back by a
  // later one.
  if (valueType_ == TweenValue::Type::Vector3) mask_ &= axes;
  return *this;
}

Tween& Tween::setIncludeChildren(bool include) {
  includeChildren_ = include;
  return *this;
}

// Works only before the tween begins, and once for a bound property. It reads the mask and the
// relative flag and fixes the bindings on the spot, so setAxes(), setRelative() and
// setIncludeChildren() have to come earlier in the chain.
Tween& Tween::from() {
  if (state_ != State::Delayed || endsFixed_) return *this;
  if (kind_ == TweenKind::Value) {
    std::swap(from_, to_);
    return *this;
  }
  if (shapeOf(kind_) != Shape::Lerp) {
    log::warning("tween: from() applies to moves, scales, rotations, fades, colours and volumes only");
    return *this;
  }
  resolveBindings();
  for (Binding& b : bindings_) {
    if (!b.alive()) continue;
    // The present value becomes the end, and begin() later reads the jumped value as the start. At
    // x = 5 with a given 2, x is set to 2 and runs to 5; if relative, it is set to 7 and runs to
    // 5.
    b.end = read(b);
    TweenValue jump = b.end;
    const TweenValue given = relative_ ? b.end + to_ : to_;
    for (int i = 0; i < 4; ++i)
      if (mask_ & (1 << i)) jump.v[i] = given.v[i];
    write(b, jump);
  }
  // Keeps begin() from overwriting the ends stored above with to_.
  endsFixed_ = true;
  return *this;
}

// ---- callbacks ----

void Tween::call(const Callback& fn) {
  // A copy, so a callback that sets this tween's callbacks again does not pull itself from under its feet.
  if (Callback copy = fn) copy();
}

Tween::Callback Tween::messageTo(GameObject* target, std::string method, Value param, const char* what) {
  if (!target) {
    log::warning(std::string("tween: ") + what + " \"" + method + "\" has no target object");
    // An empty callback, so the setter that takes it also clears the one set before.
    return nullptr;
  }
  // Holds a Ref and looks it up at call time, so the message is dropped if the object has gone by
  // then.
  return [to = Ref<GameObject>(target), method = std::move(method), param = std::move(param)] {
    if (GameObject* g = to.get()) g->sendMessage(method, param);
  };
}

Tween& Tween::setOnStart(Callback fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::setOnStart(GameObject* target, std::string method, Value param) {
  return setOnStart(messageTo(target, std::move(method), std::move(param), "start method"));
}
Tween& Tween::setOnStart(std::string method, Value param) {
  return setOnStart(object_.get(), std::move(method), std::move(param));
}

Tween& Tween::setOnComplete(Callback fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::setOnComplete(GameObject* target, std::string method, Value param) {
  return setOnComplete(messageTo(target, std::move(method), std::move(param), "complete method"));
}
Tween& Tween::setOnComplete(std::string method, Value param) {
  return setOnComplete(object_.get(), std::move(method), std::move(param));
}

bool Tween::checkType(TweenValue::Type wanted) {
  // On a mismatch the callers leave the update callback set earlier in place.
  if (wanted == valueType_) return true;
  log::warning("tween: the update callback's type does not match the tween's value; it is not set");
  return false;
}

Tween& Tween::setOnUpdate(Callback fn) {
  // An empty fn has to give an empty onUpdate_. Wrapped in the lambda it would look set, and
  // calling it would throw.
  onUpdate_ = fn ? [fn = std::move(fn)](const TweenValue&) { fn(); } : std::function<void(const TweenValue&)>{};
  return *this;
}
Tween& Tween::setOnUpdate(std::function<void(float)> fn) {
  if (checkType(TweenValue::Type::Float))
    onUpdate_ = [fn = std::move(fn), i = floatIndex()](const TweenValue& v) { fn(v.v[i]); };
  return *this;
}
Tween& Tween::setOnUpdate(std::function<void(Vector3)> fn) {
  if (checkType(TweenValue::Type::Vector3))
    onUpdate_ = [fn = std::move(fn)](const TweenValue& v) { fn(v.asVector3()); };
  return *this;
}
Tween& Tween::setOnUpdate(std::function<void(Color)> fn) {
  if (checkType(TweenValue::Type::Color)) onUpdate_ = [fn = std::move(fn)](const TweenValue& v) { fn(v.asColor()); };
  return *this;
}
Tween& Tween::setOnUpdate(GameObject* target, std::string method) {
  if (!target) {
    log::warning("tween: update method \"" + method + "\" has no target object");
    return *this;
  }
  // Captures this for boxed(), which relies on the tween staying at one address; it cannot be
  // copied.
  onUpdate_ = [this, to = Ref<GameObject>(target), method = std::move(method)](const TweenValue& v) {
    if (GameObject* g = to.get()) g->sendMessage(method, boxed(v));
  };
  return *this;
}
Tween& Tween::setOnUpdate(std::string method) { return setOnUpdate(object_.get(), std::move(method)); }

Value Tween::boxed(const TweenValue& v) const {
  switch (valueType_) {
    case TweenValue::Type::Float: return v.v[floatIndex()];
    case TweenValue::Type::Vector3: return v.asVector3();
    default: return v.asColor();
  }
}

inline void Tween::notifyUpdate() {
  if (!onUpdate_) return;
  if (auto copy = onUpdate_) copy(current_);
}

Tween& Tween::pause() {
  paused_ = true;
  return *this;
}
Tween& Tween::resume() {
  paused_ = false;
  return *this;
}

// ---- what it drives ----

void Tween::resolveBindings() {
  // from() may have come here before begin(). A second pass would add each binding twice and lose
  // the ends from() stored.
  if (resolved_) return;
  resolved_ = true;
  GameObject* g = object_.get();
  if (kind_ == TweenKind::Value) {
    // A value tween drives its own value; the callbacks carry it out.
    bindings_.push_back({nullptr, false, [this] { return current_; }, [this](const TweenValue& v) { current_ = v; },
                         {}, {}, nullptr, Property::Position});
    return;
  }
  if (!g) return;
  if (kind_ == TweenKind::Fade || kind_ == TweenKind::Color) return bindColors();
  if (kind_ == TweenKind::Volume) return bindVolumes();
  bindTransform(pathLocal_);
}

// Needs a live object_. The local position set first serves MoveLocal and the position punch and
// shake, which have no case of their own.
void Tween::bindTransform(bool local) {
  Transform* t = object_->transform();
  Property p = Property::LocalPosition;
  switch (kind_) {
    case TweenKind::Move: p = Property::Position; break;
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale: p = Property::LocalScale; break;
    case TweenKind::Rotate: p = Property::Euler; break;
    case TweenKind::RotateLocal:
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation: p = Property::LocalEuler; break;
    case TweenKind::Path: p = local ? Property::LocalPosition : Property::Position; break;
    default: break;
  }
  Binding b;
  b.owner = t;
  b.transform = t;
  b.property = p;
  bindings_.push_back(std::move(b));
  // Punches, shakes and paths do not run straight between two ends, so they stay with the bindings
  // and shaped().
  if (lerps_) {
    direct_ = t;
    directProperty_ = p;
  }
}

TweenValue Tween::read(const Binding& b) {
  if (!b.transform) return b.get();
  const Transform& t = *b.transform;
  switch (b.property) {
    case Property::Position: return TweenValue::of(t.position());
    case Property::LocalPosition: return TweenValue::of(t.localPosition());
    case Property::LocalScale: return TweenValue::of(t.localScale());
    case Property::Euler: return TweenValue::of(t.eulerAngles());
    default: return TweenValue::of(t.localEulerAngles());
  }
}

void Tween::write(Binding& b, const TweenValue& v) {
  if (!b.transform) return b.set(v);
  Transform& t = *b.transform;
  switch (b.property) {
    case Property::Position: return t.setPosition(v.asVector3());
    case Property::LocalPosition: return t.setLocalPosition(v.asVector3());
    case Property::LocalScale: return t.setLocalScale(v.asVector3());
    case Property::Euler: return t.setEulerAngles(v.asVector3());
    default: return t.setLocalEulerAngles(v.asVector3());
  }
}

void Tween::bindColors() {
  // The list grows while it is walked, giving the object, then its children, then theirs. Indexing
  // is needed because push_back may move the storage.
  std::vector<GameObject*> objects{object_.get()};
  if (includeChildren_)
    for (size_t i = 0; i < objects.size(); ++i)
      for (Transform* child : objects[i]->transform()->children()) objects.push_back(child->gameObject());
  for (GameObject* g : objects)
    for (const auto& entry : g->componentEntries()) {
      // The accessors below keep this plain pointer, so alive() must be tested before each read or
      // write of the binding.
      Component* c = entry.component.get();
      const auto* access = TweenAccessors::colorOf(*c);
      if (!access) continue;
      // Copies of the accessor, so registering another type later cannot pull it away.
      bindings_.push_back({c, true, [c, get = access->get] { return TweenValue::of(get(*c)); },
                           [c, set = access->set](const TweenValue& v) { set(*c, v.asColor()); }, {}, {}, nullptr, Property::Position});
    }
}

void Tween::bindVolumes() {
  for (const auto& entry : object_->componentEntries()) {
    Component* c = entry.component.get();
    const auto* access = TweenAccessors::volumeOf(*c);
    if (!access) continue;
    bindings_.push_back({c, true, [c, get = access->get] { return TweenValue::of(get(*c)); },
                         [c, set = access->set](const TweenValue& v) { set(*c, v.v[0]); }, {}, {}, nullptr, Property::Position});
  }
  // The tween still runs with no bindings: its callbacks fire, and apply() reports to_ as the
  // value.
  if (bindings_.empty()) log::warning("tween: volume of " + object_->name + " but it has no audio source");
}

// Gives all components; the caller picks those in the mask. A shake draws a new offset each step
// within a shrinking range: strength 2 at t = 0.75 stays within 0.5 of the start, and t = 1 gives
// the start exactly. A path ignores the start and gives the point itself.
TweenValue Tween::shaped(const Binding& b, float t) const {
  const float e = usesEase(kind_) ? eased(t) : t;
  switch (shapeOf(kind_)) {
    case Shape::Punch: return b.start + to_ * punchShape(t);
    case Shape::Shake: return t >= 1 ? b.start : b.start + randomUnit().scaled(to_) * (1 - t);
    case Shape::Path: return TweenValue::of(path_.pointAt(e));
    default: return TweenValue::lerp(b.start, b.end, e);
  }
}

// Out of line: most tweens drive every axis and never ask, and the step it would swell runs every frame.
[[gnu::noinline]] Vector3 Tween::readDirect() const {
  switch (directProperty_) {
    case Property::Position: return direct_->position();
    case Property::LocalPosition: return direct_->localPosition();
    case Property::LocalScale: return direct_->localScale();
    case Property::Euler: return direct_->eulerAngles();
    default: return direct_->localEulerAngles();
  }
}

// Relies on begin() having filled directStart_ and directEnd_.
inline void Tween::applyToTransform(float t) {
  Vector3 value = TweenValue::lerp(directStart_, directEnd_, eased(t));
  // At the root a world position is the local one (what position() and setPosition() come to there).
  const bool rootPosition = directProperty_ == Property::Position && !direct_->parent();
  if (mask_ != kXYZ) {
    // The axes it leaves alone keep what they have now.
    const Vector3 now = rootPosition ? direct_->localPosition() : readDirect();
    if (!(mask_ & 1)) value.x = now.x;
    if (!(mask_ & 2)) value.y = now.y;
    if (!(mask_ & 4)) value.z = now.z;
  }
  switch (directProperty_) {
    case Property::LocalPosition: direct_->setLocalPosition(value); break;
    case Property::LocalScale: direct_->setLocalScale(value); break;
    case Property::LocalEuler: direct_->setLocalEulerAngles(value); break;
    case Property::Euler: direct_->setEulerAngles(value); break;
    default:
      if (rootPosition)
        direct_->setLocalPosition(value);
      else
        direct_->setPosition(value);
  }
  if (onUpdate_) current_ = TweenValue::of(value);
}

inline void Tween::apply(float t) {
  // A transform goes only with its object, which the step (or the stop) has just found alive.
  if (direct_) return applyToTransform(t);
  bool first = true;
  for (Binding& b : bindings_) {
    if (!b.alive()) continue;
    // Starts from the value as it is now and replaces only the masked components, so a fade
    // changes alpha and keeps a colour set by something else since the last step.
    TweenValue value = read(b);
    const TweenValue target = shaped(b, t);
    for (int i = 0; i < 4; ++i)
      if (mask_ & (1 << i)) value.v[i] = target.v[i];
    write(b, value);
    // With several bindings, the update callback hears the value of the first live one.
    if (first) current_ = value;
    first = false;
  }
  if (first) current_ = to_;
}

// ---- running ----

inline bool Tween::progress(float& t) {
  // Time past the delay counts towards the first leg: a delay of 0.5 s with 0.6 s elapsed gives a
  // run of 0.1 s.
  const double run = std::max(0.0, elapsed_ - delay_);
  // Must come before the divisions by the duration.
  if (duration_ <= 0) {
    t = 1;
    return false;
  }
  // The fraction of the leg the last step was on, worked out beside the leg itself: the two divisions do not
  // wait on each other, and it is the answer unless this step has passed into another leg.
  double within = (run - legStart_) / duration_;
  // Not below zero, so the conversion is the floor (without a call into the maths library each frame).
  const auto leg = static_cast<uint64_t>(static_cast<int64_t>((run + kTimeEpsilon) / duration_));
  if (leg >= legs_) {
    t = endProgress();
    return false;
  }
  // The start is multiplied out, not summed, so rounding does not build up and a long frame may
  // skip legs. For a ping-pong of 2 s legs at run 3.5: leg 1 starts at 2, within is 0.75, and t
  // comes back as 0.25.
  if (leg != leg_) {
    leg_ = leg;
    legStart_ = double(leg) * duration_;
    within = (run - legStart_) / duration_;
  }
  // The slack can move the leg on just before its time. With a duration of 1 and a run of 0.999995
  // the leg is 1 and within is slightly negative, so it is clamped to 0.
  const float frac = mathf::clamp01(static_cast<float>(within));
  const bool backward = loop_ == LoopType::PingPong && (leg & 1) != 0;
  t = backward ? 1 - frac : frac;
  return true;
}

inline bool Tween::advance() {
  float t;
  const bool running = progress(t);
  apply(t);
  notifyUpdate();
  if (state_ == State::Done) return false;  // stopped by its own update callback
  if (running) return true;
  // Done before the completion callback, so a stop() made from inside it cannot complete the tween
  // again.
  markDone();
  call(onComplete_);
  return false;
}

bool Tween::step(float dt) {
  if (state_ == State::Done) return false;
  // Must come before anything that follows direct_, a plain pointer into the object. It also
  // precedes the pause test, so a paused tween ends with its object.
  if (!targetAlive()) {
    markDone();  // its object went away: no completion
    return false;
  }
  // Time does not build up during a pause, and the delay waits too.
  if (paused_) return true;
  elapsed_ += dt;
  if (state_ == State::Delayed) {
    if (elapsed_ + kTimeEpsilon < delay_) return true;
    if (!begin()) return false;
  }
  return advance();
}

void Tween::stepAll(const std::vector<std::unique_ptr<Tween>>& tweens) {
  // Tweens made while stepping (by callbacks) wait for the next frame.
  const size_t n = tweens.size();
  // Callbacks may grow the list, so it is indexed; the tweens are held by pointer and stay put if
  // it reallocates. Entries must not be removed during the loop.
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens[i];
    t.step(t.ignoreTimeScale_ ? Time::unscaledDeltaTime : Time::deltaTime);
  }
}

// The start is read here and not when the tween was made, so a delayed move sets off from wherever
// the object is when the delay ends. Returns false if the start callback stopped the tween.
bool Tween::begin() {
  resolveBindings();
  for (Binding& b : bindings_) {
    if (!b.alive()) continue;
    // Reading a value tween's binding would give current_, which is not set to from_ until further
    // down.
    b.start = kind_ == TweenKind::Value ? from_ : read(b);
    if (!endsFixed_) b.end = relative_ ? b.start + to_ : to_;
  }
  if (direct_) {
    directStart_ = bindings_.front().start.asVector3();
    directEnd_ = bindings_.front().end.asVector3();
  }
  if (kind_ == TweenKind::Value) current_ = from_;
  engine_.replaceOlder(*this);
  // Set before the start callback, so a stop() from inside it does not begin the tween a second
  // time.
  state_ = State::Running;
  call(onStart_);
  return state_ == State::Running;
}

void Tween::markDone() {
  state_ = State::Done;
  // Only raises a flag on the engine; the tween does not take itself off the list.
  engine_.ended_ = true;
}

void Tween::finish(bool callComplete) {
  if (state_ == State::Done) return;
  if (!targetAlive()) {
    markDone();
    return;
  }
  // A tween stopped during its delay still begins, so its start callback runs and its ends are
  // known before the jump.
  if (state_ == State::Delayed && !begin()) return;
  // For a ping-pong this is progress 0, back at the start, even if it was to loop forever.
  apply(endProgress());
  notifyUpdate();
  if (state_ == State::Done) return;
  markDone();
  if (callComplete) call(onComplete_);
}

void Tween::stop(StopMode mode) {
  if (mode == StopMode::Cancel)
    markDone();
  else
    finish(mode == StopMode::Complete);
}

// Local and world forms count as one property, a path as a move and a fade as a colour; punches
// and shakes match only their own kind. The masks must overlap too: a move on x (0b0001) leaves a
// move on y (0b0010) running, while a fade (0b1000) replaces a full colour tween (0b1111).
bool Tween::replaces(const Tween& older) const {
  auto property = [](TweenKind k) {
    switch (k) {
      case TweenKind::MoveLocal:
      case TweenKind::Path: return TweenKind::Move;
      case TweenKind::RotateLocal: return TweenKind::Rotate;
      case TweenKind::Fade: return TweenKind::Color;
      default: return k;
    }
  };
  return overwrite_ && kind_ != TweenKind::Value && older.kind_ != TweenKind::Value && bound_ && object_ &&
         older.object_ == object_ && property(kind_) == property(older.kind_) && (mask_ & older.mask_) != 0;
}

}  // namespace engine
