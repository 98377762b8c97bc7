/*
 * Builds a map of named sprite styles from JSON text and answers lookups on it. parse hands each
 * entry to readStyle, which chains the small readers; each reader returns false and puts the
 * reason in `why` when a value is wrong, and leaves the default alone when the key is absent. One
 * bad value drops that sprite with a warning while the others stay. builtIn keeps a single parsed
 * table in a function static until reload drops it, so references and pointers taken from that
 * table must not be held across a reload.
 */
#include "engine/window/SpriteTable.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using json = nlohmann::json;

// Made on the first call and shared by builtIn and reload; a null pointer means the table has yet
// to be read.
std::unique_ptr<SpriteTable>& cache() {
  static std::unique_ptr<SpriteTable> table;
  return table;
}

const std::map<std::string, SpriteShape>& shapeNames() {
  static const std::map<std::string, SpriteShape> names{
      {"square", SpriteShape::Square},   {"circle", SpriteShape::Circle}, {"rounded_square", SpriteShape::RoundedSquare},
      {"hexagon", SpriteShape::Hexagon}, {"diamond", SpriteShape::Diamond}, {"star", SpriteShape::Star},
      {"drop", SpriteShape::Drop},       {"heart", SpriteShape::Heart},   {"ring", SpriteShape::Ring},
      {"bar", SpriteShape::Bar}};
  return names;
}

// Image files come from data: keep them inside the sprites folder.
bool safeFile(const std::string& file) {
  std::filesystem::path p(file);
  if (file.empty() || p.is_absolute()) return false;
  // Compares whole path components, so "a/../b.png" is refused while "a..b.png" passes.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

bool readNumber(const json& e, const char* key, float& out, std::string& why) {
  // An absent key is no error: `out` keeps the default its struct gave it.
  if (!e.contains(key)) return true;
  if (!e[key].is_number()) {
    why = std::string("\"") + key + "\" must be a number";
    return false;
  }
  out = e[key].get<float>();
  return true;
}

bool readColor(const json& e, const char* key, Color& out, std::string& why) {
  if (!e.contains(key)) return true;
  auto c = e[key].is_string() ? SpriteTable::parseColor(e[key].get<std::string>()) : std::nullopt;
  if (!c) {
    why = std::string("\"") + key + "\" must be a colour like \"#ff8800\"";
    return false;
  }
  out = *c;
  return true;
}

bool readString(const json& e, const char* key, std::string& out, std::string& why) {
  if (!e.contains(key)) return true;
  if (!e[key].is_string()) {
    why = std::string("\"") + key + "\" must be text";
    return false;
  }
  out = e[key].get<std::string>();
  return true;
}

// An empty "shape" counts as absent, which is accepted only when s.image is already filled, so
// "image" has to be read first. A part's style has no image, so a part cannot go without a shape.
bool readShape(const json& e, SpriteStyle& s, std::string& why) {
  std::string name;
  if (!readString(e, "shape", name, why)) return false;
  if (name.empty()) {
    if (s.image.empty()) why = "needs a \"shape\" or an \"image\"";
    return !s.image.empty();
  }
  auto shape = SpriteTable::shapeNamed(name);
  if (!shape) why = "unknown shape \"" + name + "\"";
  if (shape) s.shape = *shape;
  return shape.has_value();
}

// One bad part fails the whole sprite; the parts already added go with it, because readStyle then
// returns nothing.
bool readParts(const json& e, SpriteStyle& s, std::string& why) {
  if (!e.contains("parts")) return true;
  if (!e["parts"].is_array()) {
    why = "\"parts\" must be a list";
    return false;
  }
  for (const json& p : e["parts"]) {
    // A scratch style lets parts go through the same readers as sprites; the fields a part has are
    // copied over below.
    SpriteStyle look;
    SpritePart part;
    if (!p.is_object() || !p.contains("shape")) {
      why = "each part needs a \"shape\"";
      return false;
    }
    // The conditional yields a temporary copy in either case, and the const reference keeps it
    // alive to the end of the loop body. Without "box" the part covers the whole rectangle.
    const json& box = p.contains("box") ? p["box"] : json::array({0, 0, 1, 1});
    if (!box.is_array() || box.size() != 4 || !std::all_of(box.begin(), box.end(), [](const json& v) { return v.is_number(); })) {
      why = "a part's \"box\" must be four numbers";
      return false;
    }
    if (!(readShape(p, look, why) && readColor(p, "fill", look.fill, why) && readColor(p, "outline", look.outline, why) &&
          readNumber(p, "outlineWidth", look.outlineWidth, why) && readNumber(p, "corner", look.corner, why) &&
          readNumber(p, "rotation", look.rotation, why)))
      return false;
    part.shape = look.shape;
    part.fill = look.fill;
    part.outline = look.outline;
    part.outlineWidth = look.outlineWidth;
    part.corner = look.corner;
    part.rotation = look.rotation;
    part.min = {box[0].get<float>(), box[1].get<float>()};
    part.max = {box[2].get<float>(), box[3].get<float>()};
    // Only the order of the box's edges is checked, not that they lie within 0..1, so a part may
    // reach past the sprite's rectangle.
    if (part.outlineWidth < 0 || part.outlineWidth > 0.5f || part.corner < 0 || part.corner > 0.5f ||
        part.max.x <= part.min.x || part.max.y <= part.min.y) {
      why = "a part needs 0 <= outlineWidth, corner <= 0.5 and a box with left < right and bottom < top";
      return false;
    }
    s.parts.push_back(part);
  }
  return true;
}

std::optional<SpriteStyle> readStyle(const json& e, std::string& why) {
  if (!e.is_object()) {
    why = "must be an object";
    return std::nullopt;
  }
  SpriteStyle s;
  // The && chain stops at the first failure, so `why` names that one. "image" comes before the
  // shape because readShape looks at s.image.
  bool ok = readString(e, "image", s.image, why) && readShape(e, s, why) && readColor(e, "fill", s.fill, why) &&
            readColor(e, "outline", s.outline, why) && readColor(e, "labelColor", s.labelColor, why) &&
            readNumber(e, "outlineWidth", s.outlineWidth, why) && readNumber(e, "corner", s.corner, why) &&
            readNumber(e, "size", s.size, why) && readNumber(e, "rotation", s.rotation, why) &&
            readString(e, "label", s.label, why) && readParts(e, s, why);
  // Runs only while ok holds, so an earlier reason in `why` is not overwritten.
  if (ok && !s.image.empty() && !safeFile(s.image)) {
    why = "\"image\" must be a file inside resources/sprites/";
    ok = false;
  }
  if (ok && (s.outlineWidth < 0 || s.outlineWidth > 0.5f || s.size <= 0 || s.corner < 0 || s.corner > 0.5f)) {
    why = "needs 0 <= outlineWidth <= 0.5, 0 <= corner <= 0.5 and size > 0";
    ok = false;
  }
  if (!ok) return std::nullopt;
  return s;
}

// Gives 0..15, or -1 for a character that is no hex digit, which parseColor tests for.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Size stays 1 and label, image and parts stay empty, so the result describes one plain shape.
SpriteStyle SpritePart::style() const {
  SpriteStyle s;
  s.shape = shape;
  s.fill = fill;
  s.outline = outline;
  s.outlineWidth = outlineWidth;
  s.corner = corner;
  s.rotation = rotation;
  return s;
}

// A missing or malformed file leaves an empty table in the cache too, so the warning is not
// repeated on each call, only after a reload.
const SpriteTable& SpriteTable::builtIn() {
  auto& table = cache();
  if (!table) {
    auto text = Resources::loadText("sprite_table.json");
    if (!text) log::warning("sprite table: resources/sprite_table.json is missing; every sprite draws a placeholder");
    table = std::make_unique<SpriteTable>(text ? parse(*text) : SpriteTable{});
  }
  return *table;
}

// Only drops the table; the next builtIn call does the reading. Styles found in the old table are
// destroyed here.
void SpriteTable::reload() { cache().reset(); }

SpriteTable SpriteTable::parse(const std::string& text) {
  SpriteTable t;
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // line tests for.
  auto doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    log::warning("sprite table: expected an object with a \"sprites\" object");
    return t;
  }
  for (auto& [name, entry] : doc["sprites"].items()) {
    std::string why;
    if (auto style = readStyle(entry, why))
      t.styles_[name] = *style;
    else
      log::warning("sprite table: sprite \"" + name + "\" " + why + "; left out");
  }
  return t;
}

// Points into the map, so it is valid only while this table lives and keeps the entry.
const SpriteStyle* SpriteTable::find(const std::string& name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

// In the map's key order, not the order of the JSON text.
std::vector<std::string> SpriteTable::names() const {
  std::vector<std::string> out;
  for (auto& [name, style] : styles_) out.push_back(name);
  return out;
}

std::optional<SpriteShape> SpriteTable::shapeNamed(const std::string& name) {
  auto it = shapeNames().find(name);
  if (it == shapeNames().end()) return std::nullopt;
  return it->second;
}

std::optional<Color> SpriteTable::parseColor(const std::string& text) {
  // With a length of 7 or 9 there is an even number of characters after the '#', so text[i + 1]
  // below stays in range.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1 and stays so for the six-digit form.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For "#ff8800" the pairs give 255, 136 and 0, so the channels are 1, about 0.533 and 0.
    channels[c] = (hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
