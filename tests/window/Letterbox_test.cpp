#include "engine/window/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Letterbox, FitsTheScreensAspectCentredInAnyWindow) {
  struct Case {
    float w, h;
    float x, y, width, height;
  };
  for (const Case& c : std::vector<Case>{{720, 1280, 0, 0, 720, 1280},
                                         {360, 640, 0, 0, 360, 640},
                                         {1000, 1280, 140, 0, 720, 1280},  // wider: bars at the sides
                                         {720, 1500, 0, 110, 720, 1280},   // taller: bars above and below
                                         {1920, 1080, 656.25f, 0, 607.5f, 1080}}) {
    Letterbox b = Letterbox::fit(c.w, c.h, 720, 1280);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(b.x, c.x);
    EXPECT_FLOAT_EQ(b.y, c.y);
    EXPECT_FLOAT_EQ(b.width, c.width);
    EXPECT_FLOAT_EQ(b.height, c.height);
    EXPECT_FLOAT_EQ(b.width / b.height, 720.0f / 1280.0f);
  }
}

TEST(Letterbox, WindowPointsBecomeScreenPointsWithYUp) {
  Letterbox b = Letterbox::fit(1000, 640, 720, 1280);  // scale 0.5, from x = 320
  Vector2 s = b.toScreen({320, 640});
  EXPECT_FLOAT_EQ(s.x, 0);
  EXPECT_FLOAT_EQ(s.y, 0);
  s = b.toScreen({680, 0});
  EXPECT_FLOAT_EQ(s.x, 720);
  EXPECT_FLOAT_EQ(s.y, 1280);
  // On a bar: outside the screen.
  EXPECT_LT(b.toScreen({100, 300}).x, 0);
  Vector2 back = b.toWindow(b.toScreen({432, 123}));
  EXPECT_FLOAT_EQ(back.x, 432);
  EXPECT_FLOAT_EQ(back.y, 123);
}

TEST(Letterbox, ANothingWindowDoesNotDivideByZero) {
  Letterbox b = Letterbox::fit(0, 0, 0, 0);
  EXPECT_GT(b.scale, 0);
  Vector2 s = b.toScreen({0, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(Letterbox, AResizedWindowGivesTheScreenItsShapeWithinBounds) {
  struct Case {
    int w, h, width;
  };
  for (const Case& c : std::vector<Case>{{648, 1152, 720},    // the shape the window opens at
                                         {900, 1200, 960},    // wider: the layout gets the room
                                         {1280, 720, 2276},   // landscape
                                         {400, 2000, 512},    // narrower than 2:5 keeps bars
                                         {3000, 500, 3200},   // wider than 5:2 keeps bars
                                         {0, 0, 1280}}) {     // a window of no size counts as square
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(Letterbox::screenWidthFor(c.w, c.h, 1280), c.width);
  }
}

}  // namespace
}  // namespace engine
