/*
 * Checks the world-space box a sprite reports and that a sprite's settings survive a copy of its
 * object. The parameterised cases hang a child under a scaled, turned or mirrored parent and
 * compare the centre, size and lower corner with values worked out by hand. The plain tests cover
 * a renderer with no sprite name and one copied by instantiate.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/Harness.h"

namespace engine {
namespace {

void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct BoundsCase {
  const char* label;
  Vector3 parentScale, parentEuler, childScale;
  // Left as {} the sprite counts as 1 by 1 before scaling: "natural" gives 2 * 1.5 = 3 by 2 * 0.5
  // = 1, while "sized" with {2, 1} doubles the width to 6.
  Vector2 size;
  Vector3 centre, boxSize;
};

class SpriteBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteBoundsTest, FollowsParentedScaleRotationAndSize) {
  harness::Harness h;
  const BoundsCase& c = GetParam();
  GameObject* parent = GameObject::create("board");
  parent->transform()->setPosition({10, 0, 0});
  parent->transform()->setLocalScale(c.parentScale);
  parent->transform()->setLocalEulerAngles(c.parentEuler);
  GameObject* child = GameObject::create("piece");
  // With false the child keeps its local rotation, so it turns with the parent; the "turned" and
  // "diagonal" boxes depend on that.
  child->transform()->setParent(parent->transform(), false);
  // The centre is the parent's position plus this offset, scaled and then turned. For "turned",
  // (1, 1) becomes (2, 2), then (-2, 2), which lands on (8, 2).
  child->transform()->setLocalPosition({1, 1, 0});
  child->transform()->setLocalScale(c.childScale);
  auto* s = child->addComponent<SpriteRenderer>();
  s->sprite = "candy";
  s->size = c.size;

  Bounds b = s->bounds();
  expectNear(b.center, c.centre);
  expectNear(b.size, c.boxSize);
  expectNear(b.min(), c.centre - c.boxSize * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBoundsTest,
    ::testing::Values(
        BoundsCase{"natural", {2, 2, 1}, {}, {1.5f, 0.5f, 1}, {}, {12, 2, 0}, {3, 1, 0}},
        BoundsCase{"sized", {2, 2, 1}, {}, {1.5f, 0.5f, 1}, {2, 1}, {12, 2, 0}, {6, 1, 0}},
        // A mirrored parent flips the sprite but the box stays positive.
        BoundsCase{"mirrored", {-2, 2, 1}, {}, {1, 1, 1}, {}, {8, 2, 0}, {2, 2, 0}},
        // A quarter turn of the parent swaps width and height and moves the child around it.
        BoundsCase{"turned", {2, 2, 1}, {0, 0, 90}, {1.5f, 0.5f, 1}, {}, {8, 2, 0}, {1, 3, 0}},
        // At 45 degrees a unit square covers a box of side sqrt(2).
        BoundsCase{"diagonal", {1, 1, 1}, {0, 0, 45}, {1, 1, 1}, {}, {10, 1.41421356f, 0},
                   {1.41421356f, 1.41421356f, 0}}),
    [](const ::testing::TestParamInfo<BoundsCase>& i) { return std::string(i.param.label); });

TEST(SpriteRenderer, WithoutSpriteBoundsAreAPointAtThePosition) {
  harness::Harness h;
  GameObject* g = GameObject::create("empty");
  g->transform()->setPosition({3, -4, 2});
  g->transform()->setLocalScale({5, 5, 1});
  auto* s = g->addComponent<SpriteRenderer>();
  // A size alone gives no area; the box stays a point until a sprite is named.
  s->size = {2, 2};
  Bounds b = s->bounds();
  EXPECT_EQ(b.center, (Vector3{3, -4, 2}));
  EXPECT_EQ(b.size, Vector3::zero());
  s->sprite = "star";
  EXPECT_EQ(s->bounds().size, (Vector3{10, 10, 0}));
  // The box is 5 * 2 = 10 wide around (3, -4), so x runs from -2 to 8 and y from -9 to 1. It has
  // no depth, so z has to be 2.
  EXPECT_TRUE(s->bounds().contains({7.9f, -8.9f, 2}));
  EXPECT_FALSE(s->bounds().contains({8.1f, -4, 2}));
}

TEST(SpriteRenderer, CopiedWithItsObject) {
  harness::Harness h;
  GameObject* g = GameObject::create("original");
  auto* s = g->addComponent<SpriteRenderer>();
  s->sprite = "bomb";
  s->color = {1, 0, 0, 0.5f};
  s->sortingLayerName = "Effects";
  s->flipX = true;
  GameObject* copy = instantiate(g, {4, 0, 0});
  auto* c = copy->getComponent<SpriteRenderer>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sprite, "bomb");
  EXPECT_EQ(c->color, s->color);
  EXPECT_EQ(c->sortingLayerName, "Effects");
  EXPECT_TRUE(c->flipX);
  EXPECT_EQ(c->bounds().center, (Vector3{4, 0, 0}));
}

}  // namespace
}  // namespace engine
