/*
 * Takes an anchor's column as its remainder by three: MiddleRight (5) gives Right (2).
 */
#include "engine/render/TextMesh.h"

namespace engine {

TextAlignment alignmentOf(TextAnchor anchor) {
  return static_cast<TextAlignment>(static_cast<int>(anchor) % 3);
}

}  // namespace engine
