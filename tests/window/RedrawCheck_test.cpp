// The window draws a frame only when its picture changed: the draw list, the camera or the output size.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/RedrawCheck.h"
#include "support/Harness.h"

namespace {
using namespace engine;

// Feeds a redraw check one scene of a camera and a sprite piece, and tests when it asks for a new
// frame. Asking also updates what the check remembers, so a true answer is followed by false until
// something differs. The tests therefore depend on the order and number of their calls.
class RedrawCheckTest : public ::testing::Test {
 public:
  RedrawCheckTest() {
    GameObject* c = GameObject::create("Main Camera");
    c->tag = "MainCamera";
    camera = c->addComponent<Camera>();
    piece = GameObject::create("piece");
    piece->addComponent<SpriteRenderer>()->sprite = "piece_0";
  }
  bool changed() { return check.changed(DrawList::build(), Camera::main(), 720, 1280); }

  // Declared first, so the harness is already up when the constructor body creates the objects.
  harness::Harness h;
  Camera* camera = nullptr;
  GameObject* piece = nullptr;
  RedrawCheck check;
};

TEST_F(RedrawCheckTest, AStillPictureIsDrawnOnce) {
  EXPECT_TRUE(changed());
  EXPECT_FALSE(changed());
  EXPECT_FALSE(changed());
}

TEST_F(RedrawCheckTest, WhatMovesOnScreenIsDrawnAgain) {
  struct Case {
    const char* what;
    std::function<void(RedrawCheckTest&)> change;
  };
  // The changes pile up on one scene: the piece stays hidden from the third case on, while the
  // camera cases run.
  for (const Case& c : std::vector<Case>{
           {"a piece moved", [](RedrawCheckTest& t) { t.piece->transform()->setPosition({0.5f, 0, 0}); }},
           {"a piece faded",
            [](RedrawCheckTest& t) { t.piece->getComponent<SpriteRenderer>()->color = {1, 1, 1, 0.5f}; }},
           {"a piece hidden", [](RedrawCheckTest& t) { t.piece->setActive(false); }},
           {"the camera moved", [](RedrawCheckTest& t) { t.camera->transform()->setPosition({0, 1, -10}); }},
           {"the camera zoomed", [](RedrawCheckTest& t) { t.camera->orthographicSize = 7; }},
           {"the background changed", [](RedrawCheckTest& t) { t.camera->backgroundColor = Color::black(); }}}) {
    // Settles the check first. In the first case the calls give true, then false; later the first
    // gives false and the second is skipped.
    ASSERT_FALSE(changed() && changed()) << c.what;
    c.change(*this);
    EXPECT_TRUE(changed()) << c.what;
    EXPECT_FALSE(changed()) << c.what;
  }
}

TEST_F(RedrawCheckTest, AResizedOrUncoveredWindowIsDrawnAgain) {
  // Records 720 x 1280, so the next call differs in size alone.
  changed();
  EXPECT_TRUE(check.changed(DrawList::build(), Camera::main(), 360, 640));
  EXPECT_FALSE(check.changed(DrawList::build(), Camera::main(), 360, 640));
  check.invalidate();
  EXPECT_TRUE(check.changed(DrawList::build(), Camera::main(), 360, 640));
}

}  // namespace
