// The friends' score strip's wheel: a drag on the band turns it, it coasts down by 30 % a frame, it
// stops at both ends; and the app's multi-touch comes back once the last strip is gone.
#include "social/SliderControlHorizontal.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;

namespace {

struct Strip : ::testing::Test {
  harness::Harness h;
  SliderControlHorizontal* strip = nullptr;
  GameObject* wheel = nullptr;
  void SetUp() override {
    SliderControlHorizontal::resetStatics();
    engine::Screen::reset();
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<engine::Camera>();
    GameObject* band = GameObject::create(SliderControlHorizontal::kBandName);
    band->addComponent<engine::BoxCollider2D>()->size = {4, 1};
    wheel = GameObject::create("wheel");
    strip = GameObject::create("strip")->addComponent<SliderControlHorizontal>();
    strip->ProfilePicRotateObj = wheel;
  }
  void TearDown() override { SliderControlHorizontal::resetStatics(); }
  float angle() const { return strip->angle(); }
};

TEST_F(Strip, ALeftDragTurnsTheWheelAndItCoastsSlowerEachFrame) {
  wheel->transform()->setLocalEulerAngles({0, 0, 100});
  strip->stepWheel(true, false, 500);
  strip->stepWheel(false, false, 300);  // 200 px to the left
  EXPECT_FLOAT_EQ(angle(), 110) << "0.05 degrees a pixel; leftward turns up";
  strip->stepWheel(false, true, 300);  // released
  EXPECT_FLOAT_EQ(angle(), 117);
  strip->stepWheel(false, false, 300);
  EXPECT_FLOAT_EQ(angle(), 117 + 4.9f);
  strip->stepWheel(false, false, 0);
  EXPECT_NEAR(angle(), 117 + 4.9f + 3.43f, 1e-3);
  for (int i = 0; i < 60; ++i) strip->stepWheel(false, false, 0);
  EXPECT_NEAR(angle(), 110 + 10 * 0.7f / 0.3f, 1e-2) << "the coast sums to a finite turn";
}

TEST_F(Strip, TheWheelStopsAtBothEnds) {
  // Right past 0: the step that would go below 0 is dropped, and the coast with it.
  wheel->transform()->setLocalEulerAngles({0, 0, 3});
  strip->stepWheel(true, false, 0);
  strip->stepWheel(false, false, 100);
  EXPECT_FLOAT_EQ(angle(), 3);
  strip->stepWheel(false, true, 100);
  strip->stepWheel(false, false, 100);
  EXPECT_FLOAT_EQ(angle(), 3) << "never wraps round to 360";
  // Left past the upper stop.
  strip->maxRotationValue = 260;
  wheel->transform()->setLocalEulerAngles({0, 0, 255});
  strip->stepWheel(true, false, 1000);
  strip->stepWheel(false, false, 0);
  EXPECT_FLOAT_EQ(angle(), 260);
  for (int i = 0; i < 10; ++i) strip->stepWheel(false, false, 0);
  EXPECT_FLOAT_EQ(angle(), 260);
  // A flick of more than a turn still ends at the stop.
  strip->stepWheel(true, false, 3000);
  strip->stepWheel(false, false, 0);
  EXPECT_FLOAT_EQ(angle(), 260);
}

TEST_F(Strip, OnlyADragThatStartsOnTheBandTurnsTheWheel) {
  wheel->transform()->setLocalEulerAngles({0, 0, 50});
  h.frames();
  harness::press({0, 3, 0});  // above the band
  harness::moveTo({-2, 0, 0});  // crossing it
  harness::moveTo({-3, 0, 0});
  harness::release({-3, 0, 0});
  h.frames(3);
  EXPECT_FLOAT_EQ(angle(), 50);
  harness::press({1, 0, 0});
  harness::moveTo({0, 0, 0});  // one unit (128 px) left
  EXPECT_FLOAT_EQ(angle(), 50 + 128 * 0.05f);
  harness::release({0, 0, 0});
}

TEST_F(Strip, MultiTouchComesBackWhenTheLastStripGoes) {
  ASSERT_FALSE(engine::Input::multiTouchEnabled()) << "off while a strip lives";
  auto* second = GameObject::create("strip2")->addComponent<SliderControlHorizontal>();
  EXPECT_EQ(SliderControlHorizontal::mee.get(), second);
  engine::destroy(strip->gameObject());
  h.frames();
  EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "another strip still reads one finger";
  engine::destroy(second->gameObject());
  h.frames();
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  EXPECT_EQ(SliderControlHorizontal::mee.get(), nullptr);
}

}  // namespace
