/*
 * Checks how a slider turns pointer positions into values and when it reports them. The fixture
 * places one slider in the screen centre and collects each reported value, so tests can tell a
 * changed value from a notified one. Pointer tests go through simulated presses and moves; range
 * tests call the setters directly.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace engine {
namespace {

// A 200x200 slider at the canvas centre: canvas x and y run from -100 to 100.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    Screen::reset();
    GameObject* canvas = GameObject::create("canvas");
    canvas->addComponent<Canvas>();
    GameObject* g = GameObject::create("slider");
    g->transform()->setParent(canvas->transform());
    g->addComponent<UIRect>()->sizeDelta = {200, 200};
    g->addComponent<Graphic>();
    slider = g->addComponent<Slider>();
    slider->onValueChanged.addListener([this](float v) { values.push_back(v); });
  }
  static Vector2 screen(float x, float y) { return {x + 360, y + 640}; }
  // Presses and releases at one point without a move, so any change comes from the press itself.
  void tapAt(float x, float y) {
    harness::pressScreen(screen(x, y));
    harness::releaseScreen(screen(x, y));
  }
  harness::Harness h;
  Slider* slider;
  std::vector<float> values;
};

// A press point in canvas units and the share of the range it should give, from 0 to 1.
struct PressCase {
  Slider::Direction direction;
  float x, y;
  float normalized;
};

class SliderPress : public SliderTest, public ::testing::WithParamInterface<PressCase> {};

// Starting at 0.5 matters: none of the cases expects it, so a press that is ignored can't pass,
// even where the answer is 0.
TEST_P(SliderPress, PressSetsTheValueAtThePointer) {
  slider->direction = GetParam().direction;
  slider->setValueWithoutNotify(0.5f);
  tapAt(GetParam().x, GetParam().y);
  EXPECT_NEAR(slider->normalizedValue(), GetParam().normalized, 1e-4f);
}

using D = Slider::Direction;
// x 50 is (50 + 100) / 200 = 0.75 along the axis, or 0.25 when the direction is reversed. The 90
// in two cases lies on the other axis and must not count.
INSTANTIATE_TEST_SUITE_P(Directions, SliderPress,
                         ::testing::Values(PressCase{D::LeftToRight, -100, 0, 0}, PressCase{D::LeftToRight, 100, 0, 1},
                                           PressCase{D::LeftToRight, 50, 90, 0.75f},
                                           PressCase{D::RightToLeft, 50, 0, 0.25f},
                                           PressCase{D::BottomToTop, 90, 50, 0.75f},
                                           PressCase{D::TopToBottom, 0, 50, 0.25f}));

// One pixel from the left end is 1 / 200 = 0.005. The last move is far outside the slider and
// still counts, held at 1; the release at the same point reports nothing more.
TEST_F(SliderTest, DragFollowsThePointerAndClampsAtTheEnds) {
  harness::pressScreen(screen(-100, 0));
  harness::moveScreen(screen(-99, 0));  // no threshold: a slider follows the first pixel
  harness::moveScreen(screen(0, 0));
  harness::moveScreen(screen(400, 300));
  harness::releaseScreen(screen(400, 300));
  ASSERT_EQ(values.size(), 3u);  // the press at 0 changed nothing
  EXPECT_NEAR(values[0], 0.005f, 1e-4f);
  EXPECT_NEAR(values[1], 0.5f, 1e-4f);
  EXPECT_NEAR(values[2], 1.0f, 1e-4f);
}

// 0.74 of the range 10 to 20 is 17.4, rounded to 17. Reports carry the value after clamping and
// rounding, so 25 arrives as 20 and -3 as 10.
TEST_F(SliderTest, WholeNumbersInTheRange) {
  slider->minValue = 10;
  slider->maxValue = 20;
  slider->wholeNumbers = true;
  tapAt(48, 0);  // 0.74 of the way
  EXPECT_EQ(slider->value(), 17);
  slider->setValue(25);
  EXPECT_EQ(slider->value(), 20);
  slider->setValue(-3);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(values, (std::vector<float>{17, 20, 10}));
  slider->setValue(10.2f);  // rounds to the same value: no report
  slider->setValueWithoutNotify(15);
  EXPECT_EQ(values.size(), 3u);
  EXPECT_EQ(slider->value(), 15);
  // The stored 15 is above the new maximum, and reading the value gives 12 without another setter
  // call.
  slider->maxValue = 12;
  EXPECT_EQ(slider->value(), 12) << "a narrower range holds the value";
}

// Tries both a tap and a drag, since either could move the value; it stays at its initial 0 and
// nothing is reported.
TEST_F(SliderTest, NotInteractableSliderDoesNotMove) {
  slider->interactable = false;
  tapAt(100, 0);
  harness::dragScreen(screen(-100, 0), screen(100, 0));
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace engine
