// Drawing only what changed: a still frame draws nothing, every kind of change draws again, and a frame
// drawn in areas is the same picture as one drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "window/WindowFixture.h"

namespace engine::testing {
namespace {

using Area = SdlRenderer::Area;

// Drawn from the draw phase's list as the window draws it (its changed items only, after the frame drawn
// before), or from its items compared with the last frame's: the same areas and pixels either way.
class RedrawChangesTest : public WindowFixture, public ::testing::WithParamInterface<bool> {
 public:
  RedrawChangesTest() {
    floor = sprite("floor", "cell_bg", {0, 0, 2}, {6, 6, 1});
    a = sprite("a", "piece_0", {-1, 0, 0}, {2, 2, 1});
    b = sprite("b", "piece_1", {0.5f, 0.5f, 1}, {2, 2, 1});  // under a, overlapping it
  }
  // The list the draw phase keeps, as the window draws it.
  std::vector<Area> frame(SdlRenderer::Redraw redraw = SdlRenderer::Redraw::Areas) {
    h.frames(1);
    return GetParam() ? renderer->renderChanges(list, redraw) : renderer->renderChanges(list.items(), redraw);
  }
  static int pixels(const std::vector<Area>& areas) {
    int n = 0;
    for (const Area& a : areas) n += (a.x1 - a.x0) * (a.y1 - a.y0);
    return n;
  }
  // Every pixel of the target against the same scene drawn whole on a fresh target, the same way (onto its
  // surface).
  void expectSameAsWhole(const char* what) {
    OffscreenTarget fresh(kWidth, kHeight);
    SdlRenderer whole(fresh.renderer(), SpriteTable::builtIn(), fresh.surface());
    whole.render(DrawList::build());
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differ += !near(target->pixel(x, y), fresh.pixel(x, y), 1);
    EXPECT_EQ(differ, 0) << what;
  }

  DrawList& list = h.engine().system<DrawList>();
  SpriteRenderer *floor = nullptr, *a = nullptr, *b = nullptr;
};

TEST_P(RedrawChangesTest, AStillFrameDrawsNothingAfterTheFirst) {
  EXPECT_EQ(frame(), (std::vector<Area>{{0, 0, kWidth, kHeight}}));
  EXPECT_TRUE(frame().empty());
  EXPECT_TRUE(frame().empty());
  renderer->forgetLastFrame();
  EXPECT_EQ(pixels(frame()), kWidth * kHeight);
}

TEST_P(RedrawChangesTest, EveryChangeOnScreenIsDrawnAndMatchesAWholeFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool whole;  // the change redraws the whole frame
  };
  for (const Case& c : std::vector<Case>{
           {"a piece moved", [this] { a->transform()->setPosition({0, 0.2f, 0}); }, false},
           {"a piece faded", [this] { a->color = {1, 1, 1, 0.5f}; }, false},
           {"a piece under another moved", [this] { b->transform()->setPosition({1, 0, 1}); }, false},
           {"a piece hidden", [this] { b->gameObject()->setActive(false); }, false},
           {"a piece shown", [this] { b->gameObject()->setActive(true); }, false},
           {"a piece made", [this] { sprite("c", "piece_2", {1.5f, -1.5f, -1}); }, false},
           {"a piece turned", [this] { a->transform()->setLocalEulerAngles({0, 0, 30}); }, false},
           {"a piece's sprite changed", [this] { a->sprite = "piece_3"; }, false},
           {"a piece moved with a new parent",
            [this] {
              GameObject* holder = GameObject::create("holder");
              holder->transform()->setPosition({0.5f, -0.5f, 0});
              a->transform()->setParent(holder->transform(), false);
            },
            false},
           {"a piece put over another", [this] { b->sortingOrder = 4; }, true},
           {"the camera moved", [this] { camera->transform()->setPosition({0, 1, -10}); }, true},
           {"the camera zoomed", [this] { camera->orthographicSize = 6; }, true},
           {"the background changed", [this] { camera->backgroundColor = Color::black(); }, true}}) {
    frame();
    ASSERT_TRUE(frame().empty()) << c.what;
    c.change();
    const std::vector<Area> drawn = frame();
    ASSERT_FALSE(drawn.empty()) << c.what;
    if (c.whole) EXPECT_EQ(pixels(drawn), kWidth * kHeight) << c.what;
    else EXPECT_LT(pixels(drawn), kWidth * kHeight / 4) << c.what;
    expectSameAsWhole(c.what);
    EXPECT_TRUE(frame().empty()) << c.what;
  }
}

TEST_P(RedrawChangesTest, ADestroyedPieceLeavesTheFloorBehind) {
  frame();
  destroy(a->gameObject());
  ASSERT_FALSE(frame().empty());
  expectSameAsWhole("destroyed");
}

TEST_P(RedrawChangesTest, ThroughTheGpuAChangedFrameIsDrawnWhole) {
  frame(SdlRenderer::Redraw::Whole);
  EXPECT_TRUE(frame(SdlRenderer::Redraw::Whole).empty());
  a->transform()->setPosition({0, 0.2f, 0});
  EXPECT_EQ(pixels(frame(SdlRenderer::Redraw::Whole)), kWidth * kHeight);
  // A change wholly off the screen draws nothing.
  sprite("far", "piece_2", {0, 50, 0});
  EXPECT_TRUE(frame(SdlRenderer::Redraw::Whole).empty());
}

// Frames the engine runs without a draw between them: what changed in each is drawn at the next draw, over
// the list's frames as over its items.
TEST_P(RedrawChangesTest, ChangesInFramesNotDrawnAreDrawnAtTheNext) {
  frame();
  ASSERT_TRUE(frame().empty());
  a->transform()->setPosition({1.5f, 1.5f, 0});
  h.frames(1);
  b->color = {1, 0.5f, 0.5f, 1};
  h.frames(1);
  const std::vector<Area> drawn = frame();
  EXPECT_GT(pixels(drawn), 0);
  EXPECT_LT(pixels(drawn), kWidth * kHeight / 2);
  expectSameAsWhole("two frames not drawn");
  // A frame drawn from the items alone between two from the list.
  a->transform()->setPosition({-1.5f, 1, 0});
  h.frames(1);
  renderer->renderChanges(list.items());
  b->transform()->setPosition({0, -1.5f, 1});
  frame();
  expectSameAsWhole("a frame drawn from the items between");
  EXPECT_TRUE(frame().empty());
}

INSTANTIATE_TEST_SUITE_P(FromTheListOrItsItems, RedrawChangesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "FromTheList" : "FromItsItems"; });

TEST(RedrawAreas, OverlappingAreasJoinAndManyBecomeOne) {
  const Area within{0, 0, 100, 100};
  EXPECT_EQ(SdlRenderer::mergeAreas({{0, 0, 10, 10}, {5, 5, 20, 20}, {50, 50, 60, 60}}, within),
            (std::vector<Area>{{0, 0, 20, 20}, {50, 50, 60, 60}}));
  // Joining two may make the result overlap a third.
  EXPECT_EQ(SdlRenderer::mergeAreas({{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 5}}, within),
            (std::vector<Area>{{0, 0, 30, 10}}));
  EXPECT_EQ(SdlRenderer::mergeAreas({{-10, 90, 5, 120}, {200, 200, 210, 210}}, within),
            (std::vector<Area>{{0, 90, 5, 100}}));
}

TEST(RedrawAreas, ManyAreasJoinTheNearestAndKeepFarOnesApart) {
  const Area within{0, 0, 1000, 1000};
  // Two clusters of small changes at the screen's far corners, more than a frame takes apart.
  std::vector<Area> many;
  for (int i = 0; i < 10; ++i) many.push_back({i * 5, i * 5, i * 5 + 2, i * 5 + 2});
  for (int i = 0; i < 10; ++i) many.push_back({900 + i * 5, 900 + i * 5, 902 + i * 5, 902 + i * 5});
  const std::vector<Area> merged = SdlRenderer::mergeAreas(many, within);
  ASSERT_LE(merged.size(), SdlRenderer::kMostAreas);
  int64_t drawn = 0;
  for (size_t i = 0; i < merged.size(); ++i) {
    drawn += static_cast<int64_t>(merged[i].x1 - merged[i].x0) * (merged[i].y1 - merged[i].y0);
    for (size_t j = i + 1; j < merged.size(); ++j) EXPECT_TRUE(merged[i].meet(merged[j]).empty()) << "drawn twice";
  }
  for (const Area& a : many) {
    bool held = false;
    for (const Area& m : merged) held = held || m.meet(a) == a;
    EXPECT_TRUE(held) << "a change left out at " << a.x0 << "," << a.y0;
  }
  // Far less than one area around both corners (about 950 x 950).
  EXPECT_LT(drawn, 2 * 50 * 50);
}

}  // namespace
}  // namespace engine::testing
