#pragma once
// One running tween: what it drives, how (ease, delay, loops) and whom it tells. Made by the TweenEngine
// builders (TweenEngine::move and friends), set up through the chained setters, stepped by the engine.
//
// A reference to a Tween is good until the tweens next step (the next frame); keep its id() to control it
// later through TweenEngine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

class Component;
class GameObject;
class TweenEngine;

enum class TweenKind : unsigned char {
  Move,           // world position
  MoveLocal,      // local position
  Scale,          // local scale
  Rotate,         // world Euler angles
  RotateLocal,    // local Euler angles
  Fade,           // alpha of the object's colours (graphics, sprites, texts)
  Color,          // the whole colour
  PunchPosition,  // local position, swings about the start and returns to it
  PunchScale,
  PunchRotation,  // local Euler angles
  ShakePosition,  // local position, random offsets that die down and return to the start
  ShakeScale,
  ShakeRotation,
  Path,           // position along a path of points
  Value,          // a float, Vector3 or Color handed to the update callback
  Volume,         // volume of the object's audio sources
};

enum class LoopType : unsigned char { None, Restart, PingPong };

// How a tween stops early: Cancel leaves the value where it is; JumpToEnd sets the value it would end on;
// Complete does that and runs the completion callback too.
enum class StopMode : unsigned char { Cancel, JumpToEnd, Complete };

class Tween {
 public:
  using Callback = std::function<void()>;

  Tween(TweenEngine& engine, int64_t id, TweenKind kind, GameObject* object, TweenValue to, float duration,
        TweenValue::Type valueType);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  int64_t id() const { return id_; }
  TweenKind kind() const { return kind_; }
  // The object it is bound to; null for an unbound value tween or once the object is gone.
  GameObject* target() const { return object_.get(); }
  bool isDone() const { return state_ == State::Done; }
  bool hasBegun() const { return state_ != State::Delayed; }
  bool isPaused() const { return paused_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }

  Tween& setEase(Ease ease);
  // By name ("easeOutExpo"); an unknown name logs a warning and keeps the current ease.
  Tween& setEase(std::string_view easeName);
  Tween& setDelay(float seconds);
  // count is the number of cycles (there and back for ping-pong); negative loops forever.
  Tween& setLoop(LoopType type, int count = -1);
  Tween& setIgnoreTimeScale(bool ignore = true);
  // On by default: when this tween begins it stops running tweens of the same property and axes on the
  // same object, without their completion.
  Tween& setOverwrite(bool overwrite);
  // The given value is an offset from the start instead of the end.
  Tween& setRelative(bool relative = true);
  // Only these axes change (moves, scales, rotations); the others stay free for other tweens.
  Tween& setAxes(bool x, bool y, bool z);
  // Fades and colour tweens also reach the children (inactive ones too).
  Tween& setIncludeChildren(bool include = true);
  // Sets the given value at once and runs back to the value the property has now. Call it last.
  Tween& from();

  Tween& setOnStart(Callback fn);
  Tween& setOnStart(GameObject* target, std::string method, Value param = {});
  Tween& setOnStart(std::string method, Value param = {});
  // Each step, after the value is set. The typed forms get the current value and must match the tween's
  // value (float for fades, volumes and float value tweens; Color for colours; Vector3 for the rest).
  Tween& setOnUpdate(Callback fn);
  Tween& setOnUpdate(std::function<void(float)> fn);
  Tween& setOnUpdate(std::function<void(Vector3)> fn);
  Tween& setOnUpdate(std::function<void(Color)> fn);
  // Calls the method with the current value.
  Tween& setOnUpdate(GameObject* target, std::string method);
  Tween& setOnUpdate(std::string method);
  // Once, after the last update has set the exact end value. Never for a tween that loops forever.
  Tween& setOnComplete(Callback fn);
  Tween& setOnComplete(GameObject* target, std::string method, Value param = {});
  // On the tween's own object.
  Tween& setOnComplete(std::string method, Value param = {});

  Tween& pause();
  Tween& resume();

 private:
  friend class TweenEngine;
  // Advances by dt seconds; false once the tween has ended (or its object is gone).
  bool step(float dt);
  // Steps the tweens listed now once each, by the frame's scaled or unscaled time.
  static void stepAll(const std::vector<std::unique_ptr<Tween>>& tweens);
  void stop(StopMode mode);
  bool replaces(const Tween& older) const;

  enum class State : unsigned char { Delayed, Running, Done };
  // The transform properties a tween drives, read and written through the transform's own calls.
  enum class Property : unsigned char { Position, LocalPosition, LocalScale, Euler, LocalEuler };
  struct Binding {
    Ref<Component> owner;     // whose property it is; unset for a value tween's own value
    bool needsOwner = true;
    // Any property but a transform's.
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    TweenValue start, end;
    Transform* transform = nullptr;  // set for a transform's property
    Property property = Property::Position;
    bool alive() const { return !needsOwner || owner; }
  };
  bool targetAlive() const { return !objectLife_ || objectLife_->object; }
  bool begin();
  bool advance();
  void finish(bool callComplete);
  // Where the run stands: true with the fraction of the leg it is on, or false with the fraction it ends on once
  // it has run every leg.
  bool progress(float& t);
  void markDone();
  float endProgress() const { return loop_ == LoopType::PingPong ? 0.0f : 1.0f; }
  void apply(float t);
  // The one transform property of a straight tween, from its start to its end.
  void applyToTransform(float t);
  // That property now (what read() gives for its binding).
  Vector3 readDirect() const;
  static TweenValue read(const Binding& b);
  static void write(Binding& b, const TweenValue& v);
  float eased(float t) const { return curve_ ? curve_(t) : evaluateEase(ease_, t); }
  TweenValue shaped(const Binding& b, float t) const;
  void resolveBindings();
  void bindTransform(bool local);
  void bindColors();
  void bindVolumes();
  void notifyUpdate();
  Value boxed(const TweenValue& v) const;
  int floatIndex() const { return kind_ == TweenKind::Fade ? 3 : 0; }
  Callback messageTo(GameObject* target, std::string method, Value param, const char* what);
  bool checkType(TweenValue::Type wanted);
  static void call(const Callback& fn);

  // What a step reads comes first, so stepping a tween touches few lines of it and none of its bindings. (Aligning
  // the class to cache lines measured slower: the tweens of a frame then spread over more memory.)
  State state_ = State::Delayed;
  bool paused_ = false;
  bool ignoreTimeScale_ = false;
  bool bound_;
  unsigned char mask_;
  LoopType loop_ = LoopType::None;
  // The tweening libraries' default: a tween that names no ease eases out on the exponential curve.
  Ease ease_ = Ease::OutExpo;
  Property directProperty_ = Property::Position;
  float duration_;
  float delay_ = 0;
  double elapsed_ = 0;
  uint64_t legs_ = 1;  // legs (loops, or ping-pong halves) it runs; the largest number for ever
  uint64_t leg_ = 0;   // the leg the last step was on, and the run's time where it began
  double legStart_ = 0;
  EaseCurve curve_ = easeCurve(Ease::OutExpo);
  // The life of the object a bound tween dies with (one that never lives when it was made for none); null for
  // a tween that is not bound. Read each step in place of object_.
  const detail::Life* objectLife_;
  // Set when the tween drives one transform property straight from its start to its end, as most do: the
  // step then reads the transform and the ends here instead of through bindings_.
  Transform* direct_ = nullptr;
  Vector3 directStart_, directEnd_;
  std::function<void(const TweenValue&)> onUpdate_;
  Ref<GameObject> object_;
  // The value of the last step, kept for the update callback (a straight transform tween without one skips it).
  TweenValue current_;

  TweenEngine& engine_;
  const int64_t id_;
  const TweenKind kind_;
  // The object it was made for, only to tell quickly that two tweens are of different objects; never followed.
  const GameObject* const madeFor_;
  TweenValue::Type valueType_;
  bool overwrite_ = true;
  bool relative_ = false;
  bool includeChildren_ = false;
  bool endsFixed_ = false;
  bool resolved_ = false;
  bool lerps_ = false;  // eased straight from start to end (not a punch, shake or path)
  bool pathLocal_ = false;
  TweenValue to_;
  TweenValue from_;  // value tweens only
  TweenPath path_;
  std::vector<Binding> bindings_;
  Callback onStart_, onComplete_;
};

}  // namespace engine
