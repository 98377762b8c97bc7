#pragma once
// Tells whether a frame's picture differs from the last one drawn: its draw list, the main camera (place,
// turn, size, background) and the output size. While the picture stands still (nothing tweened, animated,
// emitted or moved by the player) the window shows the frame it has and draws nothing.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

class RedrawCheck {
 public:
  // True when the picture differs from the one of the last call that returned true (always the first time);
  // it is then remembered.
  bool changed(const std::vector<DrawItem>& items, const Camera* camera, int outputWidth, int outputHeight);
  // The next call says true (the window was shown again or uncovered and lost its picture).
  void invalidate() { valid_ = false; }

 private:
  struct View {
    bool camera = false;
    Vector3 position;
    float rotation = 0;
    float size = 0;
    Color background;
    int width = 0, height = 0;
    bool operator==(const View&) const = default;
  };

  bool valid_ = false;
  View view_;
  std::vector<DrawItem> items_;
};

}  // namespace engine
