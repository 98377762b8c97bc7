#include "effects/SmallTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

template <class T, class Setup>
T* make(Setup setup) {
  GameObject* g = GameObject::create("thing");
  g->setActive(false);
  T* c = g->addComponent<T>();
  setup(*c);
  g->setActive(true);
  return c;
}

TEST(SmallTweens, ScaleSwingStartsAfterASecondAndStopsWhenDisabled) {
  harness::Harness h(1, 0.01f);
  auto* s = make<scaleInOutAnim>([](scaleInOutAnim& a) {
    a.timeValue = 0.5f;
    a.xDiff = 1;
    a.yDiff = 2;
    a.delayScaleInOutAnim = 0.5f;
  });
  auto sc = [&] { return s->transform()->localScale(); };
  // (time, x, y): out from 1 s, back from 1.5 s, rest until 2.5 s, out again.
  const struct {
    double at;
    float x, y;
  } rows[] = {{0.95, 1, 1}, {1.5, 2, 3}, {2.05, 1, 1}, {2.45, 1, 1}, {3.0, 2, 3}};
  double now = 0;
  for (const auto& r : rows) {
    h.advance(r.at - now);
    now = r.at;
    // Within a few frames of the turn.
    EXPECT_NEAR(sc().x, r.x, 0.1) << r.at;
    EXPECT_NEAR(sc().y, r.y, 0.2) << r.at;
  }
  s->gameObject()->setActive(false);
  const engine::Vector3 held = sc();
  h.advance(3);
  EXPECT_EQ(sc(), held);
}

TEST(SmallTweens, UpDownSwingsAboutTheHeightTakenOnEnabling) {
  harness::Harness h(1, 0.01f);
  auto* m = make<moveUpDownAnim>([](moveUpDownAnim& a) {
    a.timeValue = 0.5f;
    a.moveDiff = 1;
    a.transform()->setLocalPosition({0, 3, 0});
  });
  auto y = [&] { return m->transform()->localPosition().y; };
  // Up from 3 to 4 over 1..1.5, down to 2 over 1.5..2, up again (the first move is half a swing).
  h.advance(1.5);
  EXPECT_NEAR(y(), 4, 0.15);
  h.advance(0.5);
  EXPECT_NEAR(y(), 2, 0.15);
  h.advance(0.5);
  EXPECT_NEAR(y(), 4, 0.15);
}

TEST(SmallTweens, RotateSwingStartsLateWithAJitteredTime) {
  harness::Harness h(3, 0.01f);
  auto* r = make<rotateInOut>([](rotateInOut& a) { a.angle = 10; });
  EXPECT_GE(r->timeValue, 1);
  EXPECT_LE(r->timeValue, 1.3f);
  h.advance(0.99);
  EXPECT_FLOAT_EQ(r->transform()->eulerAngles().z, 0);
  h.advance(1.5 + r->timeValue);
  EXPECT_NE(r->transform()->eulerAngles().z, 0);
}

TEST(SmallTweens, SettingIconTurnsAtOnceOnlyWhileItsFlagIsSet) {
  harness::Harness h(1, 0.01f);
  GameObject* g = GameObject::create("icon");
  auto* s = g->addComponent<settingIconRotate>();
  EXPECT_TRUE(s->rotateIcon);
  h.advance(0.5);
  EXPECT_NEAR(g->transform()->eulerAngles().z, 4, 0.1);
  s->rotateIcon = false;
  h.advance(3);
  EXPECT_NEAR(g->transform()->eulerAngles().z, 8, 0.01);  // the running half ends; nothing follows
}

// The swing goes back and forth through 0 within the angle both ways: the way back from -8 (read back as
// 352 under a parent) to 8 is 16 degrees, not a turn the long way round.
TEST(SmallTweens, SwingsStayWithinTheirAngleBothWays) {
  harness::Harness h(1, 0.01f);
  GameObject* parent = GameObject::create("bar");
  GameObject* g = GameObject::create("icon");
  g->transform()->setParent(parent->transform(), false);
  g->addComponent<settingIconRotate>();
  float lo = 0, hi = 0;
  for (int i = 0; i < 500; ++i) {  // two and a half swings
    h.frames(1);
    float z = std::fmod(g->transform()->eulerAngles().z + 360, 360.0f);
    if (z > 180) z -= 360;
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
  EXPECT_NEAR(lo, -8, 0.05f);
  EXPECT_NEAR(hi, 8, 0.05f);
}

TEST(SmallTweens, PressAndReleaseSettleOnTheRestScale) {
  harness::Harness h(1, 0.01f);
  auto* m = make<mouseDownEffect>([](mouseDownEffect&) {});
  EXPECT_EQ(m->defaultScale, (engine::Vector3{1, 1, 1}));
  m->transform()->setLocalScale({5, 5, 5});
  m->onMouseDown();
  EXPECT_EQ(m->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  h.advance(0.2);
  m->onMouseUp();
  h.advance(1.1);
  EXPECT_EQ(m->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST(SmallTweens, TurnsTwoDegreesAFrame) {
  harness::Harness h;
  GameObject* g = GameObject::create("wheel");
  g->addComponent<rotateitt>();
  h.frames(5);
  EXPECT_NEAR(g->transform()->localEulerAngles().z, -10, 1e-4);
}

}  // namespace
