/*
 * Turns a board's position, cell size and cell counts into the lines and boxes of a debug overlay.
 * drawOverlay is the way in: it lets SetValues refresh the stored corner frame, then adds corner
 * marks and cell boxes as the board's switches ask. Cell centres come from that frame through
 * operator(), which picks the square or the hexagon layout by the board type. Without a board
 * nothing is drawn.
 */
#include "board/VisualizedGrid.h"

#include "board/GameManager.h"
#include "engine/core/GameObject.h"

using engine::Vector2;
using engine::Vector3;

// Changes this frame in place; the returned value is a copy, so altering it leaves the frame
// alone.
VisualizedGrid::VectorFrame VisualizedGrid::VectorFrame::Set(Vector2 tl, Vector2 tr, Vector2 bl, Vector2 br,
                                                             float frameZ) {
  TopL = tl;
  TopR = tr;
  BottomL = bl;
  BottomR = br;
  z = frameZ;
  return *this;
}

// The half step leads from the cell's corner to its centre: with BottomL (-4, -3) and step 2, cell
// (1, 0) lies at (-1, -2).
Vector3 VisualizedGrid::VectorFrame::CalculatePosFromBottomLeft(int x, int y, float step) const {
  return {BottomL.x + x * step + step / 2, BottomL.y + y * step + step / 2, z};
}

// Even columns go up a quarter step and odd ones down, so neighbouring columns are half a step
// apart. The factor scales the whole x, the frame's origin included; drawOverlay scales its corner
// marks the same way so that both fit together.
Vector3 VisualizedGrid::VectorFrame::CalculatePosFromBottomLeftHex(int x, int y, float step) const {
  Vector3 p = CalculatePosFromBottomLeft(x, y, step);
  return {p.x * 0.865f, x % 2 != 0 ? p.y - step / 4 : p.y + step / 4, p.z};
}

Vector3 VisualizedGrid::VectorFrame::CalculatePosFromTopLeft(int x, int y, float step) const {
  return {TopL.x + x * step + step / 2, TopL.y - (y * step + step / 2), z};
}

Vector3 VisualizedGrid::VectorFrame::CalculatePosFromTopRight(int x, int y, float step) const {
  return {TopR.x - (x * step + step / 2), TopR.y - (y * step + step / 2), z};
}

Vector3 VisualizedGrid::VectorFrame::CalculatePosFromBottomRight(int x, int y, float step) const {
  return {BottomR.x - (x * step + step / 2), BottomR.y + y * step + step / 2, z};
}

// Must stay equal to the factor in CalculatePosFromBottomLeftHex, or boxes and corner marks part
// from the cell centres.
float VisualizedGrid::ratio() const { return gm && gm->boardType == BoardType::Hexagon ? 0.865f : 1.0f; }

float VisualizedGrid::yOffset() const { return gm && gm->boardType == BoardType::Hexagon ? 0.25f : 0.0f; }

Vector3 VisualizedGrid::TileSize2D() const {
  const float s = gm ? gm->size * ratio() : 0;
  return {s, s, 0.01f};
}

// The padding is taken off the whole side, not off each edge; 100 leaves a box of no size.
Vector3 VisualizedGrid::TileSize2DPadded() const {
  const float s = gm ? gm->size * ratio() * (1 - gm->paddingPercentage / 100) : 0;
  return {s, s, 0.01f};
}

Vector3 VisualizedGrid::operator()(int x, int y) const {
  const float step = gm ? gm->size : 0;
  return gm && gm->boardType == BoardType::Hexagon ? Corners.CalculatePosFromBottomLeftHex(x, y, step)
                                                   : Corners.CalculatePosFromBottomLeft(x, y, step);
}

void VisualizedGrid::SetValues() {
  GameManager* g = gm.get();
  if (!g) return;
  // With a refreshRate of 7, six calls keep the old corners and the seventh recomputes them, so a
  // moved board shows late. A rate of 1 or less recomputes on each call.
  if (++internalTimer < refreshRate) return;
  internalTimer = 0;
  const Vector3 p = g->transform()->position();
  // The board's position is taken as its centre: 8 columns of size 1 reach 4 to each side.
  const float hw = g->size * g->boardWidth / 2, hh = g->size * g->boardHeight / 2;
  Corners.Set({p.x - hw, p.y + hh}, {p.x + hw, p.y + hh}, {p.x - hw, p.y - hh}, {p.x + hw, p.y - hh}, p.z);
}

std::vector<VisualizedGrid::Shape> VisualizedGrid::drawOverlay() {
  std::vector<Shape> out;
  GameManager* g = gm.get();
  if (!g) return out;
  SetValues();
  const float r = ratio(), off = yOffset(), s = g->size, z = Corners.z - 0.5f;
  const engine::Color red{1, 0, 0, 1};
  auto line = [&](Vector2 from, Vector2 to) {
    out.push_back({Shape::Line, {from.x * r, from.y, z}, {to.x * r, to.y, z}, red});
  };
  if (g->showCorners) {
    // Hexagon columns are shifted up and down, so the top marks move up and the bottom marks down
    // to make room; for other boards the offset is 0.
    const Vector2 tl{Corners.TopL.x, Corners.TopL.y + off}, tr{Corners.TopR.x, Corners.TopR.y + off};
    const Vector2 bl{Corners.BottomL.x, Corners.BottomL.y - off}, br{Corners.BottomR.x, Corners.BottomR.y - off};
    line(tl, {tl.x + s, tl.y});
    line(tl, {tl.x, tl.y - s});
    line(tr, {tr.x - s, tr.y});
    line(tr, {tr.x, tr.y - s});
    line(bl, {bl.x + s, bl.y});
    line(bl, {bl.x, bl.y + s});
    line(br, {br.x - s, br.y});
    line(br, {br.x, br.y + s});
  }
  if (g->showGrid || g->showPaddedTile)
    for (int x = 0; x < g->boardWidth; ++x)
      for (int y = 0; y < g->boardHeight; ++y) {
        if (g->showGrid) out.push_back({Shape::WireBox, (*this)(x, y), TileSize2D(), {0, 1, 0, 1}});
        if (g->showPaddedTile) out.push_back({Shape::WireBox, (*this)(x, y), TileSize2DPadded(), {0, 0, 1, 1}});
      }
  return out;
}
