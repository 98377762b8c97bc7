/*
 * Plain value types for positions, rotations and colours, with the scalar helpers they share, all
 * in single-precision float. Euler angles in degrees become a Quaternion through euler,
 * quaternions combine with the product, and the product with a Vector3 turns a point. Nothing here
 * normalises a quaternion, so rotation and inverse rely on the caller supplying unit length. The
 * equality operators compare floats exactly; mathf::approximately is the tolerant test for
 * scalars.
 */
#pragma once
// Small vector, quaternion and colour types for the engine layer.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is taken, landing at z = 0; the way
  // back needs xy(), which drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr Vector2 xy() const { return {x, y}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // t outside 0 to 1 extrapolates, which easing curves that overshoot need: from x = 2 to x = 6, t
  // = 1.5 gives 8.
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Rotation as a unit quaternion; Euler angles in degrees, applied Z, then X, then Y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static Quaternion identity() { return {}; }
  static Quaternion euler(Vector3 degrees);
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // The right operand turns first: (a * b) * v equals a * (b * v), so the order matters.
  Quaternion operator*(const Quaternion& o) const;
  // Rotates v. Here so it inlines: every world position and every point turned into or out of a parent's
  // space goes through it once a level.
  Vector3 operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    const Vector3 u{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
      return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    // A quarter turn about Z has z = w = 0.7071; for v = (1, 0, 0), t is (0, 1.414, 0), t * w adds
    // (0, 1, 0) and cross(u, t) adds (-1, 0, 0), giving (0, 1, 0).
    const Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  // The conjugate, which equals the inverse only at unit length.
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  // A set angle of -30 reads back as 330. With x close to 90 or 270, x snaps to that value and z
  // reads 0, y carrying the remaining turn.
  Vector3 eulerAngles() const;  // each in [0, 360)
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Alpha blends like the other channels and none is clamped; halfway from white() to clear() is
  // (0.5, 0.5, 0.5, 0.5), darker as well as fainter.
  static constexpr Color lerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

namespace mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Holds at the ends: lerp(2, 6, 1.5) is 6, where lerpUnclamped gives 8.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute: near 1000 neighbouring floats are about 6e-5 apart, so the default
// eps accepts only equal values there.
inline bool approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
}  // namespace mathf

}  // namespace engine
