#pragma once
// A named sprite drawn in the world. The sprite table in resources/ says how the window draws each name;
// here it is plain data read by the draw list.
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// World-space axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 size;
  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  bool contains(Vector3 p) const;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Component {
 public:
  std::string sprite;  // empty: nothing drawn
  Color color = Color::white();
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  bool flipX = false;
  bool flipY = false;
  // Local draw size; zero means the sprite's natural 1x1 unit. Either is scaled by the transform.
  Vector2 size{};
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // The main texture offset of each of the renderer's materials, in texture units (1 is the whole
  // picture): the picture slides by it and wraps round. A sprite draws with its first material.
  // Every renderer has one, so its room comes from the pool.
  detail::PoolVector<Vector2> materialOffsets = detail::PoolVector<Vector2>(1);

  // Size in local units before the transform's scale (zero when no sprite is set).
  Vector2 localSize() const;
  // Box around the drawn quad after the transform's position, rotation and lossy scale; a box of size
  // zero at the position when no sprite is set.
  Bounds bounds() const;
};

}  // namespace engine
