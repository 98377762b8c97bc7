#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  float m = axis.magnitude();
  if (m == 0) return identity();
  float h = degrees * mathf::Deg2Rad * 0.5f;
  float s = std::sin(h) / m;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(Vector3 d) {
  // Most objects never turn; the product below gives exactly the identity for them.
  if (d.x == 0 && d.y == 0 && d.z == 0) return identity();
  // Z first, then X, then Y: q = qy * qx * qz.
  return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of euler() for the Z-X-Y order.
  auto wrap = [](float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
  };
  float sinX = 2.0f * (w * x - y * z);
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * mathf::Rad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * mathf::Rad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * mathf::Rad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * mathf::Rad2Deg;
  }
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
