// Screen-aspect fitting: the app-wide multiplier, the fitted objects, the camera size and the anchors.
#include "shell/services/UIResolutionSet.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/input/Input.h"
#include "shell/AccelerometerInput.h"
#include "shell/services/AnchorMultiResolution.h"
#include "shell/services/CustomViewport.h"
#include "shell/services/adjustToScreen.h"
#include "shell/services/changeCamSize.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

// Each test gets one camera tagged as the main camera, which the fitters find without being given
// it. The multiplier, the design flag and the screen size are statics, so they are put back around
// each test.
struct Aspect : ::testing::Test {
  harness::Harness h;
  engine::Camera* cam = nullptr;
  void SetUp() override {
    // Zero is the state before any fitter has run; newPosX then gives 0 for any position, as the
    // first check below expects.
    UIResolutionSet::Multiplier = 0;
    UIResolutionSet::isDefaultResolution = false;
    auto* g = GameObject::create("Main Camera");
    g->tag = "MainCamera";
    cam = g->addComponent<engine::Camera>();
  }
  void TearDown() override {
    engine::Screen::reset();
    UIResolutionSet::Multiplier = 0;
  }
  static void screen(int w, int h) {
    engine::Screen::width = w;
    engine::Screen::height = h;
  }
};

TEST_F(Aspect, TheMultiplierIsTheScreensAspectOverTheDesigns) {
  EXPECT_EQ(UIResolutionSet::newPosX(5.93f), 0) << "no fitter has run";
  const struct {
    engine::Vector2 design;
    int w, h;
    float multiplier;
    bool isDesign;
  } cases[] = {
      {{1920, 1080}, 2160, 1080, 2.0f / 1.778f, false},  // 16:9 design, 18:9 screen: 1.12486
      {{720, 1280}, 720, 1280, 1, true},
      {{720, 1280}, 720, 1440, 0.5f / 0.562f, false},  // 0.5625 rounds to even: 0.562
      {{720, 1280}, 1080, 1920, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    screen(c.w, c.h);
    auto* fitter = GameObject::create("fitter")->addComponent<UIResolutionSet>();
    fitter->DefaultRes = c.design;
    // Called by hand because the design is assigned after the component was added; a wake during
    // addComponent could only have used the component's own default.
    fitter->awake();
    EXPECT_NEAR(UIResolutionSet::Multiplier, c.multiplier, 1e-5f);
    EXPECT_EQ(UIResolutionSet::isDefaultResolution, c.isDesign);
  }
  screen(2160, 1080);
  auto* fitter = GameObject::create("fitter")->addComponent<UIResolutionSet>();
  fitter->DefaultRes = {1920, 1080};
  fitter->awake();
  // newPosX scales a design position by the multiplier: 5.93 x 1.12486 = 6.6704.
  EXPECT_NEAR(UIResolutionSet::newPosX(5.93f), 6.6704f, 1e-3f);
  EXPECT_EQ(fitter->UICamera.get(), cam) << "the main camera is taken and kept";
  // The visible height is twice the orthographic size, and the width is that height times the
  // screen's aspect of 2.
  EXPECT_FLOAT_EQ(fitter->screenWidth, 2 * cam->orthographicSize * 2.0f);
}

TEST_F(Aspect, WithoutACameraTheMultiplierStays) {
  // The frame after the destroy lets the camera go before the fitter looks for one.
  engine::destroy(cam->gameObject());
  h.frames(1);
  // With this screen neither design used in these tests would give 0.7 (2 / 1.778 is 1.125 and 2 /
  // 0.562 is 3.559), so finding it again shows that nothing was written.
  UIResolutionSet::Multiplier = 0.7f;
  screen(2160, 1080);
  GameObject::create("fitter")->addComponent<UIResolutionSet>();
  EXPECT_FLOAT_EQ(UIResolutionSet::Multiplier, 0.7f);
}

TEST_F(Aspect, ListedObjectsStretchByTheMultiplierLessTheirDamping) {
  screen(720, 1440);
  // Nothing wakes until endBuild, so the fitter sees its filled list. Added outside a build, it
  // could wake while the list was still empty.
  h.engine().beginBuild();
  GameObject* a = GameObject::create("a");
  a->transform()->setPosition({2, 3, 4});
  GameObject* b = GameObject::create("b");
  b->transform()->setLocalScale({2, 2, 2});
  auto* fitter = GameObject::create("fitter")->addComponent<UIResolutionSet>();
  fitter->UIObjects = {{a, TransformProperty::POSITION, Direction::XZ, 0}, {b, TransformProperty::SCALE, Direction::Y, 0.5f}};
  h.engine().endBuild();
  // DefaultRes is not set here, so the component's own 720x1280 design applies and m is 0.88968.
  // Object a goes from x 2 to 1.7794 and from z 4 to 3.5587. For b the damping is subtracted
  // first: 0.88968 - 0.5 = 0.38968, so its y scale goes from 2 to 0.7794. Axes outside the listed
  // direction stay as they are.
  const float m = 0.5f / 0.562f;
  EXPECT_NEAR(a->transform()->position().x, 2 * m, 1e-5f);
  EXPECT_FLOAT_EQ(a->transform()->position().y, 3);
  EXPECT_NEAR(a->transform()->position().z, 4 * m, 1e-5f);
  EXPECT_NEAR(b->transform()->localScale().y, 2 * (m - 0.5f), 1e-5f);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2);
  screen(720, 1280);
  GameObject* c = GameObject::create("c");
  c->transform()->setPosition({2, 0, 0});
  auto* same = GameObject::create("fitter2")->addComponent<UIResolutionSet>();
  same->UIObjects = {{c, TransformProperty::POSITION, Direction::X, 0}};
  // This fitter was added outside a build and got its list afterwards, so it has to be run again
  // by hand.
  same->awake();
  EXPECT_FLOAT_EQ(c->transform()->position().x, 2) << "the design's aspect changes nothing";
}

TEST_F(Aspect, AResizedScreenGivesANewMultiplierAndCameraSize) {
  screen(720, 1280);
  GameObject::create("fitter")->addComponent<UIResolutionSet>();
  auto* sizer = cam->gameObject()->addComponent<changeCamSize>();
  h.frames(1);
  EXPECT_FLOAT_EQ(UIResolutionSet::Multiplier, 1);
  // The aspect jumps from 0.5625 to 2. No method is called by hand, so both components must notice
  // the new size by themselves within the next frame.
  screen(1440, 720);
  h.frames(1);
  EXPECT_NEAR(UIResolutionSet::Multiplier, 2.0f / 0.562f, 1e-4f);
  // The camera keeps its visible half width: 1.65375 x 2 = 3.3075, so a wider screen gets a
  // smaller orthographic size.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 1.65375f) << "3.3075 / 2";
  EXPECT_FLOAT_EQ(changeCamSize::sizeFor(2), 1.65375f);
  (void)sizer;
}

TEST_F(Aspect, AdjustedObjectsMoveAndScaleOnce) {
  screen(720, 1440);
  // The fitter is added before the adjusted object, so the multiplier is there for the object to
  // read.
  GameObject::create("fitter")->addComponent<UIResolutionSet>();
  GameObject* g = GameObject::create("g");
  g->transform()->setPosition({3, 1, 0});
  g->transform()->setLocalScale({2, 2, 1});
  g->addComponent<adjustToScreen>()->scalexy = true;
  // The second frame would expose a repeated adjustment: x would then be 3 x 0.88968 x 0.88968 =
  // 2.3746 instead of 2.6690.
  h.frames(2);
  const float m = UIResolutionSet::Multiplier;
  EXPECT_NEAR(g->transform()->position().x, 3 * m, 1e-5f);
  EXPECT_NEAR(g->transform()->localScale().x, 2 * m, 1e-5f);
  EXPECT_NEAR(g->transform()->localScale().y, 2 * m, 1e-5f);
}

TEST_F(Aspect, AnchorsPinToTheScreensNinePoints) {
  screen(720, 1280);
  cam->orthographicSize = 6.4f;
  cam->transform()->setPosition({1, 2, -10});
  // The half height is the orthographic size, and the half width is 6.4 x 720 / 1280 = 3.6. Both
  // are measured from the camera, which stands at (1, 2), so the top left corner lies at (-2.6,
  // 8.4).
  const float hw = 3.6f, hh = 6.4f;
  const struct {
    ScreenAnchor anchor;
    float x, y;
  } cases[] = {{ScreenAnchor::TopLeft, -hw, hh},      {ScreenAnchor::TopCenter, 0, hh},
               {ScreenAnchor::TopRight, hw, hh},      {ScreenAnchor::CenterLeft, -hw, 0},
               {ScreenAnchor::Center, 0, 0},          {ScreenAnchor::CenterRight, hw, 0},
               {ScreenAnchor::BottomLeft, -hw, -hh},  {ScreenAnchor::BottomCenter, 0, -hh},
               {ScreenAnchor::BottomRight, hw, -hh}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    GameObject* g = GameObject::create("pin");
    // A depth unlike the camera's shows that pinning rewrites x and y only.
    g->transform()->setPosition({0, 0, 7});
    auto* a = g->addComponent<AnchorMultiResolution>();
    a->anchor = c.anchor;
    a->setAnchor();
    EXPECT_NEAR(g->transform()->position().x, 1 + c.x, 1e-4f);
    EXPECT_NEAR(g->transform()->position().y, 2 + c.y, 1e-4f);
    EXPECT_FLOAT_EQ(g->transform()->position().z, 7);
  }
  GameObject* inset = GameObject::create("inset");
  auto* a = inset->addComponent<AnchorMultiResolution>();
  a->anchor = ScreenAnchor::TopRight;
  // The screen's 1280 pixels span 12.8 units of height, hence 100 pixels to a unit. Insets point
  // inward from the anchored corner, so here they are subtracted.
  a->pixelInsetX = 100;  // 100 px = 1 unit here
  a->pixelInsetY = 50;
  // This offset is in world units and is added after the inset: x ends at 1 + 3.6 - 1 + 0.25 =
  // 3.85, and y at 2 + 6.4 - 0.5 = 7.9.
  a->xTransform = 0.25f;
  a->setAnchor();
  EXPECT_NEAR(inset->transform()->position().x, 1 + hw - 1 + 0.25f, 1e-4f);
  EXPECT_NEAR(inset->transform()->position().y, 2 + hh - 0.5f, 1e-4f);
}

TEST_F(Aspect, TheViewportTakesTheDesignAspectCentred) {
  using Rect = engine::Camera::Rect;
  // The rect's width is multiplied by the design's aspect over the screen's and stays centred on
  // the rect's own middle; y and height are kept. In the last row the factor is 0.5625 / 0.84375 =
  // 2/3, so the width goes from 0.8 to 0.5333 and x moves right by half of the loss, from 0.1 to
  // 0.2333.
  const struct {
    int w, h;
    Rect before, after;
  } cases[] = {
      {720, 1280, {0, 0, 1, 1}, {0, 0, 1, 1}},                       // the design's own shape: untouched
      {1080, 1280, {0, 0, 1, 1}, {1.0f / 6, 0, 2.0f / 3, 1}},        // wider: bars at the sides
      {720, 1440, {0, 0, 1, 1}, {-0.0625f, 0, 1.125f, 1}},           // narrower: the sides fall off
      {1080, 1280, {0.1f, 0.2f, 0.8f, 0.6f}, {0.7f / 3, 0.2f, 1.6f / 3, 0.6f}},  // from a narrower rect
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    screen(c.w, c.h);
    auto* g = GameObject::create("viewport");
    auto* view = g->addComponent<engine::Camera>();
    view->rect = c.before;
    auto* fit = g->addComponent<CustomViewport>();
    fit->DefaultResolution = {720, 1280};
    fit->start();
    EXPECT_NEAR(fit->defaultAspectRatio, 0.5625f, 1e-6f);
    EXPECT_NEAR(view->rect.x, c.after.x, 1e-5f);
    EXPECT_NEAR(view->rect.y, c.after.y, 1e-5f);
    EXPECT_NEAR(view->rect.width, c.after.width, 1e-5f);
    EXPECT_NEAR(view->rect.height, c.after.height, 1e-5f);
  }
  // No design resolution: nothing to fit to.
  screen(1080, 1280);
  cam->rect = {};
  cam->gameObject()->addComponent<CustomViewport>()->start();
  EXPECT_EQ(cam->rect, engine::Camera::Rect{});
}

TEST_F(Aspect, TiltSlidesTheObjectWithinItsLimits) {
  EXPECT_EQ(engine::Input::acceleration(), engine::Vector3{}) << "no tilt sensor on the desktop";
  // One update adds a quarter of the sideways tilt to the local x and then clamps it to the
  // limits. A tilt of 0.4 moves 0 to 0.1; a tilt of 1 takes 1.9 to 2.15, cut to 2; a start of 5
  // outside the limits is pulled back to 2.
  const struct {
    float tilt, start, end;
  } cases[] = {
      {0, 0.5f, 0.5f}, {0.4f, 0, 0.1f}, {-0.8f, 0, -0.2f}, {1, 1.9f, 2}, {-1, -1.9f, -2}, {0.2f, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tilt << " from " << c.start);
    // The other two components are non-zero to show that they have no effect.
    engine::Input::setAcceleration({c.tilt, 0.7f, -0.3f});
    auto* g = GameObject::create("tilted");
    g->transform()->setLocalPosition({c.start, 3, 1});
    auto* tilt = g->addComponent<AccelerometerInput>();
    tilt->Min = -2;
    tilt->Max = 2;
    tilt->update();
    EXPECT_NEAR(g->transform()->localPosition().x, c.end, 1e-5f);
    EXPECT_EQ(g->transform()->localPosition().y, 3) << "only sideways";
    EXPECT_EQ(g->transform()->localPosition().z, 1);
  }
  // Under a turned parent the object still moves along its own x, and the limits are on its local x.
  auto* parent = GameObject::create("parent");
  // The parent's quarter turn points the child's own x along the world's y, so the move of 2 x
  // 0.25 = 0.5 shows up as world y. Limits on the world x would have pulled the child from 10 to
  // 2.
  parent->transform()->setPosition({10, 0, 0});
  parent->transform()->setLocalEulerAngles({0, 0, 90});
  auto* g = GameObject::create("child");
  // Passing false keeps the child's local position of zero, so it starts exactly at the parent.
  g->transform()->setParent(parent->transform(), false);
  auto* tilt = g->addComponent<AccelerometerInput>();
  tilt->Min = -2;
  tilt->Max = 2;
  engine::Input::setAcceleration({2, 0, 0});
  tilt->update();
  EXPECT_NEAR(g->transform()->localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(g->transform()->localPosition().y, 0, 1e-5f);
  EXPECT_NEAR(g->transform()->position().y, 0.5f, 1e-5f);
}

}  // namespace
