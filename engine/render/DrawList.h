#pragma once
// What one frame draws, back to front: world sprites and text meshes first, then the UI canvas by canvas.
// The window renderer consumes the list; tests inspect it.
//
// World order: sorting layer, then sortingOrder, then depth (larger z, farther from the camera, first),
// then creation order of the component. UI order: canvas sortingOrder (then canvas creation), then the
// canvas hierarchy depth-first, parents before children, siblings in order. A canvas nested in another
// draws in place within its parent's hierarchy.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"

namespace engine {

class GameObject;

// Named sorting layers and their order; "Default" is 0. Unknown names sort as "Default".
class SortingLayers {
 public:
  // Adds a layer, or moves an existing one to the new order.
  static void add(const std::string& name, int order);
  static bool has(const std::string& name);
  static int order(const std::string& name);
  // Back to "Default" alone.
  static void reset();
};

enum class DrawKind { Sprite, TextMesh, Image, Text, Graphic };

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  // UI items are in canvas units (relative to their root canvas); world items in world units.
  bool ui = false;
  Ref<GameObject> object;
  std::string name;    // the object's name
  std::string sprite;  // sprites and images
  std::string text;    // text meshes and texts

  Vector3 position;      // the object's position (world, or canvas units from the canvas)
  float rotation = 0;    // degrees about z
  Vector2 scale{1, 1};   // lossy scale (relative to the canvas for UI)
  Vector2 rectMin, rectMax;  // world: the sprite's bounds; UI: the element's rectangle
  Color color;           // alpha already multiplied by the canvas groups above

  int sortingLayer = 0;  // the layer's order (world)
  int sortingOrder = 0;  // the renderer's order (world) or the canvas's (UI)
  float canvasScale = 1; // UI: canvas units to screen pixels

  bool flipX = false, flipY = false;
  Vector2 textureOffset;  // sprites: the picture slides by this (texture units) and wraps round

  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // within 0..1
  bool preserveAspect = false;

  int fontSize = 0;
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  bool bold = false;
  float lineSpacing = 1;
  bool wrap = false;
  bool bestFit = false;

  // World items under a ClipRect: drawn only within clipMin..clipMax (world units).
  bool clipped = false;
  Vector2 clipMin, clipMax;

  // Same object drawn the same way.
  bool operator==(const DrawItem&) const = default;
};

namespace detail {
// A world item's place in the drawing order: back to front, lower layer and order first, then the farther
// (larger z), then the older; `item` is where the item waits to be sorted, `sub` a particle's number.
struct DrawSortKey {
  int layer, order;
  float z;
  int64_t id;
  uint32_t item;
  int sub = 0;
  bool operator<(const DrawSortKey& o) const {
    return std::tuple(layer, order, -z, id, sub) < std::tuple(o.layer, o.order, -o.z, o.id, o.sub);
  }
};
}  // namespace detail

// Brings the list up to date in the draw phase of every frame once made (Engine::current().system<DrawList>()).
// A frame in which no object, component, parent, sibling order, canvas, clip or canvas group changed keeps
// the last list and makes again only the items whose transforms (or a parent's) moved or whose drawing
// fields changed; any other change, or an item that changes its place in the drawing order, rebuilds it whole.
class DrawList : public System {
 public:
  static constexpr Phase phase = Phase::Draw;
  DrawList();
  ~DrawList() override;

  // The list for the scene as it is now. Sprites without a sprite name and empty texts are left out;
  // a UI image without a sprite still draws (a plain coloured rectangle).
  static std::vector<DrawItem> build();
  // What a rebuild keeps from one frame to the next, so that building allocates next to nothing.
  struct Space {
    std::vector<DrawItem> items;  // the world's items before sorting
    std::vector<detail::DrawSortKey> entries;
    std::vector<uint32_t> order;
  };
  // The same list, built into `out` (whose items and text buffers are reused).
  static void build(std::vector<DrawItem>& out, Space& space);

  void onFrame() override;
  // The list of the last drawn frame.
  const std::vector<DrawItem>& items() const { return items_; }
  // Whether the last frame rebuilt the list whole; if not, the places of the items it changed (none when
  // the list is the one of the frame before).
  bool rebuiltWhole() const { return rebuilt_; }
  const std::vector<uint32_t>& changed() const { return changed_; }
  // How many frames have brought the list up to date: a reader that saw frame n - 1 and now sees frame n
  // knows that only the items changed() lists differ from what it saw.
  uint64_t frame() const { return frame_; }

  struct Memory;

 private:
  // Updates the last list in place; false when it has to be rebuilt whole.
  bool refresh();

  std::vector<DrawItem> items_;
  Space space_;
  std::unique_ptr<Memory> memory_;
  bool rebuilt_ = true;
  std::vector<uint32_t> changed_;
  uint64_t frame_ = 0;
};

}  // namespace engine
