// The vertical level list: how many blocks a level count needs, the names of the blocks and of the buttons
// in them, and the scroll's bounds.
#include "level_map/VerticalLevelSelection.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scenes/SceneObjects.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

// The expected counts are the level count divided by the block size, rounded up: 25 levels at 10 a
// block need 3 blocks, 30 still need 3, and 31 need a fourth. No levels need no block, and a block
// size of 0 must give 0 blocks instead of a division by zero.
TEST(VerticalList, WholeBlocksAndOneMoreForARemainder) {
  struct Case {
    int levels, perBlock, blocks;
  };
  const Case cases[] = {{25, 10, 3}, {30, 10, 3}, {31, 10, 4}, {1, 10, 1}, {0, 10, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.perBlock) + " a block");
    EXPECT_EQ(verticalList::LevelSelection::blockCount(c.levels, c.perBlock), c.blocks);
  }
}

// A one-scene game whose list has 25 levels in blocks of ten. The list pointer is filled by the
// scene's builder, so it is null until the scene has been loaded.
struct VerticalListScene : ::testing::Test {
  harness::Harness h{1, 0.02f};
  verticalList::LevelSelection* list = nullptr;
  void SetUp() override {
    h.engine().registerTemplate("Block", [] {
      GameObject* block = GameObject::create("Block");
      for (int i = 0; i < 10; ++i) scenes::child(block, "Button");
      return block;
    });
    // The fields are set in the builder, before the frames below run, so the list has its template
    // name and sizes when it makes its blocks.
    h.engine().registerScene("List", [this] {
      GameObject* g = GameObject::create("List");
      list = g->addComponent<verticalList::LevelSelection>();
      list->obj = "Block";
      list->totallevels = 25;
      list->totalobjectsinblock = 10;
      list->reqdisttootherblock = 4;
      list->finalval = 2;
    });
    h.engine().loadScene("List");
    h.frames(2);
    ASSERT_NE(list, nullptr);
  }
};

// Block b stands at y = 4 * b and its buttons run from b * 10 + 1 to b * 10 + 10. The third block
// is filled whole: its last button is 30, though the list has only 25 levels.
TEST_F(VerticalListScene, BlocksStackUpwardsAndTheirButtonsAreNumberedOnFromTheBlockBefore) {
  ASSERT_EQ(list->clone.size(), 3u);
  for (int b = 0; b < 3; ++b) {
    SCOPED_TRACE(b);
    GameObject* block = list->clone[static_cast<size_t>(b)].get();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name, std::to_string(b));
    EXPECT_NEAR(block->transform()->position().y, 4.0f * static_cast<float>(b), 1e-4f);
    EXPECT_EQ(block->transform()->getChild(0)->gameObject()->name, std::to_string(b * 10 + 1));
    EXPECT_EQ(block->transform()->getChild(9)->gameObject()->name, std::to_string(b * 10 + 10));
  }
}

// A step may carry the list past a bound, and the next step brings it back, so each large step is
// followed by one of zero. The lower bound is 3 blocks times finalval 2, which is -6.
TEST_F(VerticalListScene, TheScrollStopsAtTheTopAndAtTheDepthOfItsBlocks) {
  list->scrollStep(0, 50);  // above its top: back to the top on the next frame
  list->scrollStep(0, 0);
  EXPECT_FLOAT_EQ(list->transform()->position().y, 0);
  list->scrollStep(0, -500);  // far below
  list->scrollStep(0, 0);
  EXPECT_FLOAT_EQ(list->transform()->position().y, -6) << "three blocks of depth 2";
}

// The list starts at -3, halfway between its bounds of 0 and -6, to leave room for the drag before
// a bound could change the result.
TEST_F(VerticalListScene, AHeldPointerDragsTheListByItsMovement) {
  list->transform()->setPosition({0, -3, 0});
  // The press gets a frame of its own, so the drag is measured from y 400 and the next frame sees
  // a rise of 10.
  engine::Input::pushPointerDown({100, 400});
  h.frames(1);
  engine::Input::pushPointerMove({100, 410});
  h.frames(1);
  EXPECT_NEAR(list->transform()->position().y, -3 + 10 * list->speed, 1e-4f) << "up by the pointer's rise times speed";
  engine::Input::pushPointerUp({100, 410});
  h.frames(1);
  const float at = list->transform()->position().y;
  engine::Input::pushPointerMove({100, 500});
  h.frames(1);
  EXPECT_FLOAT_EQ(list->transform()->position().y, at) << "a pointer that is not held moves nothing";
}

}  // namespace
