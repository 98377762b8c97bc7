/*
 * Builds small scenes and checks the draw list made from them: which objects get an item, in what
 * order, and with which alpha, fill and rectangle. Most tests call the static build, which reads
 * the scene as it stands and needs no frame to run first. The later ones cover the list the
 * engine's system keeps between frames, and building into a vector that still holds earlier items.
 * Items are looked up by object name, so names are kept distinct within a test.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ClipRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace engine {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  // Layers are static and would otherwise carry over into the next test.
  void TearDown() override { SortingLayers::reset(); }

  static GameObject* make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::create(name);
    if (parent) g->transform()->setParent(parent->transform(), false);
    return g;
  }
  // All sprites share one picture, so an item can be told apart only by its name. Depth is set as
  // a world position, with the object at the root.
  static SpriteRenderer* sprite(const std::string& name, int order, const std::string& layer = "Default",
                                float z = 0) {
    auto* s = make(name)->addComponent<SpriteRenderer>();
    s->sprite = "candy";
    s->sortingOrder = order;
    s->sortingLayerName = layer;
    s->transform()->setPosition({0, 0, z});
    return s;
  }
  // Sets no sprite. Unlike a sprite renderer, an image without one is still expected in the list.
  static Image* image(const std::string& name, GameObject* parent) {
    GameObject* g = make(name, parent);
    g->addComponent<UIRect>();
    return g->addComponent<Image>();
  }
  static std::vector<std::string> names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& d : items) out.push_back(d.name);
    return out;
  }
  // Returns the first match, or null when there is none. The pointer goes into the given vector:
  // with a temporary list it may be used only within the same expression, so tests that keep it
  // store the list first.
  static const DrawItem* item(const std::vector<DrawItem>& items, const std::string& name) {
    for (const DrawItem& d : items)
      if (d.name == name) return &d;
    return nullptr;
  }

  harness::Harness h;
};

// Each key matters only when those before it tie. "bg" has order 50 yet comes first by its layer,
// and "fx" has order -100 yet comes last. Within Default, order 1 precedes 2, and 2 precedes 3.
TEST_F(DrawListTest, WorldItemsSortByLayerThenOrderThenDepthThenCreation) {
  SortingLayers::add("Background", -10);
  SortingLayers::add("Effects", 5);
  sprite("fx", -100, "Effects");
  sprite("first-twin", 3);  // same layer, order and depth as "second-twin"; made first, drawn first
  sprite("bg", 50, "Background");
  sprite("second-twin", 3);
  // Made before "far" but drawn after it: at equal order the larger z goes first, so 4 precedes
  // -1.
  sprite("near", 1, "Default", -1);
  sprite("far", 1, "Default", 4);
  sprite("unknown-layer", 2, "NoSuchLayer");  // sorts as Default
  // Text meshes and sprites are sorted together in one sequence, not in a group per type.
  auto* label = make("label")->addComponent<TextMesh>();
  label->text = "12";
  label->sortingOrder = 2;  // after "unknown-layer", made earlier with the same order

  EXPECT_EQ(names(DrawList::build()), (std::vector<std::string>{"bg", "far", "near", "unknown-layer", "label",
                                                                 "first-twin", "second-twin", "fx"}));
}

TEST_F(DrawListTest, SkipsInactiveDisabledAndEmptyWorldItems) {
  sprite("shown", 0);
  sprite("inactive", 0)->gameObject()->setActive(false);
  sprite("disabled", 0)->setEnabled(false);
  sprite("no-sprite", 0)->sprite.clear();
  GameObject* parent = make("parent");
  // Active and enabled in its own right, so only the parent decides. It returns as soon as the
  // parent is active again, with no change of its own.
  sprite("under-inactive", 0)->transform()->setParent(parent->transform());
  parent->setActive(false);
  make("blank")->addComponent<TextMesh>();
  // Its item must be gone from a list built straight after the destroy call, with no frame run in
  // between.
  auto* destroyed = sprite("destroyed", 0);
  destroy(destroyed->gameObject());

  EXPECT_EQ(names(DrawList::build()), (std::vector<std::string>{"shown"}));
  parent->setActive(true);
  EXPECT_EQ(names(DrawList::build()), (std::vector<std::string>{"shown", "under-inactive"}));
}

TEST_F(DrawListTest, UiFollowsWorldByCanvasOrderThenHierarchyDepthFirst) {
  GameObject* top = make("top-canvas");
  // Made before the other canvas but drawn after it, since that one keeps the default order, which
  // is lower than 5.
  top->addComponent<Canvas>()->sortingOrder = 5;
  image("top-image", top);
  GameObject* low = make("low-canvas");
  low->addComponent<Canvas>();
  Image* panel = image("panel", low);
  image("panel-child", panel->gameObject());
  image("panel-child2", panel->gameObject());
  // Hangs below the first child, so a walk that goes depth first must place it before
  // "panel-child2", although it was made later.
  image("grandchild", GameObject::find("panel-child"));
  Image* second = image("second", low);
  image("hidden", low)->gameObject()->setActive(false);
  image("off", low)->setEnabled(false);
  auto* emptyText = make("empty-text", low)->addComponent<Text>();
  emptyText->text = "";
  // Moving a sibling first draws it (and its subtree) first.
  second->transform()->setAsFirstSibling();
  // Order 100 is well above either canvas, yet the sprite still comes first: world and UI orders
  // are not compared with each other.
  sprite("world", 100);

  EXPECT_EQ(names(DrawList::build()), (std::vector<std::string>{"world", "second", "panel", "panel-child",
                                                                 "grandchild", "panel-child2", "top-image"}));
}

// Shows that a canvas switches its whole subtree, at whichever level it sits.
TEST_F(DrawListTest, DisabledCanvasHidesItsSubtreeIncludingNestedCanvases) {
  GameObject* root = make("root");
  Canvas* rootCanvas = root->addComponent<Canvas>();
  image("a", root);
  GameObject* nested = make("nested", root);
  Canvas* nestedCanvas = nested->addComponent<Canvas>();
  nestedCanvas->sortingOrder = -50;  // nested canvases draw in place, not by their own order
  image("b", nested);
  image("c", root);

  EXPECT_EQ(names(DrawList::build()), (std::vector<std::string>{"a", "b", "c"}));
  // Only "b" goes. Its siblings belong to the outer canvas, which is still enabled.
  nestedCanvas->setEnabled(false);
  EXPECT_EQ(names(DrawList::build()), (std::vector<std::string>{"a", "c"}));
  nestedCanvas->setEnabled(true);
  // The nested canvas is enabled again by now, but that does not save "b" from the disabled canvas
  // above it.
  rootCanvas->setEnabled(false);
  EXPECT_TRUE(DrawList::build().empty());
  // A graphic with no canvas above it is not UI that anything draws.
  image("loose", nullptr);
  EXPECT_EQ(item(DrawList::build(), "loose"), nullptr);
}

// Each enabled group on the way up multiplies the graphic's own alpha. The image gets 0.8 * 0.5 *
// 0.4 = 0.16 and the text 0.5 * 0.5 * 0.4 = 0.1.
TEST_F(DrawListTest, EffectiveAlphaMultipliesNestedCanvasGroups) {
  GameObject* canvas = make("canvas");
  canvas->addComponent<Canvas>();
  GameObject* outer = make("outer", canvas);
  outer->addComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = make("inner", outer);
  auto* innerGroup = inner->addComponent<CanvasGroup>();
  innerGroup->alpha = 0.4f;
  Image* img = image("img", inner);
  img->color = {1, 0.5f, 0.25f, 0.8f};
  auto* txt = make("txt", inner)->addComponent<Text>();
  txt->text = "Level 3";
  txt->color.a = 0.5f;
  image("outside", canvas);

  auto items = DrawList::build();
  EXPECT_FLOAT_EQ(item(items, "img")->color.a, 0.8f * 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(item(items, "img")->color.g, 0.5f);  // only alpha is faded
  EXPECT_FLOAT_EQ(item(items, "txt")->color.a, 0.5f * 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(item(items, "outside")->color.a, 1.0f);

  // Cuts the chain at this group, which still counts itself: 0.8 * 0.4 = 0.32.
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(item(DrawList::build(), "img")->color.a, 0.8f * 0.4f);
  innerGroup->ignoreParentGroups = false;
  // A disabled group adds no factor and the outer one applies again, giving 0.8 * 0.5 = 0.4.
  innerGroup->setEnabled(false);
  EXPECT_FLOAT_EQ(item(DrawList::build(), "img")->color.a, 0.8f * 0.5f);
  // A fade writes the colour field directly; the next list sees it.
  img->color.a = 0;
  EXPECT_FLOAT_EQ(item(DrawList::build(), "img")->color.a, 0.0f);
}

TEST_F(DrawListTest, FillAmountIsClampedOnSetAndWhenDrawn) {
  struct Case {
    float set, expected;
  };
  // The last two rows are the awkward ones. Infinity must end at 1, and NaN at 0, which a plain
  // clamp would not give because comparisons with NaN are false.
  const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.7f, 1}, {0, 0}, {1, 1},
                        {std::numeric_limits<float>::infinity(), 1},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  GameObject* canvas = make("canvas");
  canvas->addComponent<Canvas>();
  Image* bar = image("bar", canvas);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  for (const Case& c : cases) {
    bar->setFillAmount(c.set);
    EXPECT_FLOAT_EQ(bar->fillAmount, c.expected) << "set " << c.set;
    EXPECT_FLOAT_EQ(item(DrawList::build(), "bar")->fillAmount, c.expected) << "set " << c.set;
  }
  // The field is public, so the setter's clamp can be bypassed. The list clamps again: 3 is drawn
  // as 1.
  bar->fillAmount = 3;  // written around the setter
  auto items = DrawList::build();
  const DrawItem* d = item(items, "bar");
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->fillAmount, 1);
  EXPECT_EQ(d->kind, DrawKind::Image);
  EXPECT_EQ(d->fillMethod, Image::FillMethod::Horizontal);
}

// The holder's scale applies to the child's offset and size alike. The position is 10 + 2 * 5 = 20
// across and 2 * 5 = 10 up, and the size 30 by 20 becomes 60 by 40. The canvas's own position of
// (100, 50) does not enter.
TEST_F(DrawListTest, UiRectIsInCanvasUnitsFromTheCanvas) {
  GameObject* canvas = make("canvas");
  canvas->addComponent<Canvas>();
  canvas->transform()->setPosition({100, 50, 0});
  GameObject* holder = make("holder", canvas);
  holder->transform()->setLocalScale({2, 2, 1});
  holder->transform()->setLocalPosition({10, 0, 0});
  Image* img = image("img", holder);
  auto* rect = img->gameObject()->getComponent<UIRect>();
  rect->sizeDelta = {30, 20};
  rect->pivot = {0, 1};
  img->transform()->setLocalPosition({5, 5, 0});
  img->transform()->setLocalEulerAngles({0, 0, 45});

  auto items = DrawList::build();
  const DrawItem* d = item(items, "img");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->ui);
  EXPECT_FLOAT_EQ(d->position.x, 20);
  EXPECT_FLOAT_EQ(d->position.y, 10);
  // Pivot (0, 1) puts the position at the top left corner, so the rectangle runs from 20 to 80
  // across and from 10 - 40 = -30 up to 10. The 45 degree turn is reported separately and does not
  // widen it.
  EXPECT_EQ(d->rectMin, (Vector2{20, -30}));
  EXPECT_EQ(d->rectMax, (Vector2{80, 10}));
  EXPECT_NEAR(d->rotation, 45, 1e-3f);
  EXPECT_FLOAT_EQ(d->canvasScale, 1);  // the default screen is the reference resolution
}

TEST_F(DrawListTest, SystemKeepsTheLastFramesList) {
  DrawList& list = h.engine().system<DrawList>();
  SpriteRenderer* s = sprite("piece", 0);
  h.frames(1);
  EXPECT_EQ(names(list.items()), (std::vector<std::string>{"piece"}));
  // The kept list changes when a frame runs, so the test steps once more before it looks.
  destroy(s->gameObject());
  h.frames(1);
  EXPECT_TRUE(list.items().empty());
}

// The list built into the last frame's items (as the draw phase builds it) is the list built anew, frame
// after frame, as items come and go, change places and drop what they had set: no reused item keeps a
// field of the one that was there before.
TEST_F(DrawListTest, AListBuiltIntoTheLastFramesItemsIsTheListBuiltAnew) {
  // The first scene sets as many optional fields as it can: clip, flip, offsets, fill, best fit
  // and long strings. Each is something a reused item could wrongly hold on to.
  GameObject* board = make("board");
  board->addComponent<ClipRect>()->size = {2, 2};
  SpriteRenderer* clipped = sprite("a-long-named-clipped-piece-sprite", 2);
  clipped->transform()->setParent(board->transform());
  clipped->flipX = true;
  clipped->color = {1, 0.5f, 0.25f, 0.5f};
  clipped->materialOffsets = {{0.25f, 0.5f}};
  SpriteRenderer* plain = sprite("plain", 1);
  auto* label = make("label")->addComponent<TextMesh>();
  label->text = "a text mesh long enough to live outside the string itself";
  label->fontSize = 20;
  GameObject* canvas = make("canvas");
  canvas->addComponent<Canvas>();
  Image* bar = image("bar", canvas);
  bar->type = Image::Type::Filled;
  bar->setFillAmount(0.3f);
  bar->preserveAspect = true;
  GameObject* textObject = make("score", canvas);
  textObject->addComponent<UIRect>();
  auto* score = textObject->addComponent<Text>();
  score->text = "Score 12345 and then some more";
  score->bestFit = true;

  std::vector<DrawItem> out;
  DrawList::Space space;
  // Captures the vector and the working space by reference, so all three calls build over what the
  // previous one left.
  const auto sameAsNew = [&](const char* when) {
    DrawList::build(out, space);
    const std::vector<DrawItem> fresh = DrawList::build();
    // Compared first because a mismatch prints the names, while the whole comparison can only
    // report that the lists differ.
    EXPECT_EQ(names(out), names(fresh)) << when;
    EXPECT_TRUE(out == fresh) << when;
  };
  sameAsNew("the first frame");
  // Fewer items, in another order, with shorter texts and plainer settings.
  clipped->transform()->setParent(nullptr);
  clipped->flipX = false;
  clipped->materialOffsets.clear();
  clipped->sortingOrder = 0;
  label->text = "7";
  // An emptied text gives no item. With the disabled sprite gone too, the list shrinks from five
  // items to three.
  score->text.clear();
  bar->type = Image::Type::Simple;
  plain->setEnabled(false);
  sameAsNew("after the changes");
  // More again than at first.
  plain->setEnabled(true);
  score->text = "back";
  // Orders run from 5 down to 1, so these are drawn in the reverse of the order they were made.
  // The list grows to eleven items, past its earlier size.
  for (int i = 0; i < 5; ++i) sprite("new-" + std::to_string(i), 5 - i);
  image("new-image", canvas)->color = {0, 1, 0, 1};
  sameAsNew("with more items");
}

}  // namespace
}  // namespace engine
