#pragma once
// Text drawn in the world, placed by an anchor point on the object's position.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Which point of the text block sits on the position (shared with UI texts).
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// Alignment of lines within the block.
enum class TextAlignment { Left, Center, Right };

// The column of an anchor as a line alignment (UpperRight -> Right).
TextAlignment alignmentOf(TextAnchor anchor);

class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 0;  // 0: the font's own size
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  int sortingOrder = 0;
  // Text meshes sort with the sprites, on their renderer's layer.
  std::string sortingLayerName = "Default";
};

}  // namespace engine
