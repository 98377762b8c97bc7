/*
 * Checks how an orthographic camera maps between screen pixels, viewport fractions and world
 * points, and which camera is chosen as the main one. The mapping tests rest on one rule: a
 * camera's size is half the height of its view in world units, and the width follows from the
 * shape of the pixel area it draws to. They fix the screen size for their own duration and compare
 * points in both directions. Other tests change tag, enabled and active state and ask for the main
 * camera again after each change. The last one confines a camera to part of the screen and expects
 * collider hits to keep to that part.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/ColliderPointer.h"
#include "engine/render/Screen.h"
#include "support/Harness.h"

namespace engine {
namespace {

// Sets the static screen size for one scope. The destructor resets it, so a test that leaves early
// does not pass its size on to the next.
struct ScreenSize {
  ScreenSize(int w, int h) { Screen::width = w, Screen::height = h; }
  ~ScreenSize() { Screen::reset(); }
};

// With the default tag a camera is not preferred as the main one, yet it can still be picked when
// no tagged camera is usable.
Camera* makeCamera(const std::string& name, Vector3 pos, float size = 5, const std::string& tag = "Untagged") {
  GameObject* g = GameObject::create(name);
  g->tag = tag;
  g->transform()->setPosition(pos);
  Camera* c = g->addComponent<Camera>();
  c->orthographicSize = size;
  return c;
}

// Comparing axis by axis makes a failure name the coordinate that is off.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Width and height are in pixels, size is half the view's height in world units, and camera is the
// camera's position.
struct MappingCase {
  int width, height;
  float size;
  Vector3 camera;
};

class CameraMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CameraMapping, ScreenEdgesAndCentreLandWhereTheViewSays) {
  auto p = GetParam();
  harness::Harness h;
  ScreenSize screen(p.width, p.height);
  Camera* cam = makeCamera("cam", p.camera, p.size);
  // The float comes first, so nothing is cut off by integer division: size 5 on 720 x 1280 gives 5
  // * 720 / 1280 = 2.8125 units to either side.
  float halfW = p.size * p.width / p.height;
  Vector3 c = p.camera;
  // The z of a screen point is the distance in front of the camera: 10 from a camera at z -10
  // lands on z 0.
  expectNear(cam->screenToWorldPoint({p.width / 2.0f, p.height / 2.0f, 10}), {c.x, c.y, c.z + 10});
  expectNear(cam->screenToWorldPoint({0, 0, 0}), {c.x - halfW, c.y - p.size, c.z});
  expectNear(cam->screenToWorldPoint({float(p.width), float(p.height), 0}), {c.x + halfW, c.y + p.size, c.z});
  expectNear(cam->viewportToWorldPoint({1, 0.5f, 0}), {c.x + halfW, c.y, c.z});
}

TEST_P(CameraMapping, ScreenToWorldAndBackRoundTrips) {
  auto p = GetParam();
  harness::Harness h;
  ScreenSize screen(p.width, p.height);
  Camera* cam = makeCamera("cam", p.camera, p.size);
  for (Vector3 s : {Vector3{0, 0, 10}, Vector3{13, 977, 10}, Vector3{float(p.width), 1, 4},
                    Vector3{p.width * 0.3f, p.height * 0.8f, 0}}) {
    Vector3 w = cam->screenToWorldPoint(s);
    // The tolerance is wider here because pixel values run into the hundreds and beyond, where
    // float rounding is coarser than near zero.
    expectNear(cam->worldToScreenPoint(w), s, 1e-2f);
  }
  // The points need not be in view: x -40 is far outside every view in the table and must still
  // come back, so the mapping may not clamp.
  for (Vector3 w : {Vector3{0, 0, 0}, Vector3{1.5f, -2.25f, 3}, Vector3{-40, 17, 0}}) {
    expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(w)), w, 1e-3f);
    expectNear(cam->viewportToWorldPoint(cam->worldToViewportPoint(w)), w, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraMapping,
                         ::testing::Values(MappingCase{720, 1280, 5, {0, 0, -10}},
                                           MappingCase{1080, 1920, 7.5f, {3, -2, -10}},
                                           MappingCase{1280, 720, 1, {-4, 9, -5}},
                                           MappingCase{480, 800, 12, {0.5f, 0.25f, -1}}));

TEST(Camera, PixelsPerUnitFollowSizeAndHeight) {
  harness::Harness h;
  ScreenSize screen(720, 1280);
  Camera* cam = makeCamera("cam", {0, 0, -10}, 5);
  // 10 world units over 1280 pixels: one unit is 128 pixels.
  expectNear(cam->worldToScreenPoint({1, 2, 0}), {360 + 128, 640 + 256, 10});
  // Half the size shows half the world: 5 units over 1280 pixels make 256 pixels a unit, twice as
  // many as before.
  cam->orthographicSize = 2.5f;
  expectNear(cam->worldToScreenPoint({1, 2, 0}), {360 + 256, 640 + 512, 10});
}

TEST(Camera, TurnedCameraTurnsTheView) {
  harness::Harness h;
  ScreenSize screen(720, 1280);
  Camera* cam = makeCamera("cam", {0, 0, -10}, 5);
  cam->transform()->setEulerAngles({0, 0, 90});
  // Screen right now points along world +y.
  expectNear(cam->screenToWorldPoint({360 + 128, 640, 10}), {0, 1, 0});
  // Both coordinates differ from zero, so a swapped axis or a wrong sign in the turn would show.
  Vector3 w{0.7f, -1.3f, 0};
  expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(w)), w);
}

TEST(Camera, MainPrefersTheTaggedActiveEnabledCamera) {
  harness::Harness h;
  Camera* first = makeCamera("first", {});
  Camera* tagged = makeCamera("tagged", {}, 5, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // Disabling the component and deactivating the object are separate reasons to pass a camera
  // over. With the tagged one out, the untagged one steps in, and with neither usable the answer
  // is null.
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  tagged->setEnabled(true);
  tagged->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, MainFollowsTheTagAsItMovesFromCameraToCamera) {
  harness::Harness h;
  Camera* first = makeCamera("first", {});
  Camera* second = makeCamera("second", {}, 5, "MainCamera");
  EXPECT_EQ(Camera::main(), second);
  // The tag changes after main has already answered once, so that earlier answer may not simply be
  // kept.
  second->gameObject()->tag = "Untagged";
  first->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), first);
  // A camera made later is found too.
  Camera* third = makeCamera("third", {}, 5, "MainCamera");
  // Until this line two cameras carry the tag. Main is asked again after one of them has lost it,
  // so the test does not fix which of two would win.
  first->gameObject()->tag = "Untagged";
  EXPECT_EQ(Camera::main(), third);
}

TEST(Camera, MainIsNullOnceTheCameraIsDestroyed) {
  harness::Harness h;
  Camera* cam = makeCamera("cam", {}, 5, "MainCamera");
  EXPECT_EQ(Camera::main(), cam);
  destroy(cam->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);  // going away already this frame
  h.frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, AllCamerasInDepthOrderThenCreation) {
  harness::Harness h;
  Camera* a = makeCamera("a", {});
  Camera* b = makeCamera("b", {});
  Camera* c = makeCamera("c", {});
  Camera* off = makeCamera("off", {});
  // a and c share depth 2, so the order of creation decides between them. b goes first at -1, and
  // the disabled camera is left out.
  a->depth = 2;
  b->depth = -1;
  c->depth = 2;
  off->setEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST(CameraRect, TheViewSitsInTheRectAndTouchesOutsideItHitNothing) {
  harness::Harness h;
  ScreenSize screen(720, 1280);
  Camera* cam = makeCamera("cam", {1, 2, -10}, 5, "MainCamera");
  // The right half of the screen, bottom three quarters: 360 x 960 pixels from (360, 0).
  cam->rect = {0.5f, 0, 0.5f, 0.75f};
  // The width follows from the rect's 360 x 960 pixels and not from the whole screen: 5 * 360 /
  // 960 = 1.875.
  const float halfW = 5.0f * 360 / 960;
  expectNear(cam->screenToWorldPoint({540, 480, 0}), {1, 2, -10});
  expectNear(cam->screenToWorldPoint({360, 0, 0}), {1 - halfW, 2 - 5, -10});
  expectNear(cam->viewportToWorldPoint({1, 1, 0}), {1 + halfW, 2 + 5, -10});
  // Viewport fractions count within the rect, so the camera's own position is at one half both
  // ways.
  expectNear(cam->worldToViewportPoint({1, 2, 0}), {0.5f, 0.5f, 10});
  GameObject* box = GameObject::create("box");
  box->transform()->setPosition({1, 2, 0});
  // The box spans x -9 to 11 and y -8 to 12, more than the whole view, so a miss below cannot be
  // blamed on its size.
  box->addComponent<BoxCollider2D>()->size = {20, 20};
  EXPECT_EQ(ColliderPointer::hitAt({540, 480}), box);
  // The box reaches there in the world, but that part of the screen shows none of the camera's view.
  EXPECT_EQ(ColliderPointer::hitAt({100, 480}), nullptr);
  // The rect ends at pixel 960. Carried on past it, the view would put this point at about y 8.5,
  // still inside the box.
  EXPECT_EQ(ColliderPointer::hitAt({540, 1100}), nullptr);
}

}  // namespace
}  // namespace engine
