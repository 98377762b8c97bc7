#pragma once
// Draws a frame's draw list with an SDL renderer: world sprites and text meshes through the main camera,
// then the UI canvases, in list order. The screen (Screen::width x Screen::height) is scaled to the
// renderer's output and letterboxed: the bars are black, the screen shows the camera's background colour.
// World items are drawn within the camera's rect (black around it); the UI covers the whole screen.
// What falls outside the output or is fully transparent is not drawn (nor made into a texture).
// Sprites are drawn as the sprite table says (shapes through the shape cache, images from their files); a
// name the table lacks draws a magenta outlined square and is logged once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/window/DirectBlend.h"
#include "engine/window/Letterbox.h"
#include "engine/window/Mesh.h"
#include "engine/window/ShapeCache.h"
#include "engine/window/SpriteTable.h"
#include "engine/window/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer {
 public:
  // The renderer stays the caller's; the table must outlive this object. `output`: the surface a software
  // renderer draws into (SDL_CreateSoftwareRenderer's), so that shapes are blended onto it directly, faster
  // than through SDL (DirectBlend); a software renderer of a window finds the window's surface itself.
  explicit SdlRenderer(SDL_Renderer* renderer, const SpriteTable& table = SpriteTable::builtIn(),
                       SDL_Surface* output = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // An area of output pixels, x0..x1 by y0..y1 (ends excluded).
  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Area meet(const Area& other) const;  // the overlap, empty when none
    void add(const Area& other);          // grows to hold the other too
    bool operator==(const Area&) const = default;
  };

  // Draws the current scene (DrawList::build()) over the whole output; the caller presents.
  void render();
  void render(const std::vector<DrawItem>& items);
  // Draws only what changed since the last call, on an output that still holds that frame (a window's own
  // surface, an off-screen one): the areas where items appeared, went, or changed are cleared and drawn
  // again with everything over them. The first call, a new output size, a moved or zoomed camera, or items
  // that changed places in the drawing order draw everything. Returns the areas drawn (none when nothing
  // changed), for the caller to present.
  // With Redraw::Whole (an output that does not keep its pixels) a frame that changed is drawn whole.
  enum class Redraw { Areas, Whole };
  std::vector<Area> renderChanges(const std::vector<DrawItem>& items, Redraw redraw = Redraw::Areas);
  // The same for the draw phase's list: when the last call drew the list's frame before this one, only the
  // items the list says it changed are looked at (the others are the last frame's as they were), rather
  // than every item compared with the last frame's.
  std::vector<Area> renderChanges(const DrawList& list, Redraw redraw = Redraw::Areas);
  // The output pixels each item would cover, in the list's order, drawing nothing: the bounds of what a
  // frame shows, for checks of a screen's layout.
  std::vector<Area> measure(const std::vector<DrawItem>& items);
  // The next renderChanges draws everything (the output lost its picture).
  void forgetLastFrame() { last_.valid = false; }
  // Overlapping areas joined, cut to `within`; beyond kMostAreas, the nearest joined until that many are left.
  static std::vector<Area> mergeAreas(const std::vector<Area>& areas, const Area& within);
  static constexpr size_t kMostAreas = 8;

  // The letterbox of the last frame, in output pixels.
  const Letterbox& letterbox() const { return box_; }
  TextCache& texts() { return *texts_; }
  ShapeCache& shapes() { return *shapes_; }
  SDL_Renderer* sdl() const { return renderer_; }

  // How a text mesh's font size becomes world units: one em is characterSize x fontSize x this.
  static constexpr float kTextMeshUnitsPerPoint = 0.1f;
  // The font size of a text mesh whose fontSize is 0.
  static constexpr int kTextMeshDefaultSize = 13;

 private:
  // The output's size and letterbox, and the surface to blend onto directly (none when it cannot be).
  void beginFrame();
  // renderChanges of the list's frame after the one drawn last.
  std::vector<Area> renderListed(const DrawList& list, Redraw redraw);
  // Draws the areas that changed, or everything when `full` (then `bounds`, the items' areas, are measured
  // again); returns the areas drawn.
  std::vector<Area> drawChanged(const std::vector<DrawItem>& items, std::vector<Area>& bounds, std::vector<Area> dirty,
                                bool full, Redraw redraw, const Camera* camera);
  void clear(const Camera* camera);
  // Fills the area with the bars' black and the camera's part of it with its background.
  void fillBackground(const Area& area, const Camera* camera);
  // The frame's areas in output pixels: the screen and, within it, the camera's rect.
  void placeAreas(const Camera* camera);
  // Clips to the area being drawn, cut to the camera's area for world items or the screen for UI; false
  // when nothing of it is left.
  bool clipFor(bool ui);
  // Clips to the area (within the base) unless it is clipped there already; false when it is empty.
  bool clipTo(const Area& a);
  void drawItem(const DrawItem& item, const Camera* camera);
  void drawSprite(const DrawItem& item, const Placement& p);
  void drawImage(const DrawItem& item, const Placement& p);
  void drawText(const DrawItem& item, const Placement& p);
  void drawStyle(const DrawItem& item, const std::string& key, const SpriteStyle& style, Vector2 min, Vector2 max,
                 const Placement& p);
  // A square of one colour: drawn as two coloured triangles, with no texture.
  static bool plainRectangle(const SpriteStyle& style);
  void drawPlain(const SpriteStyle& style, Color tint, Vector2 min, Vector2 max, const Placement& p);
  // A plain upright rectangle of one colour over the whole clip, filled or blended onto the output directly
  // (SDL would make it two triangles, drawn through a picture of their own); false when SDL draws it.
  bool fillDirect(const Mesh& mesh, const Placement& p);
  void drawLabel(const SpriteStyle& style, Color tint, Vector2 min, Vector2 max, const Placement& p);
  void drawTexture(SDL_Texture* texture, Vector2 min, Vector2 max, const Placement& p, Color tint);
  // Where a texture of tw x th goes for min..max placed.
  struct Spot {
    bool shows = false;     // it covers some area
    bool upright = false;   // neither turned nor mirrored
    bool unscaled = false;  // upright, at its own size on whole pixels
    bool mirrored = false;
    double angle = 0;       // degrees, clockwise on the output
    float x = 0, y = 0, w = 0, h = 0;  // the rectangle SDL turns about its top-left corner
  };
  static Spot spotOf(Vector2 min, Vector2 max, const Placement& p, int tw, int th);
  // Blends the pixels onto the output directly when they go there unscaled and untinted; false when they
  // need SDL's drawing.
  bool blendDirect(const SDL_Surface* pixels, Vector2 min, Vector2 max, const Placement& p, Color tint,
                   const DirectBlend::Runs* runs = nullptr);
  // Draws the pixels turned or mirrored onto the output directly (DirectBlend::drawMapped), rather than through
  // SDL's turned copy, which makes a new turned picture of the whole texture on every call; false when they
  // need SDL's drawing (no output to draw on, no pixels, or upright).
  // `blocks`: the picture's, kept with it, when the cache has them.
  bool drawTurned(const SDL_Surface* pixels, Vector2 min, Vector2 max, const Placement& p, Color tint,
                  DirectBlend::LazyBlocks* blocks = nullptr);
  void drawTexturedMesh(SDL_Texture* texture, const Mesh& mesh, const Placement& p);
  // A filled image's shown part of a shape's picture blended onto the output directly: its triangles drawn by
  // SDL once into pictures of their own the second frame in a row the part is the same, kept with the shape's
  // picture while it stays so; false when it needs SDL's drawing (then, and for a large part).
  bool drawFilled(ShapeCache::Picture& picture, const Mesh& mesh, const Placement& p);
  // The pixels with their top-left corner at (x, y) blended onto the output within the clip, over the deferred
  // background's pixel where it is still to fill.
  void blendOntoOutput(const SDL_Surface* pixels, int x, int y, const DirectBlend::Runs* runs);

  // The output pixels the item covers (drawn nothing).
  Area boundsOf(const DrawItem& item, const Camera* camera);
  // While measuring: min..max, placed, added to the area measured.
  void grow(Vector2 min, Vector2 max, const Placement& p);
  // Some of min..max, placed, falls on the output.
  bool onOutput(Vector2 min, Vector2 max, const Placement& p) const;
  Placement worldPlacement(const DrawItem& item, const Camera& camera) const;
  // The output pixels of a clipped world item's clip rectangle, within the camera's area.
  Area clipArea(const DrawItem& item, const Camera& camera) const;
  Placement uiPlacement(const DrawItem& item) const;
  // The sprite's style and its shape cache key; the placeholder for a name the table lacks.
  const SpriteStyle& styleOf(const std::string& sprite, std::string& key);
  SDL_Texture* imageOf(const SpriteStyle& style, const std::string& sprite);

  SDL_Renderer* renderer_;
  const SpriteTable& table_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<ShapeCache> shapes_;
  struct View {
    bool camera = false;
    Vector3 position;
    float rotation = 0, size = 0;
    Color background;
    Camera::Rect rect;
    int width = 0, height = 0;
    bool operator==(const View&) const = default;
  };
  View viewOf(const Camera* camera) const;

  Letterbox box_;
  Area screen_, world_;  // the letterboxed screen; the camera's rect within it
  Area drawing_;          // the area this pass draws (the whole output, or one changed area)
  int clippedFor_ = -1;   // the clip set: -1 none yet, 0 world, 1 UI
  Area base_;             // and its area
  Area clip_;             // the area clipped to now: the base, or a clipped item's part of it
  int outputWidth_ = 0, outputHeight_ = 0;
  Area* measuring_ = nullptr;  // set while boundsOf runs
  // The frame renderChanges drew last.
  struct Drawn {
    bool valid = false;
    View view;
    std::vector<DrawItem> items;
    std::vector<std::pair<const void*, int>> keys;
    std::vector<Area> bounds;
  } last_;
  // The list whose frame (followedFrame_) the last frame is; how many times the last frame was kept.
  const DrawList* followed_ = nullptr;
  uint64_t followedFrame_ = 0;
  uint64_t updates_ = 0;
  // This frame's keys and bounds, swapped with the last frame's once drawn; the table that counts the keys.
  std::vector<std::pair<const void*, int>> keys_;
  std::vector<Area> bounds_;
  std::vector<std::pair<const void*, int>> seen_;
  // The list render() builds, kept for the next frame's building.
  std::vector<DrawItem> frameItems_;
  DrawList::Space frameSpace_;
  void countItemsPerObject(const std::vector<DrawItem>& items, std::vector<std::pair<const void*, int>>& keys);
  bool separateTriangles_ = false;
  SDL_Surface* output_ = nullptr;
  // A software renderer whose output surface is known, built where DirectBlend is available.
  bool blendsDirectly_ = false;
  SDL_Surface* direct_ = nullptr;  // this frame's output surface, when blending onto it
  // The camera's background on the direct surface, filled a tile at a time just before something is drawn
  // over the tile (so that the drawing finds its pixels in the processor's cache) and the rest once the
  // area is drawn. Plain rectangles over the whole area while none of it is filled change only its pixel.
  struct Deferred {
    bool active = false;
    Area area;
    uint32_t pixel = 0;
    int columns = 0, rows = 0;
    std::vector<uint8_t> filled;  // by tile, row by row from the area's top left
    size_t filledCount = 0;
    // The tiles a part `m` of the area touches: columns c0 to c1 and rows r0 to r1, ends included.
    void tilesOf(const Area& m, int& c0, int& c1, int& r0, int& r1) const;
    // The output pixels of tile row r's columns c up to `end` (excluded), within the area.
    Area tiles(int r, int c, int end) const;
  } deferred_;
  static constexpr int kDeferredTile = 32;
  void deferFill(const Area& area, uint32_t pixel);
  // Before drawing within the area: the deferred background under it filled.
  void fillDeferred(const Area& area);
  // Before drawing within lo..hi and `margin` pixels around it.
  void fillDeferred(Vector2 lo, Vector2 hi, float margin);
  void finishDeferred();
  // Before SDL draws the triangles.
  void fillDeferredUnder(const std::vector<SDL_Vertex>& verts);
  std::map<std::string, SDL_Texture*> images_;  // by file, or by sprite for a run-time picture; null when it did not load
  std::map<std::string, SpriteStyle> pictureStyles_;  // run-time pictures, by sprite
  std::set<std::string> warned_;
  bool warnedNoCamera_ = false;
};

}  // namespace engine
