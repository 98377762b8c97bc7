#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenAccessors.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// Slack on time comparisons, as the engine's own timers use, so 50 steps of 0.02 s end a 1 s tween.
constexpr double kTimeEpsilon = 1e-5;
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
  if (t <= 0 || t >= 1) return 0;
  return std::sin(t * 6 * mathf::PI) * (1 - t) * (1 - t);
}

TweenValue randomUnit() {
  return TweenValue::of(Vector3{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)});
}

using TransformGet = Vector3 (Transform::*)() const;
using TransformSet = void (Transform::*)(Vector3);
struct TransformAccess {
  TransformGet get;
  TransformSet set;
};

TransformAccess transformAccess(TweenKind kind, bool local) {
  switch (kind) {
    case TweenKind::Move: return {&Transform::position, &Transform::setPosition};
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale: return {&Transform::localScale, &Transform::setLocalScale};
    case TweenKind::Rotate: return {&Transform::eulerAngles, &Transform::setEulerAngles};
    case TweenKind::RotateLocal:
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation: return {&Transform::localEulerAngles, &Transform::setLocalEulerAngles};
    case TweenKind::Path:
      if (!local) return {&Transform::position, &Transform::setPosition};
      [[fallthrough]];
    default: return {&Transform::localPosition, &Transform::setLocalPosition};
  }
}

// Punches and shakes keep their oscillation whatever the ease says.
bool usesEase(TweenKind kind) { return shapeOf(kind) == Shape::Lerp || shapeOf(kind) == Shape::Path; }

}  // namespace

Tween::Tween(TweenEngine& engine, int64_t id, TweenKind kind, GameObject* object, TweenValue to, float duration,
             TweenValue::Type valueType)
    : engine_(engine),
      id_(id),
      kind_(kind),
      object_(object),
      bound_(object != nullptr || kind != TweenKind::Value),
      valueType_(valueType),
      to_(to),
      duration_(std::max(0.0f, duration)),
      mask_(defaultMask(kind, valueType)) {
  if (shapeOf(kind) == Shape::Punch || shapeOf(kind) == Shape::Shake) mask_ = nonZeroAxes(to);
  lerps_ = shapeOf(kind) == Shape::Lerp;
}

// ---- set-up ----

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::setEase(std::string_view easeName) {
  if (auto e = easeFromName(easeName))
    ease_ = *e;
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
  loopCount_ = count < 0 ? -1 : std::max(1, count);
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
  if (valueType_ == TweenValue::Type::Vector3) mask_ &= axes;
  return *this;
}

Tween& Tween::setIncludeChildren(bool include) {
  includeChildren_ = include;
  return *this;
}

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
    b.end = b.get();
    TweenValue jump = b.end;
    const TweenValue given = relative_ ? b.end + to_ : to_;
    for (int i = 0; i < 4; ++i)
      if (mask_ & (1 << i)) jump.v[i] = given.v[i];
    b.set(jump);
  }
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
    return nullptr;
  }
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
  if (wanted == valueType_) return true;
  log::warning("tween: the update callback's type does not match the tween's value; it is not set");
  return false;
}

Tween& Tween::setOnUpdate(Callback fn) {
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

void Tween::notifyUpdate() {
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
  if (resolved_) return;
  resolved_ = true;
  GameObject* g = object_.get();
  if (kind_ == TweenKind::Value) {
    // A value tween drives its own value; the callbacks carry it out.
    bindings_.push_back({nullptr, false, [this] { return current_; }, [this](const TweenValue& v) { current_ = v; },
                         {}, {}, nullptr, nullptr, nullptr});
    return;
  }
  if (!g) return;
  if (kind_ == TweenKind::Fade || kind_ == TweenKind::Color) return bindColors();
  if (kind_ == TweenKind::Volume) return bindVolumes();
  bindTransform(pathLocal_);
}

void Tween::bindTransform(bool local) {
  Transform* t = object_->transform();
  const TransformAccess a = transformAccess(kind_, local);
  bindings_.push_back({t, true, [t, a] { return TweenValue::of((t->*a.get)()); },
                       [t, a](const TweenValue& v) { (t->*a.set)(v.asVector3()); }, {}, {}, t, a.get, a.set});
}

void Tween::bindColors() {
  std::vector<GameObject*> objects{object_.get()};
  if (includeChildren_)
    for (size_t i = 0; i < objects.size(); ++i)
      for (Transform* child : objects[i]->transform()->children()) objects.push_back(child->gameObject());
  for (GameObject* g : objects)
    for (const auto& entry : g->componentEntries()) {
      Component* c = entry.component.get();
      const auto* access = TweenAccessors::colorOf(*c);
      if (!access) continue;
      // Copies of the accessor, so registering another type later cannot pull it away.
      bindings_.push_back({c, true, [c, get = access->get] { return TweenValue::of(get(*c)); },
                           [c, set = access->set](const TweenValue& v) { set(*c, v.asColor()); }, {}, {}, nullptr, nullptr, nullptr});
    }
}

void Tween::bindVolumes() {
  for (const auto& entry : object_->componentEntries()) {
    Component* c = entry.component.get();
    const auto* access = TweenAccessors::volumeOf(*c);
    if (!access) continue;
    bindings_.push_back({c, true, [c, get = access->get] { return TweenValue::of(get(*c)); },
                         [c, set = access->set](const TweenValue& v) { set(*c, v.v[0]); }, {}, {}, nullptr, nullptr, nullptr});
  }
  if (bindings_.empty()) log::warning("tween: volume of " + object_->name + " but it has no audio source");
}

TweenValue Tween::shaped(const Binding& b, float t) const {
  const float eased = usesEase(kind_) ? evaluateEase(ease_, t) : t;
  switch (shapeOf(kind_)) {
    case Shape::Punch: return b.start + to_ * punchShape(t);
    case Shape::Shake: return t >= 1 ? b.start : b.start + randomUnit().scaled(to_) * (1 - t);
    case Shape::Path: return TweenValue::of(path_.pointAt(eased));
    default: return TweenValue::lerp(b.start, b.end, eased);
  }
}

void Tween::apply(float t) {
  // Most tweens drive one transform property from its start to its end: the same steps as below, read and
  // written straight through the transform.
  if (lerps_ && bindings_.size() == 1) {
    Binding& b = bindings_.front();
    if (b.transform && b.alive()) {
      Transform* tr = b.transform;
      const bool rootPosition = b.transformSet == &Transform::setPosition && !tr->parent();
      // At the root a world position is the local one (what position() and setPosition() come to there).
      const Vector3 now = rootPosition ? tr->localPosition() : (tr->*b.transformGet)();
      TweenValue value = TweenValue::of(now);
      const float eased = evaluateEase(ease_, t);
      const TweenValue target = TweenValue::lerp(b.start, b.end, eased);
      for (int i = 0; i < 4; ++i)
        if (mask_ & (1 << i)) value.v[i] = target.v[i];
      if (rootPosition)
        tr->setLocalPosition(value.asVector3());
      else
        (tr->*b.transformSet)(value.asVector3());
      current_ = value;
      return;
    }
  }
  bool first = true;
  for (Binding& b : bindings_) {
    if (!b.alive()) continue;
    TweenValue value = b.transform ? TweenValue::of((b.transform->*b.transformGet)()) : b.get();
    const TweenValue target = shaped(b, t);
    for (int i = 0; i < 4; ++i)
      if (mask_ & (1 << i)) value.v[i] = target.v[i];
    if (b.transform)
      (b.transform->*b.transformSet)(value.asVector3());
    else
      b.set(value);
    if (first) current_ = value;
    first = false;
  }
  if (first) current_ = to_;
}

// ---- running ----

bool Tween::step(float dt) {
  if (state_ == State::Done) return false;
  if (!targetAlive()) {
    markDone();  // its object went away: no completion
    return false;
  }
  if (paused_) return true;
  elapsed_ += dt;
  if (state_ == State::Delayed) {
    if (elapsed_ + kTimeEpsilon < delay_) return true;
    if (!begin()) return false;
  }
  return advance();
}

bool Tween::begin() {
  resolveBindings();
  for (Binding& b : bindings_) {
    if (!b.alive()) continue;
    b.start = kind_ == TweenKind::Value ? from_ : b.get();
    if (!endsFixed_) b.end = relative_ ? b.start + to_ : to_;
  }
  if (kind_ == TweenKind::Value) current_ = from_;
  engine_.replaceOlder(*this);
  state_ = State::Running;
  call(onStart_);
  return state_ == State::Running;
}

void Tween::markDone() {
  state_ = State::Done;
  engine_.ended_ = true;
}

Tween::Progress Tween::progress() {
  const double run = std::max(0.0, elapsed_ - delay_);
  if (duration_ <= 0) return {1, true};
  const int64_t legsPerCycle = loop_ == LoopType::PingPong ? 2 : 1;
  const int64_t legs = loop_ == LoopType::None ? 1 : loopCount_ < 0 ? -1 : loopCount_ * legsPerCycle;
  // The fraction of the leg the last step was on, worked out alongside the leg itself (the two divisions do
  // not wait on each other); it is the answer unless this step has passed into another leg.
  const double guessed = (run - double(leg_) * duration_) / duration_;
  // Not below zero, so the conversion is the floor (without a call into the maths library each frame).
  const auto leg = static_cast<int64_t>((run + kTimeEpsilon) / duration_);
  if (legs >= 0 && leg >= legs) return {endProgress(), true};
  const double within = leg == leg_ ? guessed : (run - double(leg) * duration_) / duration_;
  leg_ = leg;
  const float frac = mathf::clamp01(static_cast<float>(within));
  const bool backward = loop_ == LoopType::PingPong && leg % 2 == 1;
  return {backward ? 1 - frac : frac, false};
}

bool Tween::advance() {
  const Progress p = progress();
  apply(p.t);
  notifyUpdate();
  if (state_ == State::Done) return false;  // stopped by its own update callback
  if (!p.finished) return true;
  markDone();
  call(onComplete_);
  return false;
}

void Tween::finish(bool callComplete) {
  if (state_ == State::Done) return;
  if (!targetAlive()) {
    markDone();
    return;
  }
  if (state_ == State::Delayed && !begin()) return;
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
