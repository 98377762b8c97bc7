// The draw list the draw phase keeps: a frame in which nothing that draws changed keeps its items, one in
// which a few changed makes only those again, and after any change the list is the one a whole rebuild gives.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ClipRect.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace engine {
namespace {

// A board of pieces under a clip, a text mesh, a hidden sprite, a particle system at rest, and a canvas with
// a faded group holding an image, a text and an empty text.
struct Scene {
  // These point at objects made through the engine and Scene has no destructor of its own, so
  // ending a Scene destroys none of them.
  GameObject *board, *other, *hiddenHolder, *canvas, *panel;
  SpriteRenderer *piece, *below, *hidden, *noSprite;
  TextMesh* label;
  ClipRect* clip;
  ParticleSystem* sparks;
  CanvasGroup* group;
  Image *bar, *icon;
  Text *score, *empty;

  // A null parent leaves the object at the root. Callers that place an object do so after this
  // returns, so the position they set is measured from the parent.
  static GameObject* make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::create(name);
    if (parent) g->transform()->setParent(parent->transform(), false);
    return g;
  }
  // The object's name is what its draw item is called, while the picture it shows is that name
  // after "piece_". The cases can therefore change one without the other.
  static SpriteRenderer* sprite(const std::string& name, GameObject* parent, Vector3 at, int order = 0) {
    auto* s = make(name, parent)->addComponent<SpriteRenderer>();
    s->sprite = "piece_" + name;
    s->sortingOrder = order;
    s->transform()->setLocalPosition(at);
    return s;
  }
  // Adds a UIRect of 80 by 40 before the graphic itself, so each UI element starts with a known
  // size that the resize case can change to 10 by 10.
  template <class T>
  static T* ui(const std::string& name, GameObject* parent, Vector3 at) {
    GameObject* g = make(name, parent);
    g->addComponent<UIRect>()->sizeDelta = {80, 40};
    g->transform()->setLocalPosition(at);
    return g->addComponent<T>();
  }

  // Makes its objects through the engine, so a Harness has to exist before a Scene is constructed.
  Scene() {
    board = make("board");
    board->transform()->setPosition({0, -1, 0});
    clip = board->addComponent<ClipRect>();
    clip->size = {4, 4};
    // Order 2 here against 1 for the piece below it fixes which is drawn first. The case that puts
    // one over the other raises the lower to 5, which passes this 2.
    piece = sprite("piece", board, {0.5f, 0.5f, 0}, 2);
    below = sprite("below", board, {-0.5f, 0, 1}, 1);
    other = make("other");
    other->transform()->setPosition({2, 2, 0});
    hiddenHolder = make("hidden-holder");
    // Switched off before its child is made, so the child is hidden only through its parent.
    // Activating this one object is enough to bring the child into the list.
    hiddenHolder->setActive(false);
    hidden = sprite("hidden", hiddenHolder, {0, 0, 0});
    noSprite = sprite("no-sprite", nullptr, {1, 1, 0});
    // The helper gave it a sprite name. Clearing that leaves an enabled renderer on an active
    // object which still yields no item until a case names a sprite.
    noSprite->sprite.clear();
    label = make("label")->addComponent<TextMesh>();
    label->text = "Level 1";
    sparks = make("sparks")->addComponent<ParticleSystem>();
    sparks->sprite = "spark";
    sparks->stop();  // at rest until a case plays it
    canvas = make("canvas");
    canvas->addComponent<Canvas>();
    panel = make("panel", canvas);
    group = panel->addComponent<CanvasGroup>();
    // Fades the two images below the panel. The score and the empty text hang directly from the
    // canvas, so this group does not reach them.
    group->alpha = 0.5f;
    bar = ui<Image>("bar", panel, {0, 100, 0});
    bar->sprite = "bar";
    icon = ui<Image>("icon", panel, {0, -100, 0});
    icon->sprite = "icon";
    score = ui<Text>("score", canvas, {0, 300, 0});
    score->text = "Score 0";
    empty = ui<Text>("empty", canvas, {0, -300, 0});
  }
};

// One change to a settled scene and what the list is expected to do about it in the next frame.
struct Case {
  const char* what;
  std::function<void(Scene&)> change;
  bool inPlace;        // made good without a whole rebuild
  // False for a change that goes on altering the list by itself, as playing particles do. The test
  // then skips its check of the following frame.
  bool settles = true;  // the frame after it is still
};

// Found by gtest through the argument's type. A failing case is then reported by its description
// instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class DrawListChangesTest : public ::testing::TestWithParam<Case> {
 protected:
  // Layers and screen size are static state that outlives the harness. Without the resets, a case
  // that moves a layer or narrows the screen to 540 would change the start of the next one.
  void TearDown() override {
    SortingLayers::reset();
    Screen::reset();
  }
  harness::Harness h;
};

// Checks two things for each case: that the contents equal a list built from nothing, and that the
// list got there by the expected route, in place or whole.
TEST_P(DrawListChangesTest, AfterTheChangeTheListIsTheOneARebuildGives) {
  const Case& c = GetParam();
  DrawList& list = h.engine().system<DrawList>();
  Scene scene;
  // The first frame builds the whole list and the second finds nothing to do. The flag has to be
  // down before the change, or it would say nothing about what the change caused.
  h.frames(2);
  ASSERT_FALSE(list.rebuiltWhole());
  // A copy, since the frame after the change updates the list the system keeps.
  const std::vector<DrawItem> before = list.items();
  c.change(scene);
  h.frames(1);
  // Taken after the frame has run, so both lists describe the same state of the scene.
  const std::vector<DrawItem> rebuilt = DrawList::build();
  EXPECT_TRUE(list.items() == rebuilt) << c.what;
  // Guards the case itself: a change that altered no item would let a list that never updates pass
  // the comparison above.
  EXPECT_FALSE(list.items() == before) << c.what << ": the change does not show";
  EXPECT_EQ(list.rebuiltWhole(), !c.inPlace) << c.what;
  if (!c.settles) return;
  // And the frame after, with nothing changed, keeps it.
  h.frames(1);
  EXPECT_TRUE(list.items() == rebuilt) << c.what;
  EXPECT_FALSE(list.rebuiltWhole()) << c.what;
  EXPECT_TRUE(list.changed().empty()) << c.what;
}

// The flag after each lambda follows one rule. It is true when the change touches only fields of a
// single item that keeps its place, such as colour, text, fill or a move across the plane. It is
// false when items come or go, when a sort key such as layer, order or depth changes, or when
// something shared changes, such as a clip, group, parent or the screen. Emptying a text is
// therefore a rebuild, while replacing it is not.
INSTANTIATE_TEST_SUITE_P(
    EveryChange, DrawListChangesTest,
    ::testing::Values(
        Case{"a piece moved", [](Scene& s) { s.piece->transform()->setLocalPosition({0.5f, 0.7f, 0}); }, true},
        Case{"a piece turned", [](Scene& s) { s.piece->transform()->setLocalEulerAngles({0, 0, 30}); }, true},
        Case{"a piece scaled", [](Scene& s) { s.piece->transform()->setLocalScale({2, 2, 1}); }, true},
        Case{"the board moved, and the pieces and clip with it",
             [](Scene& s) { s.board->transform()->translate({0.25f, 0, 0}); }, false},
        Case{"a piece moved nearer", [](Scene& s) { s.below->transform()->setLocalPosition({-0.5f, 0, -1}); },
             false},
        Case{"a piece moved to another parent", [](Scene& s) { s.piece->transform()->setParent(s.other->transform()); },
             false},
        Case{"a piece hidden", [](Scene& s) { s.piece->gameObject()->setActive(false); }, false},
        Case{"the board hidden", [](Scene& s) { s.board->setActive(false); }, false},
        Case{"a hidden piece shown", [](Scene& s) { s.hiddenHolder->setActive(true); }, false},
        Case{"a piece destroyed", [](Scene& s) { destroy(s.piece->gameObject()); }, false},
        Case{"the board destroyed", [](Scene& s) { destroy(s.board); }, false},
        Case{"a piece's renderer disabled", [](Scene& s) { s.piece->setEnabled(false); }, false},
        Case{"a piece made", [](Scene& s) { Scene::sprite("new", s.board, {0, 0, 0}); }, false},
        Case{"a piece coloured", [](Scene& s) { s.piece->color = {1, 0, 0, 1}; }, true},
        Case{"a piece faded", [](Scene& s) { s.piece->color.a = 0.25f; }, true},
        Case{"a piece's sprite changed", [](Scene& s) { s.piece->sprite = "piece_other"; }, true},
        Case{"a piece's sprite taken away", [](Scene& s) { s.piece->sprite.clear(); }, false},
        Case{"a sprite given to a renderer without one", [](Scene& s) { s.noSprite->sprite = "piece_late"; }, false},
        Case{"a piece flipped", [](Scene& s) { s.piece->flipX = true; }, true},
        Case{"a piece's picture slid", [](Scene& s) { s.piece->materialOffsets = {{0.5f, 0}}; }, true},
        Case{"a piece sized", [](Scene& s) { s.piece->size = {2, 1}; }, true},
        Case{"a piece put over another", [](Scene& s) { s.below->sortingOrder = 5; }, false},
        Case{"a piece put on another layer",
             [](Scene& s) {
               // The layer is added along with the change, because a renderer naming an unknown
               // layer sorts as Default.
               SortingLayers::add("Front", 3);
               s.below->sortingLayerName = "Front";
             },
             false},
        Case{"a layer moved", [](Scene& s) { (void)s, SortingLayers::add("Default", -2); }, false},
        Case{"an object renamed", [](Scene& s) { s.piece->gameObject()->name = "renamed"; }, true},
        Case{"the clip resized", [](Scene& s) { s.clip->size = {1, 1}; }, false},
        Case{"the clip disabled", [](Scene& s) { s.clip->setEnabled(false); }, false},
        Case{"a text mesh's text changed", [](Scene& s) { s.label->text = "Level 2"; }, true},
        Case{"a text mesh's text emptied", [](Scene& s) { s.label->text.clear(); }, false},
        Case{"a text mesh recoloured", [](Scene& s) { s.label->color = Color::black(); }, true},
        Case{"particles burst", [](Scene& s) { s.sparks->play(); }, false, false},
        Case{"a UI text changed", [](Scene& s) { s.score->text = "Score 100"; }, true},
        Case{"an empty UI text given text", [](Scene& s) { s.empty->text = "now"; }, false},
        Case{"an image filled", [](Scene& s) { s.bar->setFillAmount(0.5f); }, true},
        Case{"an image's sprite changed", [](Scene& s) { s.icon->sprite = "icon2"; }, true},
        Case{"an image recoloured", [](Scene& s) { s.icon->color = {0, 1, 0, 1}; }, true},
        Case{"a UI element moved", [](Scene& s) { s.bar->transform()->setLocalPosition({10, 100, 0}); }, true},
        Case{"a UI element resized", [](Scene& s) { s.bar->gameObject()->getComponent<UIRect>()->sizeDelta = {10, 10}; }, true},
        Case{"a group faded", [](Scene& s) { s.group->alpha = 0.25f; }, false},
        Case{"UI siblings swapped", [](Scene& s) { s.icon->transform()->setAsFirstSibling(); }, false},
        Case{"the canvas reordered", [](Scene& s) { s.canvas->getComponent<Canvas>()->sortingOrder = 3; }, false},
        Case{"the screen narrowed", [](Scene& s) { (void)s, Screen::width = 540; }, false}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // gtest takes only letters, digits and underscores in a test name, and each name must be
      // unique. "a piece's sprite changed" becomes "a_piece_s_sprite_changed", so two descriptions
      // must not differ in punctuation alone.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// Follows the three states in turn: a first frame that builds everything, a still frame that
// changes nothing, and a move that redoes one item.
TEST(DrawListChanges, AStillFrameKeepsTheListAndAMoveMakesOnlyThatItemAgain) {
  harness::Harness h;
  DrawList& list = h.engine().system<DrawList>();
  Scene scene;
  h.frames(1);
  EXPECT_TRUE(list.rebuiltWhole());
  h.frames(1);
  EXPECT_FALSE(list.rebuiltWhole());
  EXPECT_TRUE(list.changed().empty());
  scene.icon->transform()->setLocalPosition({5, -100, 0});
  h.frames(1);
  // Stops the test here on a mismatch, because the next line reads the first entry. The entries
  // are indices into the items, not items themselves.
  ASSERT_EQ(list.changed().size(), 1u);
  EXPECT_EQ(list.items()[list.changed()[0]].name, "icon");
}

TEST(DrawListChanges, ASceneChangeRebuildsTheList) {
  harness::Harness h;
  DrawList& list = h.engine().system<DrawList>();
  // Uses the static helper alone, so each scene holds exactly one sprite and none of the objects a
  // Scene would make.
  h.engine().registerScene("One", [] { Scene::sprite("one", nullptr, {0, 0, 0}); });
  h.engine().registerScene("Two", [] { Scene::sprite("two", nullptr, {0, 0, 0}); });
  h.engine().loadScene("One");
  h.frames(2);
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].name, "one");
  h.engine().loadScene("Two");
  // One frame has to be enough to drop the old scene's item and add the new one. Both scenes give
  // a single item, so the name tells them apart and the count cannot.
  h.frames(1);
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].name, "two");
  EXPECT_TRUE(list.items() == DrawList::build());
}

}  // namespace
}  // namespace engine
