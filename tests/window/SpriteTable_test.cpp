/*
 * Checks how SpriteTable turns JSON into sprite styles, and what the built-in table holds. Parsing
 * is forgiving by entry: a bad sprite is dropped with one logged warning while its neighbours
 * survive, and a table that cannot be read at all comes out empty. Tests that expect warnings wrap
 * the parse in log capture and count the lines, so an extra message fails them too.
 */
#include "engine/window/SpriteTable.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(SpriteTable, HasTheSpritesTheGameDrawsNow) {
  const SpriteTable& t = SpriteTable::builtIn();
  for (const char* name : {"piece_0", "piece_1", "piece_2", "piece_3", "piece_4", "piece_5", "cell_bg", "cell_bg2",
                           "cell_hex", "white", "button", "panel"})
    EXPECT_TRUE(t.has(name)) << name;
  EXPECT_EQ(t.find("white")->fill, Color::white());
}

TEST(SpriteTable, PieceColoursDifferInShapeAsWellAsColour) {
  const SpriteTable& t = SpriteTable::builtIn();
  std::set<SpriteShape> shapes;
  // Sets drop duplicates, so six entries at the end mean that no two pieces share a shape or a
  // fill. Alpha is left out, so a difference in opacity alone would not count.
  std::set<std::tuple<float, float, float>> fills;
  for (int i = 0; i < 6; ++i) {
    const SpriteStyle* s = t.find("piece_" + std::to_string(i));
    ASSERT_NE(s, nullptr) << i;
    // A piece with an image file would not be told apart by its shape, so the shape check needs
    // this to be empty.
    EXPECT_TRUE(s->image.empty());
    shapes.insert(s->shape);
    fills.insert({s->fill.r, s->fill.g, s->fill.b});
  }
  EXPECT_EQ(shapes.size(), 6u);
  EXPECT_EQ(fills.size(), 6u);
}

TEST(SpriteTable, ReadsEveryField) {
  SpriteTable t = SpriteTable::parse(R"({"sprites": {
    "b": {"shape": "rounded_square", "fill": "#ff000080", "outline": "#00ff00", "outlineWidth": 0.1,
          "corner": 0.3, "size": 0.8, "rotation": 45, "label": "OK", "labelColor": "#0000ff"},
    "logo": {"image": "ui/logo.png"}}})");
  ASSERT_EQ(t.size(), 2u);
  const SpriteStyle& b = *t.find("b");
  EXPECT_EQ(b.shape, SpriteShape::RoundedSquare);
  // The optional fourth pair of digits is alpha: 0x80 is 128, about 0.502.
  EXPECT_NEAR(b.fill.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(b.outline, (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(b.outlineWidth, 0.1f);
  EXPECT_FLOAT_EQ(b.corner, 0.3f);
  EXPECT_FLOAT_EQ(b.size, 0.8f);
  EXPECT_FLOAT_EQ(b.rotation, 45);
  EXPECT_EQ(b.label, "OK");
  EXPECT_EQ(b.labelColor, (Color{0, 0, 1, 1}));
  EXPECT_EQ(t.find("logo")->image, "ui/logo.png");
  // An unknown name gives null, so callers have to check before using the style.
  EXPECT_EQ(t.find("missing"), nullptr);
}

TEST(SpriteTable, BadEntriesAreLeftOutWithAWarning) {
  struct Case {
    const char* entry;
    const char* says;
  };
  // Each entry breaks one rule, and the second string is a piece of the warning it must cause. In
  // the reversed box, left is 0.5 and right is 0.2. The cases with a faulty part show that one bad
  // part rejects the whole sprite, even if its own shape is valid.
  for (const Case& c : std::vector<Case>{{R"({"shape": "blob"})", "unknown shape"},
                                         {R"({"fill": "#fff"})", "needs a \"shape\" or an \"image\""},
                                         {R"({"shape": "circle", "fill": "red"})", "colour"},
                                         {R"({"shape": "circle", "outlineWidth": "wide"})", "number"},
                                         {R"({"shape": "circle", "outlineWidth": 0.8})", "outlineWidth"},
                                         {R"({"shape": "circle", "size": 0})", "size > 0"},
                                         {R"({"image": "../../etc/passwd"})", "inside resources/sprites"},
                                         {R"({"image": "/abs.png"})", "inside resources/sprites"},
                                         {R"("circle")", "must be an object"},
                                         {R"({"shape": "circle", "parts": {}})", "must be a list"},
                                         {R"({"shape": "circle", "parts": [{"fill": "#ffffff"}]})", "needs a \"shape\""},
                                         {R"({"shape": "circle", "parts": [{"shape": "circle", "box": [0, 0, 1]}]})", "four numbers"},
                                         {R"({"shape": "circle", "parts": [{"shape": "circle", "box": [0.5, 0, 0.2, 1]}]})", "left < right"},
                                         {R"({"shape": "circle", "parts": [{"shape": "blob"}]})", "unknown shape"}}) {
    log::startCapture();
    // The entry is spliced in as the raw value of "bad", so it may be any JSON value, such as the
    // bare string "circle". The good sprite after it shows that parsing carries on.
    SpriteTable t = SpriteTable::parse(std::string(R"({"sprites": {"bad": )") + c.entry +
                                       R"(, "good": {"shape": "circle"}}})");
    std::vector<std::string> lines = log::stopCapture();
    EXPECT_FALSE(t.has("bad")) << c.entry;
    EXPECT_TRUE(t.has("good")) << c.entry;
    ASSERT_EQ(lines.size(), 1u) << c.entry;
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
}

TEST(SpriteTable, ParsesColours) {
  EXPECT_EQ(SpriteTable::parseColor("#ff8000"), (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(SpriteTable::parseColor("#FFFFFF00"), (Color{1, 1, 1, 0}));
  // In order: empty, no hash, five digits, seven digits, letters that are not hex, and ten digits.
  for (const char* bad : {"", "ff8000", "#ff800", "#ff80000", "#gg0000", "#ff8000ff00"})
    EXPECT_FALSE(SpriteTable::parseColor(bad)) << bad;
}

TEST(SpriteTable, AMalformedTableIsEmpty) {
  log::startCapture();
  EXPECT_EQ(SpriteTable::parse("{ nope").size(), 0u);
  EXPECT_EQ(SpriteTable::parse(R"({"sprites": []})").size(), 0u);
  // One line for each parse: the first fails as JSON, the second because "sprites" is a list.
  EXPECT_EQ(log::stopCapture().size(), 2u);
}

}  // namespace
}  // namespace engine
