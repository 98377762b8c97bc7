#pragma once
// The tween engine: steps every tween once a frame (Phase::Tweens) on scaled time, or real time for tweens
// that ignore the time scale.
//
//   TweenEngine::scale(popup, {1, 1, 1}, 0.4f).setDelay(1.45f).setAxes(true, true, false);
//   TweenEngine::value(tint, 0.0f, 0.75f, 0.25f).setEase(Ease::OutExpo).setOnUpdate(tint, "ChangeAlpha");
//   TweenEngine::move(piece, target, 0.3f).setOnComplete(board, "PieceArrived", slot);
//
// Rules every tween follows:
// - The start value is read when the tween begins, after its delay; a tween made before the tweens step
//   in a frame takes its first step in that frame, one made by a tween callback in the next.
// - The last update sets the exact end value, then the completion callback runs.
// - When a tween begins it replaces the running tweens of the same property and axes on the same object
//   (world and local position count as one property, fade and colour as another); the replaced ones stop
//   without completion. setOverwrite(false) opts out. Tweens still in their delay are not replaced.
// - A tween bound to an object dies with it, without completion. Tweens keep stepping while their object
//   is inactive, as the tweening libraries this replaces did.
// - A tween that names no ease eases out expo (the libraries' default); setEase(Ease::Linear) for a steady one.
// - Callbacks may start tweens, stop tweens or destroy objects at any time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAccessors.h"

namespace engine {

class TweenEngine : public System {
 public:
  static constexpr Phase phase = Phase::Tweens;

  // The engine of the current Engine.
  static TweenEngine& instance() { return Engine::current().system<TweenEngine>(); }

  // ---- builders ----
  static Tween& move(GameObject* object, Vector3 to, float time);
  static Tween& moveLocal(GameObject* object, Vector3 to, float time);
  static Tween& moveX(GameObject* object, float to, float time);
  static Tween& moveY(GameObject* object, float to, float time);
  static Tween& moveZ(GameObject* object, float to, float time);
  static Tween& moveLocalX(GameObject* object, float to, float time);
  static Tween& moveLocalY(GameObject* object, float to, float time);
  static Tween& moveLocalZ(GameObject* object, float to, float time);
  // Along the points (the first is where it starts), in world or local coordinates.
  static Tween& movePath(GameObject* object, std::vector<Vector3> points, float time, PathMode mode = PathMode::Linear,
                         bool local = false);
  static Tween& scale(GameObject* object, Vector3 to, float time);
  // Euler degrees as numbers: from 0 to 720 turns twice.
  static Tween& rotate(GameObject* object, Vector3 eulerTo, float time);
  static Tween& rotateLocal(GameObject* object, Vector3 eulerTo, float time);
  // The alpha of every colour on the object (UI graphics and registered components).
  static Tween& fade(GameObject* object, float alpha, float time);
  static Tween& color(GameObject* object, Color to, float time);
  // Swings about the start by up to `amount` and settles back on it.
  static Tween& punchPosition(GameObject* object, Vector3 amount, float time);
  static Tween& punchScale(GameObject* object, Vector3 amount, float time);
  static Tween& punchRotation(GameObject* object, Vector3 amount, float time);
  // Random offsets up to `amount` that die down to the start (drawn from engine::Random).
  static Tween& shakePosition(GameObject* object, Vector3 amount, float time);
  static Tween& shakeScale(GameObject* object, Vector3 amount, float time);
  static Tween& shakeRotation(GameObject* object, Vector3 amount, float time);
  // Values handed to the update callback. The owner may be null; with one the tween dies with it and calls by
  // method name default to it.
  static Tween& value(GameObject* owner, float from, float to, float time);
  static Tween& value(GameObject* owner, Vector3 from, Vector3 to, float time);
  static Tween& value(GameObject* owner, Color from, Color to, float time);
  // The volume of the object's audio sources (registered with registerVolumeAccessor).
  static Tween& volume(GameObject* object, float to, float time);

  // ---- control ----
  // False when no live tween has that id.
  static bool stop(int64_t id, StopMode mode = StopMode::Cancel);
  // Every tween of the object (or only of one kind); returns how many stopped.
  static int stop(GameObject* object, StopMode mode = StopMode::Cancel);
  static int stop(GameObject* object, TweenKind kind, StopMode mode = StopMode::Cancel);
  static void stopAll(StopMode mode = StopMode::Cancel);
  // Running or waiting in its delay.
  static bool isTweening(GameObject* object);
  static bool isTweening(GameObject* object, TweenKind kind);
  static bool isTweening(int64_t id);
  static void pause(int64_t id);
  static void resume(int64_t id);
  static void pause(GameObject* object);
  static void resume(GameObject* object);
  // The live tween with that id, or null; good until the next frame.
  static Tween* find(int64_t id);
  // Live tweens.
  static size_t count();

  // ---- components the tween engine does not know ----
  template <class T>
  static void registerColorAccessor(std::function<Color(const T&)> get, std::function<void(T&, Color)> set) {
    TweenAccessors::registerColor<T>(std::move(get), std::move(set));
  }
  template <class T>
  static void registerColorAccessor(Color T::*field) {
    registerColorAccessor<T>([field](const T& c) { return c.*field; }, [field](T& c, Color v) { c.*field = v; });
  }
  template <class T>
  static void registerVolumeAccessor(std::function<float(const T&)> get, std::function<void(T&, float)> set) {
    TweenAccessors::registerVolume<T>(std::move(get), std::move(set));
  }
  template <class T>
  static void registerVolumeAccessor(float T::*field) {
    registerVolumeAccessor<T>([field](const T& c) { return c.*field; }, [field](T& c, float v) { c.*field = v; });
  }

  void onFrame() override;
  void onObjectDestroyed(GameObject* object) override;
  void onObjectsDestroyed(const std::vector<GameObject*>& objects) override;

 private:
  friend class Tween;
  Tween& add(TweenKind kind, GameObject* object, TweenValue to, float time,
             TweenValue::Type type = TweenValue::Type::Vector3);
  Tween& addAxis(TweenKind kind, GameObject* object, int axis, float to, float time);
  Tween& addValue(GameObject* owner, TweenValue from, TweenValue to, float time, TweenValue::Type type);
  // Stops the running tweens that `newer` replaces.
  void replaceOlder(const Tween& newer);
  // The live tweens that match, gathered first so acting on them may start or stop others.
  std::vector<Tween*> select(const std::function<bool(const Tween&)>& match) const;
  static int stopEach(const std::vector<Tween*>& tweens, StopMode mode);

  std::vector<std::unique_ptr<Tween>> tweens_;
  int64_t nextId_ = 1;
  bool ended_ = false;  // a tween has ended since the list was last swept
};

}  // namespace engine
