// Pointer events on world colliders: which hooks arrive, in which order, for press, move and release.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Splits at white space. An empty string gives an empty log, which is how a case says that no hook
// may arrive.
Log words(const std::string& s) {
  std::istringstream in(s);
  Log out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Writes every pointer hook it gets as "object:hook".
class Recorder : public Component {
 public:
  // The label tells several recorders on one object apart, as in "A2:enter". The log is borrowed
  // and has to be there for as long as hooks can arrive.
  explicit Recorder(Log* log, std::string label = "") : log_(log), label_(std::move(label)) {}
  void onMouseEnter() override { note("enter"); }
  void onMouseExit() override { note("exit"); }
  void onMouseDown() override { note("down"); }
  void onMouseDrag() override { note("drag"); }
  void onMouseUp() override { note("up"); }
  void onMouseUpAsButton() override { note("click"); }

 private:
  void note(const char* hook) { log_->push_back(gameObject()->name + label_ + ":" + hook); }
  Log* log_;
  std::string label_;
};

// A camera of size 5 at the origin on a 720x1280 screen: one world unit is 128 pixels.
class MouseEvents : public ::testing::Test {
 protected:
  // The harness and the log are members, so they are built before this body runs and the engine is
  // there when the camera is made.
  MouseEvents() {
    Screen::reset();
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<Camera>();
  }
  // At the default size, pieces one unit apart leave a gap: A covers x -0.45 to 0.45 and B 0.55 to
  // 1.45, so a point belongs to one of them at most.
  GameObject* piece(const std::string& name, Vector3 pos, float size = 0.9f) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition(pos);
    g->addComponent<BoxCollider2D>()->size = {size, size};
    g->addComponent<Recorder>(&log);
    return g;
  }
  harness::Harness h;
  Log log;
};

// A script of pointer actions at world points, and the hooks it must produce.
struct Step {
  char action;  // p press, m move, r release
  Vector3 at;
};
struct SequenceCase {
  const char* what;
  std::vector<Step> steps;
  const char* expected;
};

// kInA is a second point inside A's box, for moves that stay on the piece. kEmpty is clear of both
// pieces.
const Vector3 kA{0, 0, 0}, kB{1, 0, 0}, kEmpty{-3, 3, 0}, kInA{0.3f, 0.2f, 0};

// The fixture already derives from Test, so the parameter comes in through the interface class.
// TestWithParam would bring in a second Test base.
class HookSequences : public MouseEvents, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(HookSequences, DeliverExactlyTheseHooks) {
  piece("A", kA);
  piece("B", kB);
  for (const Step& s : GetParam().steps) {
    // A letter other than these three does nothing, so a mistyped step shows up only as missing
    // hooks.
    if (s.action == 'p') harness::press(s.at);
    if (s.action == 'm') harness::moveTo(s.at);
    if (s.action == 'r') harness::release(s.at);
  }
  // The whole log is compared, so an extra hook fails the case just as a missing one does.
  EXPECT_EQ(log, words(GetParam().expected)) << GetParam().what;
}

// Enter and exit follow the pointer while it is held, but drag and up stay with the piece that was
// pressed. In a move the exit and enter come before the drag. A click needs the pointer back over
// the pressed piece at release, and the piece then under the pointer gets its exit last. Sliding
// in from empty space gives enter and exit alone, since nothing was pressed.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HookSequences,
    ::testing::Values(
        SequenceCase{"tap", {{'p', kA}, {'r', kA}}, "A:enter A:down A:up A:click A:exit"},
        SequenceCase{"wiggle inside", {{'p', kA}, {'m', kInA}, {'m', kA}, {'r', kA}},
                     "A:enter A:down A:drag A:drag A:up A:click A:exit"},
        SequenceCase{"drag onto the neighbour", {{'p', kA}, {'m', kB}, {'r', kB}},
                     "A:enter A:down A:exit B:enter A:drag A:up B:exit"},
        SequenceCase{"over the neighbour and back", {{'p', kA}, {'m', kB}, {'m', kA}, {'r', kA}},
                     "A:enter A:down A:exit B:enter A:drag B:exit A:enter A:drag A:up A:click A:exit"},
        SequenceCase{"off into empty space", {{'p', kA}, {'m', kEmpty}, {'r', kEmpty}},
                     "A:enter A:down A:exit A:drag A:up"},
        SequenceCase{"release elsewhere moves there first", {{'p', kA}, {'r', kB}},
                     "A:enter A:down A:exit B:enter A:drag A:up B:exit"},
        SequenceCase{"press in empty space, slide over A", {{'p', kEmpty}, {'m', kA}, {'r', kA}},
                     "A:enter A:exit"},
        SequenceCase{"no hover without a press", {{'m', kA}, {'m', kB}, {'r', kB}}, ""},
        SequenceCase{"second press while held is a move", {{'p', kA}, {'p', kB}, {'r', kB}},
                     "A:enter A:down A:exit B:enter A:drag A:up B:exit"}));

TEST_F(MouseEvents, NearestToTheCameraWinsThenTheLaterMade) {
  piece("floor", {0, 0, 0});
  piece("front", {0, 0, -1});
  piece("back", {0, 0, 1});
  // All three pieces share x and y, so the tap aimed at the floor meets them all. The camera
  // stands at z -10 and looks towards +z, so the piece at z -1 is nearest.
  harness::tap(GameObject::find("floor"));
  EXPECT_EQ(log, words("front:enter front:down front:up front:click front:exit"));
  log.clear();
  // Now front and floor are both at z 0 and only the order of creation separates them.
  GameObject::find("front")->transform()->setPosition({0, 0, 0});
  harness::tap(GameObject::find("floor"));
  EXPECT_EQ(log.front(), "front:enter") << "equal depth: the later made is on top";
}

TEST_F(MouseEvents, AShapeSetDeeperThanItsObjectLosesToTheOneInFront) {
  GameObject* front = piece("tile", {0, 0, -1});
  front->transform()->setLocalScale({2, 2, 2});
  front->getComponent<BoxCollider2D>()->depth = 1;  // 2 units deeper once scaled: at z 1
  piece("piece", {0, 0, 0});
  harness::tap(GameObject::find("piece"));
  EXPECT_EQ(log.front(), "piece:enter");
  log.clear();
  // At z 1.5 the piece is behind the tile's shape at z 1, so the winner changes although neither
  // the tile nor its depth did.
  GameObject::find("piece")->transform()->setPosition({0, 0, 1.5f});
  harness::tap(GameObject::find("piece"));
  EXPECT_EQ(log.front(), "tile:enter");
}

TEST_F(MouseEvents, PieceMovedFromUnderAStillPointerIsNoClick) {
  GameObject* a = piece("A", kA);
  harness::press(kA);
  // The pointer stays where it is and the piece leaves it. That still counts as an exit, and up
  // goes to the pressed piece, but without the click.
  a->transform()->setPosition({2, 2, 0});
  harness::release(kA);
  EXPECT_EQ(log, words("A:enter A:down A:exit A:up"));
}

TEST_F(MouseEvents, EveryEnabledComponentOfTheObjectGetsTheHooksInOrder) {
  GameObject* a = piece("A", kA);
  a->addComponent<Recorder>(&log, "2");
  // The third recorder must stay silent. The other two both get enter before either gets down: a
  // hook goes through all the components before the next one starts.
  a->addComponent<Recorder>(&log, "3")->setEnabled(false);
  harness::press(kA);
  EXPECT_EQ(log, words("A:enter A2:enter A:down A2:down"));
}

TEST_F(MouseEvents, DisabledColliderAndInactiveObjectAreNotHit) {
  GameObject* a = piece("A", kA);
  a->getComponent<BoxCollider2D>()->setEnabled(false);
  harness::tap(a);
  a->getComponent<BoxCollider2D>()->setEnabled(true);
  a->setActive(false);
  harness::tap(a);
  EXPECT_TRUE(log.empty());
  // The same tap now gets through, which shows that the silence before came from the disabled
  // collider and the inactive object and not from a bad aim.
  a->setActive(true);
  harness::tap(a);
  EXPECT_EQ(log, words("A:enter A:down A:up A:click A:exit"));
}

TEST_F(MouseEvents, NoCameraNoWorldHits) {
  GameObject* a = piece("A", kA);
  // The screen point has to be worked out while the camera is still there, as the conversion goes
  // through it.
  Vector2 s = harness::worldToScreen(kA);
  destroy(Camera::main()->gameObject());
  // Lets the destruction finish, so the press meets a scene without a camera.
  h.frames(1);
  harness::pressScreen(s);
  harness::releaseScreen(s);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(a->activeSelf());
}

// Destroys its own object when pressed.
class DestroyOnDown : public Component {
 public:
  void onMouseDown() override { destroy(gameObject()); }
};

TEST_F(MouseEvents, ObjectDestroyedByItsOwnPressGetsNothingMore) {
  GameObject* a = piece("A", kA);
  // The order of adding matters: the first recorder hears the press, this component then destroys
  // the object, and the recorder added after it must hear nothing more.
  a->addComponent<DestroyOnDown>();
  a->addComponent<Recorder>(&log, "late");
  Vector2 s = harness::worldToScreen(kA);
  // Press and release in the same frame: the release comes while the object is going away.
  Input::pushPointerDown(s);
  Input::pushPointerUp(s);
  h.frames(1);
  // Enter reached both recorders before the press. The second one gets no down, and neither gets
  // up, click or exit.
  EXPECT_EQ(log, words("A:enter Alate:enter A:down"));
  EXPECT_EQ(GameObject::find("A"), nullptr);
}

TEST_F(MouseEvents, ObjectsDestroyedOrDeactivatedDuringThePressAreSkipped) {
  GameObject* a = piece("A", kA);
  GameObject* b = piece("B", kB);
  harness::press(kA);
  harness::moveTo(kB);
  // A is the piece being held and B the one under the pointer, so the test takes away both targets
  // in turn: A by destruction, B by deactivation.
  destroy(a);
  h.frames(1);
  b->setActive(false);
  harness::moveTo(kInA);
  harness::release(kInA);
  // Nothing follows the drag: A is gone and gets no up, and B is inactive and gets no exit.
  EXPECT_EQ(log, words("A:enter A:down A:exit B:enter A:drag"));
  // The pointer is free again afterwards.
  b->setActive(true);
  log.clear();
  harness::tap(b);
  EXPECT_EQ(log, words("B:enter B:down B:up B:click B:exit"));
}

// Adds components while the hooks are being delivered.
class Grower : public Component {
 public:
  explicit Grower(Log* log) : log_(log) {}
  void onMouseDown() override {
    // Eight at once make it likely that a list held in one block has to move, which would break a
    // walk that keeps iterators or references into it.
    for (int i = 0; i < 8; ++i) gameObject()->addComponent<Recorder>(log_, "new");
  }
  Log* log_;
};

TEST_F(MouseEvents, ComponentsAddedByAHookWaitForTheNextHook) {
  // The grower comes before the recorder, so the walk must go on past a grown component list.
  GameObject* a = GameObject::create("A");
  a->addComponent<BoxCollider2D>();
  a->addComponent<Grower>(&log);
  a->addComponent<Recorder>(&log);
  harness::press(kA);
  // The new recorders exist by now but get no down, because they were added while that hook was
  // being delivered.
  EXPECT_EQ(log, words("A:enter A:down"));
  harness::release(kA);
  // Up, click and exit reach the recorder and then the eight new ones.
  ASSERT_EQ(log.size(), 2u + 3 * 9);
  EXPECT_EQ(log[2], "A:up");
  EXPECT_EQ(log[3], "Anew:up");
  // Nine recorders answer each of the three hooks, so after the first two entries the ups fill 2
  // to 10, the clicks 11 to 19 and the exits 20 to 28.
  EXPECT_EQ(log[11], "A:click");
  EXPECT_EQ(log[20], "A:exit");
}

TEST_F(MouseEvents, UIOverAColliderTakesThePress) {
  GameObject* a = piece("A", kA);
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* panel = GameObject::create("panel");
  panel->transform()->setParent(canvas->transform());
  // The panel lies over the middle of the screen, where A appears, so the first tap must stop at
  // the UI.
  panel->addComponent<UIRect>()->sizeDelta = {300, 300};
  auto* graphic = panel->addComponent<Graphic>();
  harness::tap(a);
  EXPECT_TRUE(log.empty());

  // One way to let the press through to the collider, paired with the step that undoes it.
  struct Opening {
    const char* what;
    std::function<void()> open, close;
  };
  auto* group = canvas->addComponent<CanvasGroup>();
  // The functions hold references to the locals above, so they may be called only within this
  // test. The move aside is 300, twice the panel's half width of 150, which takes it clear of the
  // centre.
  std::vector<Opening> openings{
      {"graphic not a raycast target", [&] { graphic->raycastTarget = false; }, [&] { graphic->raycastTarget = true; }},
      {"group lets rays through", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }},
      {"panel inactive", [&] { panel->setActive(false); }, [&] { panel->setActive(true); }},
      {"graphic disabled", [&] { graphic->setEnabled(false); }, [&] { graphic->setEnabled(true); }},
      {"canvas disabled", [&] { canvas->getComponent<Canvas>()->setEnabled(false); },
       [&] { canvas->getComponent<Canvas>()->setEnabled(true); }},
      {"panel moved aside", [&] { panel->transform()->setLocalPosition({300, 0, 0}); },
       [&] { panel->transform()->setLocalPosition({}); }},
  };
  // After each opening is undone, a second tap must be blocked again. This also makes sure that
  // the next case starts from a closed panel and cannot pass on what an earlier one left open.
  for (auto& o : openings) {
    log.clear();
    o.open();
    harness::tap(a);
    EXPECT_EQ(log, words("A:enter A:down A:up A:click A:exit")) << o.what;
    o.close();
    log.clear();
    harness::tap(a);
    EXPECT_TRUE(log.empty()) << o.what << " closed again";
  }
}

}  // namespace
}  // namespace engine
