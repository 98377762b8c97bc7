// Hit tests through a camera other than the main one: a popup's own camera sees its own colliders.
#include <gtest/gtest.h>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/ColliderPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/Harness.h"

namespace engine {
namespace {

Camera* camera(const std::string& name, Vector3 at) {
  GameObject* g = GameObject::create(name);
  g->transform()->setPosition(at);
  return g->addComponent<Camera>();
}

TEST(CameraHit, TheGivenCameraDecidesWhatLiesUnderThePointer) {
  harness::Harness h;
  Screen::reset();
  Camera* main = camera("Main Camera", {0, 0, -10});
  main->gameObject()->tag = "MainCamera";
  // A popup far off the main view, with a camera of its own looking at it.
  Camera* popupCam = camera("PopupCamera", {100, 0, -10});
  GameObject* band = GameObject::create("Band");
  band->transform()->setPosition({100, 0, 0});
  band->addComponent<BoxCollider2D>()->size = {2, 1};
  const Vector2 centre{360, 640};
  EXPECT_EQ(ColliderPointer::hitAt(centre, popupCam), band);
  EXPECT_EQ(ColliderPointer::hitAt(centre), nullptr) << "the main camera sees nothing there";
  EXPECT_EQ(ColliderPointer::hitAt({360, 640 + 128}, popupCam), nullptr) << "a unit above the band";
  EXPECT_EQ(ColliderPointer::hitAt(centre, nullptr), nullptr);
}

}  // namespace
}  // namespace engine
