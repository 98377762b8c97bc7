#pragma once
// A UI text laid out in its rectangle.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  bool bestFit = false;

  // How lines sit within the rectangle, from the alignment's column.
  TextAlignment lineAlignment() const { return alignmentOf(alignment); }
  bool bold() const;
};

}  // namespace engine
