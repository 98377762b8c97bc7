/*
 * Checks scrolling by drag and by position, and how it interacts with buttons in the list. The
 * fixture nests a tall list in a shorter view and records each reported vertical position and each
 * button click. Drags go through simulated pointer events, so hit testing, the drag threshold and
 * clamping all take part. Position 1 is the top and 0 the bottom, while the list's own y grows as
 * it scrolls down.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRaycast.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace engine {
namespace {

// A 200x400 scroll view at the canvas centre (y from -200 to 200) holding a 200x1000 list whose top
// starts at the view's top: the list runs from y -800 to 200 and 600 units are hidden.
class ScrollRectTest : public ::testing::Test {
 protected:
  // The pivot at the top edge makes the list's local y the height of its top, so y 200 lines it up
  // with the view's upper edge. Only the vertical part of each report is kept.
  ScrollRectTest() {
    Screen::reset();
    GameObject* canvas = GameObject::create("canvas");
    canvas->addComponent<Canvas>();
    view = element("view", canvas, {0, 0}, {200, 400});
    GameObject* list = element("list", view, {0, 200}, {200, 1000});
    content = list->getComponent<UIRect>();
    content->pivot = {0.5f, 1};
    scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.addListener([this](Vector2 p) { positions.push_back(p.y); });
  }
  GameObject* element(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* g = GameObject::create(name);
    g->transform()->setParent(parent->transform());
    g->transform()->setLocalPosition({at.x, at.y, 0});
    g->addComponent<UIRect>()->sizeDelta = size;
    g->addComponent<Graphic>();
    return g;
  }
  Button* button(const std::string& name, Vector2 at) {
    Button* b = element(name, content->gameObject(), at, {100, 80})->addComponent<Button>();
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  static Vector2 screen(float x, float y) { return {x + 360, y + 640}; }
  // Ranges from 200 at the top to 800 at the bottom, that is 200 + 600 * (1 - normalized
  // position).
  float listTop() const { return content->transform()->localPosition().y; }

  harness::Harness h;
  GameObject* view;
  UIRect* content;
  ScrollRect* scroll;
  std::vector<float> positions;
  std::vector<std::string> clicks;
};

TEST_F(ScrollRectTest, StartsAtTheTop) { EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1); }

// Moving 240 of the 600 hidden units leaves 1 - 240 / 600 = 0.6. The first of the five steps only
// starts the drag, hence four reports.
TEST_F(ScrollRectTest, DragMovesTheListWithThePointerPastTheThreshold) {
  // Steps of 60 pixels: the drag starts at the first step, so the list follows the last 240.
  harness::dragScreen(screen(0, 0), screen(0, 300), 5);
  EXPECT_FLOAT_EQ(listTop(), 200 + 240);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.6f, 1e-5f);
  EXPECT_EQ(positions.size(), 4u);
  EXPECT_NEAR(positions.back(), 0.6f, 1e-5f);
  EXPECT_FALSE(scroll->isDragging());
}

// `dragY` is the pointer's total vertical travel in pixels; a positive one pulls the list up and
// so lowers the normalized position.
struct ClampCase {
  const char* what;
  float startNormalized, dragY;
  float endNormalized;
};

class ScrollClamp : public ScrollRectTest, public ::testing::WithParamInterface<ClampCase> {};

// With four steps, a drag of 1500 still moves the list by 1125 after the first step, well over the
// 600 available, so the result depends on clamping. The 180-pixel cases push outward from an end
// and must change nothing.
TEST_P(ScrollClamp, ContentNeverLeavesAGap) {
  scroll->setVerticalNormalizedPosition(GetParam().startNormalized);
  harness::dragScreen(screen(0, 0), screen(0, GetParam().dragY), 4);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), GetParam().endNormalized, 1e-5f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Ends, ScrollClamp,
                         ::testing::Values(ClampCase{"past the bottom", 1, 1500, 0},
                                           ClampCase{"past the top", 0, -1500, 1},
                                           ClampCase{"down at the top", 1, -180, 1},
                                           ClampCase{"up at the bottom", 0, 180, 0}));

// A drag that can't move the list must also stay silent, so `positions` is checked once for both
// drags.
TEST_F(ScrollRectTest, DisabledAxisAndFittingContentDoNotMove) {
  harness::dragScreen(screen(0, 0), screen(90, 0), 3);
  EXPECT_EQ(content->transform()->localPosition(), (Vector3{0, 200, 0}));
  scroll->horizontal = true;  // the list is as wide as the view: nothing to scroll
  harness::dragScreen(screen(0, 0), screen(90, 0), 3);
  EXPECT_EQ(content->transform()->localPosition(), (Vector3{0, 200, 0}));
  EXPECT_TRUE(positions.empty());
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheList) {
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(listTop(), 500);
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(listTop(), 800);
  // 3 is out of range and is clamped before it is reported, so the listener receives 1.
  scroll->setNormalizedPosition({0, 3});
  EXPECT_FLOAT_EQ(listTop(), 200);
  EXPECT_EQ(positions, (std::vector<float>{0.5f, 0, 1}));
}

// Rows hang from the list's top: 200 - 300 = -100. The small move of 4 pixels each way still
// counts as a tap.
TEST_F(ScrollRectTest, ButtonInTheListClicksOnATapButNotWhenTheListIsDragged) {
  button("row", {0, -300});  // canvas y -100
  harness::pressScreen(screen(0, -100));
  harness::moveScreen(screen(4, -96));  // within the threshold
  harness::releaseScreen(screen(4, -96));
  EXPECT_EQ(clicks, (std::vector<std::string>{"row"}));
  // The row travels with the pointer, so the release still happens over it; it is the drag, not
  // the position, that cancels the click.
  harness::dragScreen(screen(0, -100), screen(0, -40), 3);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_GT(listTop(), 200);
  EXPECT_FALSE(GameObject::find("row")->getComponent<Button>()->isPressed());
}

// The row is at 200 - 700 = -500, still on the screen but under the view's lower edge at -200, so
// only clipping by the view can hide it. Scrolled to the bottom, the list's top is at 800 and the
// row at 100, inside the view.
TEST_F(ScrollRectTest, RowsOutsideTheViewTakeNoHits) {
  button("low", {0, -700});  // canvas y -500: below the view
  Vector2 at = screen(0, -500);
  EXPECT_EQ(UIRaycast::hit(at), nullptr);
  harness::clickUI(GameObject::find("low"));
  EXPECT_TRUE(clicks.empty());
  scroll->setVerticalNormalizedPosition(0);
  harness::clickUI(GameObject::find("low"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"low"}));
}

}  // namespace
}  // namespace engine
