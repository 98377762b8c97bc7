#include "engine/window/FillRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
using Polygon = FillRegion::Polygon;

// Wedge corners this far out reach every point of the rectangle from any centre on it.
constexpr float kReach = 4;

Polygon box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Vector2 dir(float degrees) { return {std::cos(degrees * mathf::Deg2Rad), std::sin(degrees * mathf::Deg2Rad)}; }

// The sweep from `from` to `to` degrees (from < to, counter-clockwise) about c, as wedges of at most 90
// degrees so each one is convex.
std::vector<Polygon> wedges(Vector2 c, float from, float to) {
  std::vector<Polygon> out;
  int n = std::max(1, static_cast<int>(std::ceil((to - from) / 90.0f - 1e-4f)));
  for (int i = 0; i < n; ++i) {
    float a0 = from + (to - from) * i / n, a1 = from + (to - from) * (i + 1) / n;
    out.push_back({c, c + dir(a0) * kReach, c + dir(a1) * kReach});
  }
  return out;
}

struct Sweep {
  Vector2 centre;
  float start;  // degrees, where an amount of 0 begins
  float span;   // degrees at an amount of 1
};

// Centre and start of the radial fills: 360 from an edge direction, 180 across an edge, 90 from a corner.
Sweep sweepOf(Image::FillMethod method, int origin, bool clockwise) {
  origin = ((origin % 4) + 4) % 4;
  if (method == Image::FillMethod::Radial360) {
    static const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
    return {{0.5f, 0.5f}, starts[origin], 360};
  }
  if (method == Image::FillMethod::Radial180) {
    static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
    static const float outward[4] = {270, 180, 90, 0};
    return {mids[origin], outward[origin] + (clockwise ? -90.0f : 90.0f), 180};
  }
  static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom left, top left, top right, bottom right
  static const float low[4] = {0, 270, 180, 90};                        // the quarter inside, counter-clockwise
  return {corners[origin], low[origin] + (clockwise ? 90.0f : 0.0f), 90};
}

float cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

MeshVertex lerp(const MeshVertex& a, const MeshVertex& b, float t) {
  return {Vector2{mathf::lerpUnclamped(a.position.x, b.position.x, t), mathf::lerpUnclamped(a.position.y, b.position.y, t)},
          Color::lerpUnclamped(a.color, b.color, t),
          Vector2{mathf::lerpUnclamped(a.uv.x, b.uv.x, t), mathf::lerpUnclamped(a.uv.y, b.uv.y, t)}};
}

// Sutherland-Hodgman: the polygon cut by each edge of the convex piece in turn.
std::vector<MeshVertex> clipPolygon(std::vector<MeshVertex> poly, const Polygon& piece, Vector2 min, Vector2 size) {
  auto rel = [&](const MeshVertex& v) {
    return Vector2{(v.position.x - min.x) / size.x, (v.position.y - min.y) / size.y};
  };
  for (size_t e = 0; e < piece.size() && !poly.empty(); ++e) {
    Vector2 a = piece[e], b = piece[(e + 1) % piece.size()];
    std::vector<MeshVertex> next;
    for (size_t i = 0; i < poly.size(); ++i) {
      const MeshVertex &p = poly[i], &q = poly[(i + 1) % poly.size()];
      float dp = cross(a, b, rel(p)), dq = cross(a, b, rel(q));
      if (dp >= 0) next.push_back(p);
      if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
    }
    poly = std::move(next);
  }
  return poly;
}
}  // namespace

std::vector<Polygon> FillRegion::pieces(Image::FillMethod method, int origin, bool clockwise, float amount) {
  amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  if (amount >= 1) return {box(-1, -1, 2, 2)};
  switch (method) {
    case Image::FillMethod::Horizontal:
      return {origin == 1 ? box(1 - amount, -1, 2, 2) : box(-1, -1, amount, 2)};
    case Image::FillMethod::Vertical:
      return {origin == 1 ? box(-1, 1 - amount, 2, 2) : box(-1, -1, 2, amount)};
    default: {
      Sweep s = sweepOf(method, origin, clockwise);
      float angle = s.span * amount;
      return clockwise ? wedges(s.centre, s.start - angle, s.start) : wedges(s.centre, s.start, s.start + angle);
    }
  }
}

Mesh FillRegion::clip(const Mesh& triangles, Vector2 min, Vector2 max, const std::vector<Polygon>& pieces) {
  Mesh out;
  Vector2 size{max.x - min.x, max.y - min.y};
  if (size.x == 0 || size.y == 0) return out;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::vector<MeshVertex> tri(triangles.begin() + t, triangles.begin() + t + 3);
    for (const Polygon& piece : pieces) {
      std::vector<MeshVertex> poly = clipPolygon(tri, piece, min, size);
      for (size_t i = 1; i + 1 < poly.size(); ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
    }
  }
  return out;
}

}  // namespace engine
