/*
 * Draws small scenes off screen through SDL and checks them by reading pixels back, along with the
 * caches that hold text and shape pictures. A typical test builds sprites or UI elements, calls
 * draw(), then compares the pixels at world points (atWorld) or canvas points (atCanvas) with the
 * expected colours, mostly through near(), which leaves room for rounding. The pixels belong to
 * the last draw, so a changed property needs another draw() before it can be checked. The tests of
 * cache limits build their own cache with small bounds on the target's SDL renderer and draw no
 * scene.
 */
#include "engine/window/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Pictures.h"
#include "support/TestPictures.h"
#include "window/WindowFixture.h"

namespace engine::testing {
namespace {

// Adds UI helpers to the window fixture. GoogleTest makes a new fixture object for each test, so
// the canvas starts out null every time and no element carries over through it.
class SdlRendererTest : public WindowFixture {
 protected:
  // A canvas at the screen's centre with one UI element of the given size at a canvas point.
  GameObject* uiElement(const std::string& name, Vector2 at, Vector2 size) {
    // The canvas is made on the first call and shared by later ones, so a test that asks for no UI
    // element runs without any canvas, and all elements of one test are siblings.
    if (!canvas) {
      canvas = GameObject::create("Canvas");
      canvas->addComponent<Canvas>();
    }
    GameObject* g = GameObject::create(name);
    // With false the child keeps its local values rather than its world place; the next line then
    // sets the position in canvas units from the centre.
    g->transform()->setParent(canvas->transform(), false);
    g->transform()->setLocalPosition({at.x, at.y, 0});
    g->addComponent<UIRect>()->sizeDelta = size;
    return g;
  }
  // A canvas point in the output: the canvas is 720 x 1280 units on a 360 x 640 surface.
  Pixel atCanvas(Vector2 c) const { return atWindow({kWidth / 2.0f + c.x / 2, kHeight / 2.0f - c.y / 2}); }

  GameObject* canvas = nullptr;
};

// At 64 pixels to a world unit the 360 x 640 output shows about 5.6 x 10 units, so two rows of
// three pieces at x -2, 0 and 2 and y 2 and -2 all fit in view.
TEST_F(SdlRendererTest, EachPieceShowsItsTableFillColourAtItsCentre) {
  const SpriteTable& table = SpriteTable::builtIn();
  std::vector<Vector3> points;
  for (int i = 0; i < 6; ++i) {
    points.push_back({-2.0f + (i % 3) * 2.0f, i < 3 ? 2.0f : -2.0f, 0});
    sprite("p" + std::to_string(i), "piece_" + std::to_string(i), points.back());
  }
  draw();
  for (int i = 0; i < 6; ++i) {
    const SpriteStyle* style = table.find("piece_" + std::to_string(i));
    ASSERT_NE(style, nullptr);
    Pixel got = atWorld(points[i]);
    EXPECT_TRUE(near(got, pixelOf(style->fill))) << "piece_" << i << ": " << str(got);
    // Half a unit off to the side is the cell's edge: the background shows there.
    EXPECT_TRUE(near(atWorld(points[i] + Vector3{0.55f, 0, 0}), background())) << "piece_" << i;
  }
}

TEST_F(SdlRendererTest, SpriteSizeScaleRotationAndTintArePlaced) {
  // A 2 x 0.4 unit white bar turned a quarter: tall, not wide.
  SpriteRenderer* bar = sprite("bar", "white", {0, 0, 0}, {2, 0.4f, 1});
  // Turned by 90 degrees, the bar reaches 1 unit up and down but only 0.2 to each side. So (0,
  // 0.9) is red only if the turn is applied, and (0.5, 0) would be red if it were not.
  bar->transform()->setLocalEulerAngles({0, 0, 90});
  bar->color = {1, 0, 0, 1};
  // A sprite with its own size, half faded over the background.
  SpriteRenderer* big = sprite("big", "white", {-1.5f, -3, 0});
  big->size = {1.5f, 1.5f};
  big->color = {1, 1, 1, 0.5f};
  draw();
  Pixel red{255, 0, 0, 255};
  EXPECT_TRUE(near(atWorld({0, 0.9f, 0}), red));
  EXPECT_TRUE(near(atWorld({0, -0.9f, 0}), red));
  EXPECT_TRUE(near(atWorld({0.5f, 0, 0}), background()));
  Pixel bg = background();
  // White at alpha 0.5 over the background gives the mean of both in each channel. The check below
  // allows 3 steps for rounding.
  Pixel half{(bg.r + 255) / 2, (bg.g + 255) / 2, (bg.b + 255) / 2, 255};
  EXPECT_TRUE(near(atWorld({-1.5f + 0.7f, -3, 0}), half, 3)) << str(atWorld({-0.8f, -3, 0}));
  // The size of 1.5 reaches 0.75 from the centre: 0.7 is just inside and 0.8 just outside, which
  // pins the edge to within a twentieth of a unit.
  EXPECT_TRUE(near(atWorld({-1.5f + 0.8f, -3, 0}), bg));
}

// A texture offset slides the picture and wraps it round: half a turn puts a round piece's middle at the
// sprite's edges and leaves its middle clear.
TEST_F(SdlRendererTest, ATextureOffsetSlidesThePictureAndWrapsItRound) {
  const SpriteStyle* style = SpriteTable::builtIn().find("piece_0");
  ASSERT_NE(style, nullptr);
  SpriteRenderer* piece = sprite("piece", "piece_0", {0, 0, 0}, {2, 2, 1});
  draw();
  ASSERT_TRUE(near(atWorld({0, 0, 0}), pixelOf(style->fill))) << str(atWorld({0, 0, 0}));
  piece->materialOffsets[0] = {0.5f, 0};
  draw();
  EXPECT_TRUE(near(atWorld({0, 0, 0}), background())) << "the middle now shows the picture's edge: " << str(atWorld({0, 0, 0}));
  // The sprite spans -1 to 1, so x = -0.9 is 0.05 of the way across and shows the picture at 0.55.
  // On the other side 0.95 + 0.5 = 1.45 wraps to 0.45. Both lie near the round piece's middle.
  EXPECT_TRUE(near(atWorld({-0.9f, 0, 0}), pixelOf(style->fill))) << str(atWorld({-0.9f, 0, 0}));
  EXPECT_TRUE(near(atWorld({0.9f, 0, 0}), pixelOf(style->fill))) << str(atWorld({0.9f, 0, 0}));
  piece->materialOffsets[0] = {1, 0};  // a whole turn is no offset
  draw();
  EXPECT_TRUE(near(atWorld({0, 0, 0}), pixelOf(style->fill)));
}

TEST_F(SdlRendererTest, UnknownSpriteDrawsAMagentaOutlineAndLogsOnce) {
  sprite("mystery", "no_such_sprite", {0, 0, 0}, {2, 2, 1});
  log::startCapture();
  // Two draws with the same missing name: the second must find it already reported, or the count
  // below would be 2.
  draw();
  draw();
  std::vector<std::string> lines = log::stopCapture();
  int mentions = 0;
  // Adds 1 for each captured line that holds the name, so other log lines do not disturb the
  // count.
  for (const std::string& l : lines) mentions += l.find("no_such_sprite") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  EXPECT_TRUE(near(atWorld({0.95f, 0, 0}), {255, 0, 255, 255})) << str(atWorld({0.95f, 0, 0}));
  EXPECT_TRUE(near(atWorld({0, 0, 0}), background())) << "the placeholder is an outline only";
}

TEST_F(SdlRendererTest, FillAmountLeavesTheRestOfTheImageUndrawn) {
  // One fill setting with two probe points. The points are fractions of the half size, so they do
  // not depend on the size of the image.
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    Vector2 drawn, undrawn;  // a point of each part, in the image's rectangle (-1..1)
  };
  // At half fill each linear case splits the rectangle down the middle. The Radial90 points lie on
  // either side of the diagonal from the lower left corner, and the Radial180 points left and
  // right of a pivot at the middle of the bottom edge.
  const std::vector<Case> cases{
      {Image::FillMethod::Horizontal, 0, true, {-0.5f, 0}, {0.5f, 0}},
      {Image::FillMethod::Horizontal, 1, true, {0.5f, 0}, {-0.5f, 0}},
      {Image::FillMethod::Vertical, 0, true, {0, -0.5f}, {0, 0.5f}},
      {Image::FillMethod::Vertical, 1, true, {0, 0.5f}, {0, -0.5f}},
      {Image::FillMethod::Radial360, 0, true, {-0.5f, 0}, {0.5f, 0}},   // from the bottom, clockwise
      {Image::FillMethod::Radial360, 0, false, {0.5f, 0}, {-0.5f, 0}},
      {Image::FillMethod::Radial360, 2, true, {0.5f, 0}, {-0.5f, 0}},   // from the top
      {Image::FillMethod::Radial90, 0, true, {-0.5f, 0.8f}, {0.8f, -0.5f}},
      {Image::FillMethod::Radial180, 0, true, {-0.6f, 0.2f}, {0.6f, 0.2f}},
  };
  const Vector2 size{400, 200};
  Image* image = uiElement("Bar", {0, 0}, size)->addComponent<Image>();
  image->color = {0, 1, 0, 1};
  image->type = Image::Type::Filled;
  image->setFillAmount(0.5f);
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    draw();
    // Scales a probe point to canvas units: (-0.5, 0) becomes (-100, 0) in the 400 x 200 image,
    // which atCanvas puts at pixel x = 180 - 50 = 130.
    auto in = [&](Vector2 p) { return atCanvas({p.x * size.x / 2, p.y * size.y / 2}); };
    SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) +
                 (c.clockwise ? " clockwise" : " counter-clockwise"));
    EXPECT_TRUE(near(in(c.drawn), {0, 255, 0, 255})) << str(in(c.drawn));
    EXPECT_TRUE(near(in(c.undrawn), background())) << str(in(c.undrawn));
  }
  // Half the rectangle's pixels, give or take its edge rows.
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillOrigin = 0;
  draw();
  int green = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) green += near(target->pixel(x, y), {0, 255, 0, 255});
  // 400 x 200 canvas units are 200 x 100 pixels, so half is 10000. The single probe points above
  // would miss a sweep that is right there but wrong elsewhere; the count catches it.
  EXPECT_NEAR(green, 200 * 100 / 2, 300);
}

// Filled images of shapes, blended onto the surface from pictures of their shown part's triangles, against SDL
// drawing the triangles: the same pixels, to the bit, over what lies under them, at every fill, place and
// tint, in the frame a part changes and in those after it.
TEST_F(SdlRendererTest, AFilledShapeBlendedOntoTheSurfaceLooksAsSdlDrawsIt) {
  OffscreenTarget plainTarget(kWidth, kHeight);
  // A second renderer with a target of its own draws the same scene for comparison. The target is
  // declared first, so it is destroyed after the renderer that uses it.
  SdlRenderer plain(plainTarget.renderer());
  struct Case {
    const char* sprite;
    Image::FillMethod method;
    int origin;
    float amount;
    Vector2 at, size;
    Color tint;
  };
  // The fractional places put edges between pixels: 13.3 canvas units are 6.65 pixels. The rows
  // also vary tint and alpha, and the last has a full fill, where no part is cut away.
  const std::vector<Case> cases{
      {"bar", Image::FillMethod::Horizontal, 0, 0.6f, {0, 300}, {500, 30}, Color::white()},
      {"bar", Image::FillMethod::Horizontal, 0, 0.6f, {0, 300}, {500, 30}, Color::white()},  // again, the same
      {"score_bar", Image::FillMethod::Horizontal, 1, 0.37f, {13.3f, -101.7f}, {321, 29}, Color::white()},
      {"score_bar", Image::FillMethod::Vertical, 0, 0.5f, {-7.25f, 40.5f}, {60, 201}, {1, 0.5f, 0.25f, 0.7f}},
      {"ring", Image::FillMethod::Radial360, 2, 0.73f, {101.6f, 0.4f}, {120, 120}, Color::white()},
      {"button", Image::FillMethod::Radial90, 1, 0.41f, {-150.5f, -300.25f}, {180, 90}, {1, 1, 1, 0.5f}},
      {"panel", Image::FillMethod::Radial180, 3, 0.9f, {0.75f, -0.75f}, {300, 140}, Color::white()},
      {"star", Image::FillMethod::Horizontal, 0, 1, {-200, 400}, {90, 90}, {0.2f, 1, 0.6f, 1}},
  };
  // What lies under them: a shape, a part clear and a plain colour.
  uiElement("Under", {0, 0}, {700, 1200})->addComponent<Image>()->sprite = "bg_blur";
  Image* floor = uiElement("Floor", {40, 60}, {420, 500})->addComponent<Image>();
  floor->sprite = "cell_bg";
  Image* image = uiElement("Filled", {0, 0}, {100, 100})->addComponent<Image>();
  image->type = Image::Type::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sprite << " method " << static_cast<int>(c.method) << " amount " << c.amount);
    // One Image serves all the cases, so each case has to set every property; one left out would
    // keep its value from the case before.
    image->sprite = c.sprite;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->setFillAmount(c.amount);
    image->color = c.tint;
    image->transform()->setLocalPosition({c.at.x, c.at.y, 0});
    image->gameObject()->getComponent<UIRect>()->sizeDelta = c.size;
    // The first frame of a part through SDL, the next from its kept pictures.
    for (const char* frame : {"first", "second"}) {
      draw();
      plain.render();
      // Counts pixels by exact equality, not near(), so a difference of one step in one channel
      // already fails.
      int differ = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differ += !(target->pixel(x, y) == plainTarget.pixel(x, y));
      EXPECT_EQ(differ, 0) << frame;
    }
  }
}

TEST_F(SdlRendererTest, FillIsIgnoredUnlessTheImageIsFilledAndZeroDrawsNothing) {
  Image* image = uiElement("Img", {0, 0}, {200, 200})->addComponent<Image>();
  image->color = {0, 0, 1, 1};
  // The type is still the default here, so an amount of 0 must have no effect. Only the change to
  // Filled further down brings it into play.
  image->setFillAmount(0.0f);
  draw();
  EXPECT_TRUE(near(atCanvas({50, 50}), {0, 0, 255, 255})) << "a simple image draws whole";
  image->type = Image::Type::Filled;
  draw();
  EXPECT_TRUE(near(atCanvas({50, 50}), background()));
  EXPECT_TRUE(near(atCanvas({-50, -50}), background()));
}

TEST_F(SdlRendererTest, UiDrawsOverTheWorldInCanvasUnitsWithGroupAlpha) {
  // The white square is 3 units or 192 pixels wide, which is 384 canvas units, so it reaches 192
  // to each side and lies under both panels. A point at x = 155 is past the red panel's edge at
  // 150 but still on white.
  sprite("under", "white", {0, 0, 0}, {3, 3, 1});
  GameObject* panel = uiElement("Panel", {100, 0}, {100, 100});
  panel->addComponent<Image>()->color = {1, 0, 0, 1};
  GameObject* faded = uiElement("Faded", {-100, 0}, {100, 100});
  faded->addComponent<Image>()->color = {0, 0, 0, 1};
  faded->addComponent<CanvasGroup>()->alpha = 0.5f;
  draw();
  EXPECT_TRUE(near(atCanvas({100, 0}), {255, 0, 0, 255}));
  EXPECT_TRUE(near(atCanvas({145, 45}), {255, 0, 0, 255}));
  EXPECT_TRUE(near(atCanvas({155, 0}), {255, 255, 255, 255})) << "outside the panel the white sprite shows";
  // Black under a group alpha of 0.5 over white leaves 127.5 in each channel, hence 128 with a
  // tolerance of 3.
  EXPECT_TRUE(near(atCanvas({-100, 0}), {128, 128, 128, 255}, 3)) << str(atCanvas({-100, 0}));
}

TEST_F(SdlRendererTest, TextsDrawInTheirColourInsideTheirRectangle) {
  // Besides plain and Chinese text, the list holds bytes that are not valid UTF-8 and a code point
  // for which the fonts have no glyph. Both must still draw their readable part without spilling
  // out of the rectangle.
  for (const std::string text : {"Score 1234", "关卡 目标分数", "\xff\xfe broken", "\U0010FFFD none"}) {
    SCOPED_TRACE(text);
    GameObject* g = uiElement("Label", {0, 0}, {600, 120});
    Text* t = g->addComponent<Text>();
    t->text = text;
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {1, 1, 0, 1};
    draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        Pixel p = target->pixel(x, y);
        // Keeps only pixels close to full yellow. The soft edges of glyphs, mixed with the
        // background, count neither as inside nor as outside.
        if (p.r < 200 || p.g < 200 || p.b > 60) continue;
        // The 600 x 120 rectangle is 300 x 60 pixels, so it reaches 150 and 30 pixels from the
        // middle of the output.
        bool in = std::abs(x - kWidth / 2) <= 150 && std::abs(y - kHeight / 2) <= 30;
        (in ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // All labels use the same place. If one stayed, its yellow would count for the next text, and
    // a text that drew nothing could pass.
    destroy(g);
  }
}

TEST_F(SdlRendererTest, TheChineseTextsHaveGlyphs) {
  EXPECT_TRUE(renderer->texts().hasFonts());
  for (const char* text : {"关卡", "目标分数", "恭喜过关！", "再试一次", "金币 ×100", "Level 12 关卡"})
    EXPECT_TRUE(renderer->texts().covers(text)) << text;
  // The counter-check: without it, a covers() that answers true to everything would pass.
  EXPECT_FALSE(renderer->texts().covers("\U0010FFFD"));
}

TEST_F(SdlRendererTest, TextMeshSitsOnItsAnchorInWorldUnits) {
  GameObject* g = GameObject::create("label");
  g->transform()->setPosition({0, 0, 0});
  auto* m = g->addComponent<TextMesh>();
  m->text = "MMMM";
  m->fontSize = 20;
  m->characterSize = 0.5f;  // an em of one unit
  m->anchor = TextAnchor::LowerLeft;
  m->color = {0, 1, 1, 1};
  draw();
  auto cyanIn = [&](float x0, float y0, float x1, float y1) {
    int n = 0;
    // World y points up and pixel rows run down, so the corner with the larger y gives the first
    // row. Swapping y0 and y1 would leave the loop empty and let the zero checks pass for nothing.
    Vector2 a = windowOfWorld({x0, y1, 0}), b = windowOfWorld({x1, y0, 0});
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
        Pixel p = target->pixel(x, y);
        n += p.g > 200 && p.b > 200 && p.r < 60;
      }
    return n;
  };
  EXPECT_GT(cyanIn(0, 0, 4, 1.2f), 200) << "up and to the right of a lower-left anchor";
  // The strips to the left and below stop 0.1 units, about 6 pixels, short of the anchor, so soft
  // glyph edges there do not fail the test.
  EXPECT_EQ(cyanIn(-2, -2, -0.1f, 2), 0);
  EXPECT_EQ(cyanIn(-2, -2, 4, -0.1f), 0);
}

TEST_F(SdlRendererTest, TextCacheKeepsTexturesWithinItsBound) {
  TextCache cache(target->renderer(), 8);
  TextStyle style;
  SDL_Texture* first = cache.get("again", style).texture;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.get("again", style).texture, first);
  // With the text above, 51 different texts go through a cache bounded at 8 entries, so the size
  // must stop at the bound.
  for (int i = 0; i < 50; ++i) cache.get("text " + std::to_string(i), style);
  EXPECT_EQ(cache.size(), 8u);
  TextStyle bigger = style;
  bigger.pixelSize = 40;
  // Both entries are copied, so the comparison does not rely on a reference from the first get()
  // staying valid after the second. The same text in two pixel sizes must give two entries.
  TextCache::Entry small = cache.get("same", style), large = cache.get("same", bigger);
  EXPECT_GT(large.height, small.height);
  EXPECT_EQ(cache.get("", style).texture, nullptr);
}

TEST_F(SdlRendererTest, ShapeCacheKeepsTexturesWithinItsBytes) {
  // A circle shrinking over the screen leaves a texture at each size; only the newest fit in the bound.
  ShapeCache cache(target->renderer(), 1, 512, 3 * 200 * 200 * 4);
  const SpriteStyle& circle = *SpriteTable::builtIn().find("piece_0");
  // The bound is 480000 bytes. The last two sizes, 200 and 210, take 160000 + 176400 = 336400;
  // adding 220 would make 530000, so two textures remain. The first, at 400 x 400, takes 640000
  // and is already over the bound by itself.
  for (int side = 400; side >= 200; side -= 10) ASSERT_NE(cache.get("piece_0", circle, side, side), nullptr);
  EXPECT_LE(cache.bytes(), 3u * 200 * 200 * 4);
  EXPECT_GE(cache.size(), 2u);
  // One texture larger than the whole bound is still made, and kept alone.
  EXPECT_NE(cache.get("piece_0", circle, 600, 600), nullptr);
  // 600 x 600 x 4 is 1440000 bytes, three times the bound. Everything older goes, but the picture
  // just asked for must stay, as the caller is about to use it.
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(SdlRendererTest, ShapeCacheKeepingPixelsMakesATextureOnlyWhenAskedAndCountsIt) {
  ShapeCache cache(target->renderer(), 1, 512, 3 * 100 * 100 * 4, true);
  const SpriteStyle& circle = *SpriteTable::builtIn().find("piece_0");
  ShapeCache::Picture* p = cache.get("piece_0", circle, 100, 100);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->pixels, nullptr);
  EXPECT_EQ(p->texture, nullptr);
  EXPECT_EQ(cache.bytes(), 100u * 100 * 4);
  // The texture is made from the kept pixels on this first request and reused on the next. Pixels
  // and texture both count, so the total goes from 40000 to 80000 bytes.
  SDL_Texture* t = cache.texture(*p);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(cache.texture(*p), t);
  EXPECT_EQ(cache.bytes(), 2u * 100 * 100 * 4);
  // The texture counts against the bound: two more pictures push the first out.
  cache.get("piece_0", circle, 100, 99);
  // The bound is 120000 bytes. The 100 x 99 picture brings the total to 80000 + 39600 = 119600 and
  // still fits; this one would make 159200, so the first goes with its pixels and texture and
  // 79200 bytes remain. Do not use p or t after this point.
  cache.get("piece_0", circle, 99, 100);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), 2u * 100 * 99 * 4);
}

TEST_F(SdlRendererTest, ASpritesPartsAreDrawnOverItsShapeEachInItsBox) {
  ShapeCache cache(target->renderer(), 1, 512, 3 * 100 * 100 * 4, true);
  // A red square with a blue disc in its upper right quarter and a clear square in its lower left one.
  SpriteTable t = SpriteTable::parse(R"({"sprites": {"s": {"shape": "square", "fill": "#ff0000", "parts": [
      {"shape": "circle", "fill": "#0000ff", "box": [0.5, 0.5, 1, 1]},
      {"shape": "square", "fill": "#00ff0080", "box": [0, 0, 0.5, 0.5]}]}}})");
  ASSERT_TRUE(t.has("s"));
  ASSERT_EQ(t.find("s")->parts.size(), 2u);
  ShapeCache::Picture* p = cache.get("s", *t.find("s"), 100, 100);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->pixels, nullptr);
  const auto at = [&](int x, int y) {
    Uint8 r, g, b, a;
    // The pitch is in bytes, so it is divided by 4 to step through rows of 32-bit pixels.
    // SDL_GetRGBA then takes the channels apart by the surface's own format.
    SDL_GetRGBA(static_cast<const Uint32*>(p->pixels->pixels)[y * p->pixels->pitch / 4 + x], p->pixels->format, &r, &g, &b, &a);
    return std::array<int, 4>{r, g, b, a};
  };
  EXPECT_EQ(at(75, 25), (std::array<int, 4>{0, 0, 255, 255})) << "the disc, up and right (rows run down)";
  EXPECT_EQ(at(25, 25), (std::array<int, 4>{255, 0, 0, 255})) << "the shape where no part lies";
  // The part's alpha is 0x80, or 128 of 255: red keeps 255 x 127 / 255 = 127 and green gains 128.
  // The opaque shape below keeps the result's alpha at full.
  const auto blend = at(25, 75);
  EXPECT_NEAR(blend[0], 127, 3) << "a part blends over the shape";
  EXPECT_NEAR(blend[1], 128, 3);
  EXPECT_GE(blend[3], 250) << "and keeps it opaque";
}

TEST_F(SdlRendererTest, PlainSquaresFadedAndOffScreenItemsMakeNoTexture) {
  sprite("floor", "bg_play_0", {0, 0, 1}, {4, 4, 1});          // a plain square: drawn untextured
  sprite("away", "piece_1", {0, 40, 0}, {2, 2, 1});            // far above the screen
  SpriteRenderer* faded = sprite("faded", "piece_2", {1, 1, 0}, {2, 2, 1});
  faded->color = {1, 1, 1, 0};
  draw();
  // Counts what the draw put into the shape cache: neither the plain square, nor the sprite 40
  // units up, nor the one with alpha 0 may cost a texture.
  EXPECT_EQ(renderer->shapes().size(), 0u);
  // The plain square still shows its colour.
  EXPECT_TRUE(near(atWorld({0, 0, 0}), pixelOf(SpriteTable::builtIn().find("bg_play_0")->fill))) << str(atWorld({0, 0, 0}));
  // Once opaque, the same sprite must add exactly one shape. This shows that the zero above came
  // from skipping and not from a count that never moves.
  faded->color = Color::white();
  draw();
  EXPECT_EQ(renderer->shapes().size(), 1u);
}

TEST_F(SdlRendererTest, WrappedTextBreaksIntoLinesWithinItsWidth) {
  TextStyle style;
  style.pixelSize = 20;
  TextCache::Entry one = renderer->texts().measure("alpha beta gamma delta", style);
  // Half the width of the unwrapped line forces at least two lines, which is why the height must
  // be at least double.
  style.wrapWidth = one.width / 2;
  TextCache::Entry wrapped = renderer->texts().measure("alpha beta gamma delta", style);
  EXPECT_LE(wrapped.width, style.wrapWidth);
  EXPECT_GE(wrapped.height, one.height * 2);
  // Chinese has no spaces: it breaks between glyphs.
  TextCache::Entry cjk = renderer->texts().measure("恭喜过关恭喜过关恭喜过关", style);
  EXPECT_LE(cjk.width, style.wrapWidth);
  EXPECT_GE(cjk.height, one.height * 2);
}

TEST_F(SdlRendererTest, NoCameraStillDrawsTheUi) {
  // Without a camera the world is not drawn and the output is black, so the white sprite at the
  // centre must not show. The points are read with atCanvas, which works from the output's size
  // alone.
  destroy(camera->gameObject());
  sprite("world", "white", {0, 0, 0});
  uiElement("Corner", {300, 600}, {40, 40})->addComponent<Image>()->color = {1, 0, 0, 1};
  draw();
  EXPECT_TRUE(near(atCanvas({0, 0}), {0, 0, 0, 255}));
  EXPECT_TRUE(near(atCanvas({300, 600}), {255, 0, 0, 255}));
}

TEST_F(SdlRendererTest, ACameraRectOfHalfTheWidthDrawsItsViewIntoTheMiddleHalf) {
  camera->rect = {0.25f, 0, 0.5f, 1};
  sprite("floor", "white", {0, 0, 0}, {20, 20, 1})->color = {0, 1, 0, 1};
  // Inside the full screen's view but past the rect's: cut.
  sprite("edge", "white", {2.2f, 0, 0})->color = {1, 0, 0, 1};
  // Canvas point (-320, 600) is pixel (20, 20), left of the camera's strip, so this element would
  // vanish if the UI were cut to the camera's rect too.
  uiElement("Corner", {-320, 600}, {40, 40})->addComponent<Image>()->color = {0, 0, 1, 1};
  draw();
  const Pixel black{0, 0, 0, 255}, green{0, 255, 0, 255};
  // The output is 360 pixels wide: the middle half runs from 90 to 270.
  for (int x : {92, 180, 268}) EXPECT_TRUE(near(atWindow({static_cast<float>(x), 320}), green)) << x;
  // These pixels lie just outside the strip and close to the borders of the output; with those
  // just inside, they fix both edges to within a few pixels.
  for (int x : {2, 87, 273, 357}) EXPECT_TRUE(near(atWindow({static_cast<float>(x), 320}), black)) << x;
  // The red sprite's centre falls at 180 + 2.2 x 64 = 320.8 pixels, within the 360 wide output but
  // past the strip's end at 270.
  EXPECT_TRUE(near(atWorld({2.2f, 0, 0}), black));
  // The view keeps its scale and centre: world points land where they would without the rect.
  EXPECT_NEAR(windowOfWorld({1, 0, 0}).x, 180 + 64, 0.5f);
  // The UI covers the whole screen.
  EXPECT_TRUE(near(atCanvas({-320, 600}), {0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, ImageSpritesDrawTheirFileAndAMissingFileThePlaceholder) {
  std::filesystem::path res = harness::makeTempFolder("match3-sprites");
  std::filesystem::create_directories(res / "sprites");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  ASSERT_EQ(IMG_SavePNG(s, (res / "sprites" / "green.png").string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  std::filesystem::path before = Application::resourcesPath();
  // The resources path is shared by the whole program, so the old one is put back below before the
  // first ASSERT that follows. A failed ASSERT returns at once and would leave later tests with
  // the temporary folder.
  Application::setResourcesPath(res);
  SpriteTable table = SpriteTable::parse(R"({"sprites": {"green": {"image": "green.png"},
                                                         "gone": {"image": "gone.png"}}})");
  SdlRenderer own(target->renderer(), table);
  drawnBy = &own;
  sprite("img", "green", {-1, 0, 0}, {1.5f, 1.5f, 1});
  sprite("lost", "gone", {1.5f, 0, 0}, {2, 2, 1});
  // Capture starts after the table is parsed and the renderer built, yet the missing file is still
  // expected in the log, so it must be noticed while drawing and not while parsing.
  log::startCapture();
  h.frames(1);
  own.render();
  // The scene is rendered a second time so that a missing file reported on every render would give
  // two lines instead of one.
  own.render();
  std::vector<std::string> lines = log::stopCapture();
  Application::setResourcesPath(before);
  std::filesystem::remove_all(res);
  EXPECT_TRUE(near(atWorld({-1, 0, 0}), {10, 200, 30, 255})) << str(atWorld({-1, 0, 0}));
  // A point near the sprite's corner, 0.7 of 0.75 units out on both axes, shows that the picture
  // fills the whole square.
  EXPECT_TRUE(near(atWorld({-1 + 0.7f, 0.7f, 0}), {10, 200, 30, 255}));
  EXPECT_TRUE(near(atWorld({1.5f + 0.95f, 0, 0}), {255, 0, 255, 255})) << str(atWorld({2.45f, 0, 0}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("gone.png"), std::string::npos) << lines[0];
}

TEST_F(SdlRendererTest, ARunTimePictureDrawsUnderItsSprite) {
  auto picture = Pictures::add(harness::redPng3x2());
  ASSERT_TRUE(picture);
  std::vector<uint8_t> broken = harness::jpegHeader(4, 4);  // a header and no picture behind it
  // Adding succeeds although the data holds no picture; the failure comes only at the draw, as one
  // log line and the placeholder.
  auto undecodable = Pictures::add(broken);
  ASSERT_TRUE(undecodable);
  sprite("pic", picture->sprite, {-1, 0, 0}, {1.5f, 1.5f, 1});
  sprite("bad", undecodable->sprite, {1.5f, 0, 0}, {2, 2, 1});
  log::startCapture();
  draw();
  std::vector<std::string> lines = log::stopCapture();
  EXPECT_TRUE(near(atWorld({-1, 0, 0}), {255, 0, 0, 255})) << str(atWorld({-1, 0, 0}));
  EXPECT_TRUE(near(atWorld({1.5f + 0.95f, 0, 0}), {255, 0, 255, 255})) << "the placeholder";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot be decoded"), std::string::npos) << lines[0];
}

// Runs the fixture on a 400 x 300 output, wider than the 720 x 1280 screen's shape, so the view
// cannot fill it.
class LetterboxedRendererTest : public WindowFixture {
 protected:
  LetterboxedRendererTest() : WindowFixture(400, 300) {}
};

TEST_F(LetterboxedRendererTest, AWiderWindowKeepsTheAspectWithBarsAtTheSides) {
  sprite("ball", "circle", {0, 0, 0}, {4, 4, 1});
  draw();
  // 300 pixels high: the 720 x 1280 screen is 168.75 wide, centred.
  const Letterbox& box = renderer->letterbox();
  EXPECT_FLOAT_EQ(box.height, 300);
  EXPECT_FLOAT_EQ(box.width, 168.75f);
  EXPECT_TRUE(near(target->pixel(10, 150), {0, 0, 0, 255}));
  EXPECT_TRUE(near(target->pixel(390, 150), {0, 0, 0, 255}));
  // The box starts at (400 - 168.75) / 2 = 115.6 pixels, so x = 120 is just inside it, while 10
  // and 390 lie in the bars.
  EXPECT_TRUE(near(target->pixel(120, 5), background()));
  // The circle stays round: as wide as it is high.
  auto extent = [&](int dx, int dy) {
    int n = 0;
    // Walks from the middle until the first pixel that is not pure white, so the soft rim is left
    // out. The middle pixel counts in both directions, but equally across and down, so the
    // comparison holds.
    for (int x = 200, y = 150; target->pixel(x, y) == Pixel{255, 255, 255, 255}; x += dx, y += dy) ++n;
    return n;
  };
  int across = extent(1, 0) + extent(-1, 0), down = extent(0, 1) + extent(0, -1);
  EXPECT_NEAR(across, 4 * 30, 3);  // four units: 128 screen pixels each, at 300 / 1280 of the screen
  EXPECT_NEAR(across, down, 2);
}

}  // namespace
}  // namespace engine::testing
