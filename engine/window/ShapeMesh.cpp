/*
 * Cuts a sprite shape into coloured triangles that fill a given box. outline makes a closed
 * counter-clockwise loop of points and a centre; build moves that loop inwards by the outline's
 * width, joins the two loops with a band for the outline and fans the inner one from the centre
 * for the fill. Rings take their own path, as a fan would cover the hole. The direction of the
 * loop matters: inset finds the inner side from it. Triangles are appended to the caller's mesh,
 * which is not cleared.
 */
#include "engine/window/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
using Points = std::vector<Vector2>;

constexpr float kRingHole = 0.62f;  // inner radius of a ring, of its outer radius

Vector2 dir(float radians) { return {std::cos(radians), std::sin(radians)}; }
float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 normalized(Vector2 v) {
  float m = v.magnitude();
  return m > 0 ? v * (1 / m) : Vector2{};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Unit outlines are made in any box, then stretched to fill the one asked for.
Points fitToBox(Points pts, float w, float h, Vector2& centre) {
  // Needs at least one point. A loop with no extent along an axis is scaled by 0 there instead of
  // dividing by zero.
  Vector2 lo = pts[0], hi = pts[0];
  for (Vector2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vector2 mid = (lo + hi) * 0.5f;
  float sx = hi.x > lo.x ? w / (hi.x - lo.x) : 0, sy = hi.y > lo.y ? h / (hi.y - lo.y) : 0;
  auto map = [&](Vector2 p) { return Vector2{(p.x - mid.x) * sx, (p.y - mid.y) * sy}; };
  for (Vector2& p : pts) p = map(p);
  // The centre goes through the same mapping, so it keeps its place within the shape. A star's
  // tips span y from 1 to about -0.81, so in a box 100 high its centre ends about 5.3 below the
  // middle.
  centre = map(centre);
  return pts;
}

// Drops points that (nearly) repeat the one before, so every edge has a direction to inset along.
Points withoutRepeats(const Points& pts) {
  Vector2 lo = pts.empty() ? Vector2{} : pts[0], hi = lo;
  for (Vector2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // The tolerance follows the larger side: 0.02 for a shape 200 wide. The end of the list is also
  // compared with its start, since the loop closes on itself.
  float eps = std::max(hi.x - lo.x, hi.y - lo.y) * 1e-4f;
  Points out;
  for (Vector2 p : pts)
    if (out.empty() || (p - out.back()).magnitude() > eps) out.push_back(p);
  while (out.size() > 1 && (out.front() - out.back()).magnitude() <= eps) out.pop_back();
  return out;
}

Points ellipse(float rx, float ry, int segments) {
  Points pts;
  for (int i = 0; i < segments; ++i) {
    Vector2 d = dir(2 * mathf::PI * i / segments);
    pts.push_back({d.x * rx, d.y * ry});
  }
  return pts;
}

Points roundedBox(float w, float h, float radius, int segments) {
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  // A square corner needs just one point. A rounded one at 72 segments gets 18 steps, so 19
  // points, with corner c sweeping from c to c + 1 quarter turns.
  int perCorner = r > 0 ? std::max(2, segments / 4) : 0;
  Vector2 corners[4] = {{w / 2 - r, h / 2 - r}, {-w / 2 + r, h / 2 - r}, {-w / 2 + r, -h / 2 + r}, {w / 2 - r, -h / 2 + r}};
  Points pts;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= perCorner; ++i) {
      float a = mathf::PI * 0.5f * (c + (perCorner ? static_cast<float>(i) / perCorner : 0.0f));
      pts.push_back(corners[c] + dir(a) * r);
    }
  return pts;
}

Points star(Vector2& centre) {
  Points pts;
  for (int i = 0; i < 10; ++i) pts.push_back(dir(mathf::PI * (0.5f + i / 5.0f)) * (i % 2 ? 0.45f : 1.0f));
  centre = {0, 0};
  return pts;
}

Points drop(int segments, Vector2& centre) {
  // A round body with a point on top: the two tangents from the tip to the circle.
  const float tipY = 2.1f;
  // The angle at the circle's centre between the tip and a tangent point, about 61.6 degrees here.
  // The arc starts that far past the top and goes round to the same angle before it, so the
  // straight sides run smoothly into the body.
  float phi = std::acos(1 / tipY);
  Points pts{{0, tipY}};
  int n = std::max(8, segments);
  for (int i = 0; i <= n; ++i) pts.push_back(dir(mathf::PI * 0.5f + phi + (2 * mathf::PI - 2 * phi) * i / n));
  centre = {0, 0};
  return pts;
}

// A square on its corner with a half circle on each upper side: sharp at the tip and the notch, so the
// outline's inset stays even there.
Points heart(int segments, Vector2& centre) {
  const float r = std::sqrt(0.5f);
  int n = std::max(8, segments / 2);
  Points pts{{0, -1}};
  for (Vector2 lobe : {Vector2{0.5f, 0.5f}, Vector2{-0.5f, 0.5f}}) {
    // The right lobe runs from (1, 0) to the notch at (0, 1), the left one from the notch to (-1,
    // 0). The notch is therefore added twice, and withoutRepeats drops the second.
    float from = lobe.x > 0 ? -45.0f : 45.0f;
    for (int i = 0; i <= n; ++i) pts.push_back(lobe + dir((from + 180.0f * i / n) * mathf::Deg2Rad) * r);
  }
  centre = {0, -0.1f};
  return withoutRepeats(pts);
}

Points hexagon(Vector2& centre) {
  Points pts;
  for (int i = 0; i < 6; ++i) pts.push_back(dir(mathf::PI * (0.5f + i / 3.0f)));
  centre = {0, 0};
  return pts;
}

// The edge moved inwards by `width`, vertex by vertex along the bisector of the two edge normals.
Points inset(const Points& pts, float width) {
  Points out(pts.size());
  size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    Vector2 e1 = normalized(cur - prev), e2 = normalized(next - cur);
    Vector2 n1{-e1.y, e1.x}, n2{-e2.y, e2.x};  // inward for a counter-clockwise edge
    Vector2 m = normalized(n1 + n2);
    // Dividing by this cosine moves both edges by the full width, not just the vertex: at a right
    // angle it is 0.707, so the corner moves 1.41 widths. The floor of 0.25 stops it at 4 widths.
    float c = std::max(dot(m, n1), 0.25f);  // limits the spike at sharp tips
    out[i] = cur + m * (width / c);
  }
  return out;
}

struct Emitter {
  Mesh& out;
  Vector2 offset;
  float cosR, sinR;
  Vector2 place(Vector2 p) const { return offset + Vector2{p.x * cosR - p.y * sinR, p.x * sinR + p.y * cosR}; }
  void tri(Vector2 a, Vector2 b, Vector2 c, Color col) {
    for (Vector2 p : {a, b, c}) out.push_back({place(p), col, {}});
  }
  void fan(Vector2 centre, const Points& loop, Color col) {
    if (col.a <= 0) return;
    for (size_t i = 0; i < loop.size(); ++i) tri(centre, loop[i], loop[(i + 1) % loop.size()], col);
  }
  // The loops are paired by index, so both must have the same number of points; each pair of edges
  // becomes two triangles.
  void band(const Points& outer, const Points& inner, Color col) {
    if (col.a <= 0) return;
    for (size_t i = 0, n = outer.size(); i < n; ++i) {
      size_t j = (i + 1) % n;
      tri(outer[i], outer[j], inner[j], col);
      tri(outer[i], inner[j], inner[i], col);
    }
  }
};

int segmentsFor(float w, float h, float pixelsPerUnit) {
  // About one segment for every 5 pixels of circumference: a radius of 40 pixels gives 50. Tiny
  // shapes still get 12, and from a radius of about 58 the count stays at 72.
  float radiusPx = std::max(w, h) * 0.5f * pixelsPerUnit;
  return std::clamp(static_cast<int>(2 * mathf::PI * radiusPx / 5), 12, 72);
}

void buildRing(Emitter& e, float w, float h, float edge, int segments, Color fill, Color line) {
  // The outline's width as a fraction of the radius, at most 0.19, where the outer and inner lines
  // meet and leave no fill. A 100 x 100 ring with an edge of 5 has lines from 1 to 0.9 and from
  // 0.72 to 0.62, with fill between.
  float ow = std::clamp(edge / (std::min(w, h) * 0.5f), 0.0f, (1 - kRingHole) / 2);
  auto loop = [&](float k) { return ellipse(w * 0.5f * k, h * 0.5f * k, segments); };
  e.band(loop(1), loop(1 - ow), line);
  e.band(loop(1 - ow), loop(kRingHole + ow), fill);
  e.band(loop(kRingHole + ow), loop(kRingHole), line);
}
}  // namespace

std::vector<Vector2> ShapeMesh::outline(SpriteShape shape, float w, float h, float corner, int segments,
                                        Vector2& centre) {
  centre = {0, 0};
  switch (shape) {
    case SpriteShape::Square: return roundedBox(w, h, 0, segments);
    case SpriteShape::RoundedSquare: return withoutRepeats(roundedBox(w, h, corner * std::min(w, h), segments));
    // With the radius at half the shorter side, neighbouring arcs end and start on the same point,
    // which would leave an edge without direction for inset.
    case SpriteShape::Bar: return withoutRepeats(roundedBox(w, h, std::min(w, h) * 0.5f, segments));
    case SpriteShape::Circle:
    case SpriteShape::Ring: return ellipse(w * 0.5f, h * 0.5f, segments);
    case SpriteShape::Diamond: return {{w / 2, 0}, {0, h / 2}, {-w / 2, 0}, {0, -h / 2}};
    // The shape function sets the centre before fitToBox runs, and fitToBox then rescales that
    // same variable through its reference.
    case SpriteShape::Hexagon: return fitToBox(hexagon(centre), w, h, centre);
    case SpriteShape::Star: return fitToBox(star(centre), w, h, centre);
    case SpriteShape::Drop: return fitToBox(drop(segments, centre), w, h, centre);
    case SpriteShape::Heart: return fitToBox(heart(segments, centre), w, h, centre);
  }
  return {};
}

void ShapeMesh::build(const SpriteStyle& style, Vector2 min, Vector2 max, Color tint, float pixelsPerUnit, Mesh& out) {
  // The corners may come in either order. The style's size scales the box about its middle, and a
  // box without area adds nothing.
  float w = std::fabs(max.x - min.x) * style.size, h = std::fabs(max.y - min.y) * style.size;
  if (w <= 0 || h <= 0) return;
  float rot = style.rotation * mathf::Deg2Rad;
  Emitter e{out, (min + max) * 0.5f, std::cos(rot), std::sin(rot)};
  Color fill = times(style.fill, tint), line = times(style.outline, tint);
  // The width is a fraction of the shorter side: 0.1 on a 200 x 100 box is 10. A transparent
  // outline takes no width, so the fill reaches the rim.
  float edge = style.outline.a > 0 ? style.outlineWidth * std::min(w, h) : 0;
  int segments = segmentsFor(w, h, pixelsPerUnit);
  if (style.shape == SpriteShape::Ring) return buildRing(e, w, h, edge, segments, fill, line);

  Vector2 centre;
  Points edgeLoop = outline(style.shape, w, h, style.corner, segments, centre);
  if (edgeLoop.size() < 3) return;
  if (edge <= 0) return e.fan(centre, edgeLoop, fill);
  // The fill starts on the very loop where the outline's band ends, so the two share an edge.
  Points inner = inset(edgeLoop, edge);
  e.band(edgeLoop, inner, line);
  e.fan(centre, inner, fill);
}

}  // namespace engine
