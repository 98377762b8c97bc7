#pragma once
// Four floats carry every tweened value, so one interpolation serves all kinds: a float in [0], a Vector3
// in [0..2], a Color as r, g, b, a.
#include "engine/core/Math.h"

namespace engine {

struct TweenValue {
  enum class Type : unsigned char { Float, Vector3, Color };

  float v[4] = {0, 0, 0, 0};

  static TweenValue of(float f) { return {{f, 0, 0, 0}}; }
  static TweenValue of(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
  static TweenValue of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  Vector3 asVector3() const { return {v[0], v[1], v[2]}; }
  Color asColor() const { return {v[0], v[1], v[2], v[3]}; }

  TweenValue operator+(const TweenValue& o) const { return map(o, [](float a, float b) { return a + b; }); }
  TweenValue operator*(float s) const { return map(*this, [s](float a, float) { return a * s; }); }
  // Component by component.
  TweenValue scaled(const TweenValue& o) const { return map(o, [](float a, float b) { return a * b; }); }
  // Exactly a at 0 and exactly b at 1, so a finished tween shows no float drift.
  static TweenValue lerp(const TweenValue& a, const TweenValue& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return a.map(b, [t](float x, float y) { return between(x, y, t); });
  }
  // The same on the three places of a Vector3, for a tween that drives a transform.
  static Vector3 lerp(Vector3 a, Vector3 b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return {between(a.x, b.x, t), between(a.y, b.y, t), between(a.z, b.z, t)};
  }

 private:
  static float between(float x, float y, float t) { return x + (y - x) * t; }
  template <class F>
  TweenValue map(const TweenValue& o, F f) const {
    return {{f(v[0], o.v[0]), f(v[1], o.v[1]), f(v[2], o.v[2]), f(v[3], o.v[3])}};
  }
};

}  // namespace engine
