#pragma once
// Draws a frame's draw list with an SDL renderer: world sprites and text meshes through the main camera,
// then the UI canvases, in list order. The screen (Screen::width x Screen::height) is scaled to the
// renderer's output and letterboxed: the bars are black, the screen shows the camera's background colour.
// What falls outside the output or is fully transparent is not drawn (nor made into a texture).
// Sprites are drawn as the sprite table says (shapes through the shape cache, images from their files); a
// name the table lacks draws a magenta outlined square and is logged once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/window/Letterbox.h"
#include "engine/window/Mesh.h"
#include "engine/window/ShapeCache.h"
#include "engine/window/SpriteTable.h"
#include "engine/window/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;

class SdlRenderer {
 public:
  // The renderer stays the caller's; the table must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer, const SpriteTable& table = SpriteTable::builtIn());
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the current scene (DrawList::build()) over the whole output; the caller presents.
  void render();
  void render(const std::vector<DrawItem>& items);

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
  void clear(const Camera* camera);
  void drawItem(const DrawItem& item, const Camera* camera);
  void drawSprite(const DrawItem& item, const Placement& p);
  void drawImage(const DrawItem& item, const Placement& p);
  void drawText(const DrawItem& item, const Placement& p);
  void drawStyle(const DrawItem& item, const std::string& key, const SpriteStyle& style, Vector2 min, Vector2 max,
                 const Placement& p);
  // A square of one colour: drawn as two coloured triangles, with no texture.
  static bool plainRectangle(const SpriteStyle& style);
  void drawPlain(const SpriteStyle& style, Color tint, Vector2 min, Vector2 max, const Placement& p);
  void drawLabel(const SpriteStyle& style, Color tint, Vector2 min, Vector2 max, const Placement& p);
  void drawTexture(SDL_Texture* texture, Vector2 min, Vector2 max, const Placement& p, Color tint);
  void drawTexturedMesh(SDL_Texture* texture, const Mesh& mesh, const Placement& p);

  // Some of min..max, placed, falls on the output.
  bool onOutput(Vector2 min, Vector2 max, const Placement& p) const;
  Placement worldPlacement(const DrawItem& item, const Camera& camera) const;
  Placement uiPlacement(const DrawItem& item) const;
  // The sprite's style and its shape cache key; the placeholder for a name the table lacks.
  const SpriteStyle& styleOf(const std::string& sprite, std::string& key);
  SDL_Texture* imageOf(const SpriteStyle& style, const std::string& sprite);

  SDL_Renderer* renderer_;
  const SpriteTable& table_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<ShapeCache> shapes_;
  Letterbox box_;
  int outputWidth_ = 0, outputHeight_ = 0;
  bool separateTriangles_ = false;
  std::map<std::string, SDL_Texture*> images_;  // by file; null when it did not load
  std::set<std::string> warned_;
  bool warnedNoCamera_ = false;
};

}  // namespace engine
