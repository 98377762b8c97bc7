#pragma once
// The sprite table: how the window draws each sprite name, read from resources/sprite_table.json.
//   { "sprites": {
//       "piece_0": { "shape": "circle", "fill": "#e53935", "outline": "#7f1d1d", "outlineWidth": 0.08 },
//       "button":  { "shape": "rounded_square", "fill": "#43a047", "label": "OK", "labelColor": "#ffffff" },
//       "logo":    { "image": "logo.png" },
//       "cake":    { "shape": "rounded_square", "fill": "#f8bbd0",
//                    "parts": [ { "shape": "circle", "fill": "#e53935", "box": [0.4, 0.7, 0.6, 0.9] } ] } } }
// A shape fills its rectangle (times "size"); "outlineWidth" and "corner" are fractions of its shorter side,
// "rotation" turns the shape in degrees (counter-clockwise). Images are files under resources/sprites/.
// "parts" are more shapes drawn over the first, each in its "box" [left, bottom, right, top] as fractions
// of the rectangle (y up), so a sprite can be a small picture: a face, a cake, a gift with its ribbon.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class SpriteShape { Square, Circle, RoundedSquare, Hexagon, Diamond, Star, Drop, Heart, Ring, Bar };

struct SpritePart;

struct SpriteStyle {
  SpriteShape shape = SpriteShape::Square;
  Color fill = Color::white();
  Color outline = Color::clear();
  float outlineWidth = 0;  // of the shorter side; 0: no outline
  float corner = 0.2f;     // rounded square: corner radius, of the shorter side
  float size = 1;          // of the rectangle the sprite is drawn in
  float rotation = 0;      // degrees, counter-clockwise
  std::string label;       // short text drawn over the shape
  Color labelColor = Color::white();
  std::string image;       // when set, the file is drawn instead of the shape
  std::vector<SpritePart> parts;  // drawn over the shape, in order
};

struct SpritePart {
  SpriteShape shape = SpriteShape::Circle;
  Color fill = Color::white();
  Color outline = Color::clear();
  float outlineWidth = 0;
  float corner = 0.2f;
  float rotation = 0;
  Vector2 min{0, 0}, max{1, 1};  // its box, in fractions of the sprite's rectangle
  // The part as a style of its own, for the shape builder.
  SpriteStyle style() const;
};

class SpriteTable {
 public:
  // The built-in table, loaded on first use; a missing or malformed table logs a warning and is empty.
  static const SpriteTable& builtIn();
  // Reads the built-in table again on next use (after the resources folder changed).
  static void reload();
  // A table from JSON text; bad entries log a warning and are left out.
  static SpriteTable parse(const std::string& text);

  // Null for a name the table does not have.
  const SpriteStyle* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  size_t size() const { return styles_.size(); }
  std::vector<std::string> names() const;

  // "circle" -> Circle; nullopt for an unknown name.
  static std::optional<SpriteShape> shapeNamed(const std::string& name);
  // "#rrggbb" or "#rrggbbaa"; nullopt when malformed.
  static std::optional<Color> parseColor(const std::string& text);

 private:
  std::map<std::string, SpriteStyle> styles_;
};

}  // namespace engine
