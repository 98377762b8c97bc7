/*
 * Checks which world points lie inside box and circle colliders once their object has been moved,
 * turned and scaled, and when a collider takes part at all. A table drives the shape checks: a row
 * brings a function that adds the collider, the object's transform, a point and the expected
 * answer. The test applies the transform, adds the shape and asks once. A separate test switches
 * off the collider, its parent and finally the object itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "support/Harness.h"

namespace engine {
namespace {

struct ShapeCase {
  const char* what;
  // A function and not a finished collider, because the object it goes on is made inside the test,
  // after the harness.
  std::function<Collider2D*(GameObject*)> make;
  Vector3 position, euler, scale;
  Vector2 point;
  bool inside;
};

// The size is the full width and height, and the offset moves the centre in the object's own
// space, so it scales and turns with the object.
Collider2D* box(GameObject* g, Vector2 size, Vector2 offset = {}) {
  auto* b = g->addComponent<BoxCollider2D>();
  b->size = size;
  b->offset = offset;
  return b;
}

// The radius grows with the larger of the x and y scales: 0.5 under a scale of 1 by 3 reaches 1.5,
// so a point 1.4 to the side is inside.
Collider2D* circle(GameObject* g, float r, Vector2 offset = {}) {
  auto* c = g->addComponent<CircleCollider2D>();
  c->radius = r;
  c->offset = offset;
  return c;
}

class ColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShapes, OverlapPoint) {
  auto p = GetParam();
  harness::Harness h;
  GameObject* g = GameObject::create("shape");
  g->transform()->setPosition(p.position);
  g->transform()->setEulerAngles(p.euler);
  g->transform()->setLocalScale(p.scale);
  Collider2D* c = p.make(g);
  EXPECT_EQ(c->overlapPoint(p.point), p.inside) << p.what;
}

auto unitBox = [](GameObject* g) { return box(g, {1, 1}); };
// Covers x 0 to 2 in its own space, so -0.1 misses and 1.9 hits. At double width it reaches 4, and
// turned by 90 degrees it lies along +y.
auto wideBox = [](GameObject* g) { return box(g, {2, 0.5f}, {1, 0}); };
auto unitCircle = [](GameObject* g) { return circle(g, 0.5f); };
auto offsetCircle = [](GameObject* g) { return circle(g, 1, {0, 2}); };
const Vector3 one{1, 1, 1};

// The turned box reaches 0.707 along x, so 0.65 is inside, while (0.45, 0.45) is 0.636 from the
// centre across a side that is only 0.5 away. For the circle, (1.4, 1.4) is 0.566 from its centre
// and so beyond the radius of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapes,
    ::testing::Values(
        ShapeCase{"box centre", unitBox, {3, 4, 0}, {}, one, {3, 4}, true},
        ShapeCase{"box edge counts", unitBox, {3, 4, 0}, {}, one, {3.5f, 4}, true},
        ShapeCase{"box just outside", unitBox, {3, 4, 0}, {}, one, {3.51f, 4}, false},
        ShapeCase{"box ignores z", unitBox, {0, 0, 7}, {}, one, {0.2f, 0.2f}, true},
        ShapeCase{"box scaled up", unitBox, {0, 0, 0}, {}, {3, 1, 1}, {1.4f, 0}, true},
        ShapeCase{"box scaled y", unitBox, {0, 0, 0}, {}, {3, 1, 1}, {0, 0.6f}, false},
        ShapeCase{"box mirrored", unitBox, {0, 0, 0}, {}, {-2, 1, 1}, {-0.9f, 0}, true},
        ShapeCase{"box offset", wideBox, {0, 0, 0}, {}, one, {1.9f, 0.2f}, true},
        ShapeCase{"box offset, left side empty", wideBox, {0, 0, 0}, {}, one, {-0.1f, 0}, false},
        ShapeCase{"box offset scales", wideBox, {0, 0, 0}, {}, {2, 1, 1}, {3.9f, 0}, true},
        ShapeCase{"box offset turns", wideBox, {0, 0, 0}, {0, 0, 90}, one, {0, 1.9f}, true},
        ShapeCase{"box turned 45", unitBox, {0, 0, 0}, {0, 0, 45}, one, {0.65f, 0}, true},
        ShapeCase{"box turned 45, corner gone", unitBox, {0, 0, 0}, {0, 0, 45}, one, {0.45f, 0.45f}, false},
        ShapeCase{"circle inside", unitCircle, {1, 1, 0}, {}, one, {1.3f, 1.3f}, true},
        ShapeCase{"circle outside diagonal", unitCircle, {1, 1, 0}, {}, one, {1.4f, 1.4f}, false},
        ShapeCase{"circle by larger scale", unitCircle, {0, 0, 0}, {}, {1, 3, 1}, {1.4f, 0}, true},
        ShapeCase{"circle offset", offsetCircle, {0, 0, 0}, {}, one, {0, 2.9f}, true},
        ShapeCase{"circle offset, origin empty", offsetCircle, {0, 0, 0}, {}, one, {0, 0.5f}, false}));

TEST(Collider2D, OnlyEnabledOnActiveLiveObjectsTakePart) {
  harness::Harness h;
  GameObject* parent = GameObject::create("parent");
  GameObject* g = GameObject::create("piece");
  g->transform()->setParent(parent->transform());
  auto* c = g->addComponent<BoxCollider2D>();
  EXPECT_TRUE(c->takesPart());
  c->setEnabled(false);
  EXPECT_FALSE(c->takesPart());
  c->setEnabled(true);
  // The piece's own active flag is not touched: an inactive parent is enough to take the collider
  // out.
  parent->setActive(false);
  EXPECT_FALSE(c->takesPart());
  parent->setActive(true);
  // No frame runs between this and the last check, so the collider can still be asked, and it must
  // already say no.
  destroy(g);
  EXPECT_FALSE(c->takesPart());
}

}  // namespace
}  // namespace engine
