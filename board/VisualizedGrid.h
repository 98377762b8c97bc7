#pragma once
// The board's debug overlay as data: the four corners of the board and a box per cell, which a front-end
// may draw. Corners are recomputed only on every refreshRate-th drawing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameManager;

class VisualizedGrid : public engine::Component {
 public:
  struct VectorFrame {
    engine::Vector2 TopL, TopR, BottomL, BottomR;
    float z = 0;

    VectorFrame() = default;
    explicit VectorFrame(engine::Vector2 kickstart)
        : TopL(kickstart), TopR(kickstart), BottomL(kickstart), BottomR(kickstart) {}
    VectorFrame(engine::Vector2 tl, engine::Vector2 tr, engine::Vector2 bl, engine::Vector2 br, float frameZ = 0)
        : TopL(tl), TopR(tr), BottomL(bl), BottomR(br), z(frameZ) {}
    VectorFrame Set(engine::Vector2 tl, engine::Vector2 tr, engine::Vector2 bl, engine::Vector2 br, float frameZ);
    engine::Vector3 CalculatePosFromBottomLeft(int x, int y, float step) const;
    engine::Vector3 CalculatePosFromBottomLeftHex(int x, int y, float step) const;
    engine::Vector3 CalculatePosFromTopLeft(int x, int y, float step) const;
    engine::Vector3 CalculatePosFromTopRight(int x, int y, float step) const;
    engine::Vector3 CalculatePosFromBottomRight(int x, int y, float step) const;
  };

  // One line or wire box of the overlay.
  struct Shape {
    enum Kind { Line, WireBox } kind = Line;
    engine::Vector3 a, b;  // line ends, or box centre and size
    engine::Color color;
  };

  int refreshRate = 7;
  int internalTimer = 0;
  engine::Ref<GameManager> gm;
  VectorFrame Corners;

  float ratio() const;
  float yOffset() const;
  engine::Vector3 TileSize2D() const;
  engine::Vector3 TileSize2DPadded() const;
  // The centre of cell [x, y] in the frame.
  engine::Vector3 operator()(int x, int y) const;
  void SetValues();
  // One drawing of the overlay: what the board's debug switches ask for.
  std::vector<Shape> drawOverlay();
};
