// Buttons and the UI hit test that picks them: clicks, interactable, draw order, blocking.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRaycast.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace engine {
namespace {

// A 720x1280 screen and canvas: canvas units are pixels from the screen's centre.
class ButtonTest : public ::testing::Test {
 protected:
  // The screen size is static and outlives a test, so each test sets it back before building
  // canvases whose mapping depends on it.
  ButtonTest() { Screen::reset(); }
  GameObject* canvas(const std::string& name, int sortingOrder = 0) {
    GameObject* g = GameObject::create(name);
    g->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return g;
  }
  // The position is set after the parent, so `at` is relative to the parent's centre for these
  // default rects. The Graphic gives the hit test something to find; an element made here has no
  // click handler of its own.
  GameObject* element(const std::string& name, GameObject* parent, Vector2 at = {}, Vector2 size = {100, 100}) {
    GameObject* g = GameObject::create(name);
    g->transform()->setParent(parent->transform());
    g->transform()->setLocalPosition({at.x, at.y, 0});
    g->addComponent<UIRect>()->sizeDelta = size;
    g->addComponent<Graphic>();
    return g;
  }
  // With the default size of 100x100 the button covers 50 units to each side of `at`. Each click
  // appends the button's name, copied into the listener, so `clicks` tells both which buttons
  // fired and in what order.
  Button* button(const std::string& name, GameObject* parent, Vector2 at = {}) {
    Button* b = element(name, parent, at)->addComponent<Button>();
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Moves the origin from the canvas centre to the screen corner, half of 720 and half of 1280.
  // This holds only at scale factor 1; the scaled canvas test therefore works out its screen
  // points by hand.
  static Vector2 screen(Vector2 canvasPoint) { return {canvasPoint.x + 360, canvasPoint.y + 640}; }

  harness::Harness h;
  std::vector<std::string> clicks;
};

TEST_F(ButtonTest, ClickFiresOnceWhenReleasedOverTheSameButton) {
  Button* b = button("ok", canvas("c"));
  harness::clickUI(b->gameObject());
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(b->isPressed());
}

// Press and release are sent separately here because `clickUI` does both, which leaves no moment
// to look at the pressed state.
TEST_F(ButtonTest, PressedStateLastsUntilRelease) {
  Button* b = button("ok", canvas("c"));
  harness::pressScreen(screen({0, 0}));
  EXPECT_TRUE(b->isPressed());
  harness::releaseScreen(screen({0, 0}));
  EXPECT_FALSE(b->isPressed());
}

// A pointer path in canvas units, with `clicks` telling whether button "a" at the centre should
// fire.
struct Gesture {
  const char* what;
  Vector2 pressAt, releaseAt;
  bool clicks;
};

class ButtonGestures : public ButtonTest, public ::testing::WithParamInterface<Gesture> {};

// Button "a" covers x from -50 to 50 and "b" from 150 to 250, so they don't touch. The pointer
// passes through the midpoint of the path before release, which makes it a slide and not a jump.
TEST_P(ButtonGestures, ClickNeedsPressAndReleaseOnTheButton) {
  GameObject* c = canvas("c");
  button("a", c, {0, 0});
  button("b", c, {200, 0});
  harness::pressScreen(screen(GetParam().pressAt));
  harness::moveScreen(screen((GetParam().pressAt + GetParam().releaseAt) * 0.5f));
  harness::releaseScreen(screen(GetParam().releaseAt));
  EXPECT_EQ(clicks.size(), GetParam().clicks ? 1u : 0u) << GetParam().what;
  // A failed EXPECT does not end the test, so the emptiness check keeps `clicks[0]` from reading
  // an empty vector.
  if (GetParam().clicks && !clicks.empty()) {
    EXPECT_EQ(clicks[0], "a");
  }
}

// The "moved within" points lie 40 units from the centre and so inside the 50-unit half size. A
// release over "b" after a press on "a" must fire neither.
INSTANTIATE_TEST_SUITE_P(Gestures, ButtonGestures,
                         ::testing::Values(Gesture{"still", {0, 0}, {0, 0}, true},
                                           Gesture{"moved within", {-40, -40}, {40, 40}, true},
                                           Gesture{"slid off", {0, 0}, {0, 300}, false},
                                           Gesture{"slid onto the other button", {0, 0}, {200, 0}, false},
                                           Gesture{"slid on from outside", {0, 300}, {0, 0}, false}));

// Each lock is put on, clicked, lifted and clicked again. The second click proves that the lock
// was the cause of the silence and that no state from the refused click lingers; `clicks` is then
// emptied so the next lock starts from zero.
TEST_F(ButtonTest, NotInteractableButtonsDoNotClick) {
  GameObject* c = canvas("c");
  GameObject* box = element("box", c, {}, {400, 400});
  Button* b = button("ok", box);
  struct Lock {
    const char* what;
    std::function<void(bool)> set;
  };
  // The group sits on the button's parent, so its flag has to reach the button through the
  // hierarchy.
  auto* group = box->addComponent<CanvasGroup>();
  std::vector<Lock> locks{
      {"interactable off", [&](bool on) { b->interactable = !on; }},
      {"group not interactable", [&](bool on) { group->interactable = !on; }},
      {"button disabled", [&](bool on) { b->setEnabled(!on); }},
  };
  for (auto& l : locks) {
    l.set(true);
    harness::clickUI(b->gameObject());
    EXPECT_TRUE(clicks.empty()) << l.what;
    l.set(false);
    harness::clickUI(b->gameObject());
    EXPECT_EQ(clicks.size(), 1u) << l.what << " lifted";
    clicks.clear();
  }
}

// The canvas group blocks everything beneath it. The button's own group is interactable by
// default, and `ignoreParentGroups` ends the search there, so the canvas's flag no longer counts.
TEST_F(ButtonTest, GroupIgnoringParentsRestoresInteraction) {
  GameObject* c = canvas("c");
  c->addComponent<CanvasGroup>()->interactable = false;
  Button* b = button("ok", c);
  harness::clickUI(b->gameObject());
  EXPECT_TRUE(clicks.empty());
  auto* own = b->gameObject()->addComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  harness::clickUI(b->gameObject());
  EXPECT_EQ(clicks.size(), 1u);
}

// The list of listeners to run is settled when the click begins: the first click gives 1, 2, 3
// though a fourth listener is added midway. The second click runs that one, giving 1, 3, 4 once
// "two" is removed, and adds yet another that again stays silent until later.
TEST_F(ButtonTest, ListenersRunInTheOrderAdded) {
  Button* b = element("ok", canvas("c"))->addComponent<Button>();
  std::vector<int> order;
  b->onClick.addListener([&] { order.push_back(1); });
  b->onClick.addListener("two", [&] { order.push_back(2); });
  b->onClick.addListener([&] {
    order.push_back(3);
    // Added during the click: runs from the next click on.
    b->onClick.addListener([&] { order.push_back(4); });
  });
  harness::clickUI(b->gameObject());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  b->onClick.removeListener("two");
  order.clear();
  harness::clickUI(b->gameObject());
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
  b->onClick.removeAllListeners();
  order.clear();
  harness::clickUI(b->gameObject());
  EXPECT_TRUE(order.empty());
}

// The second listener destroys the button while its click is still being delivered; the third must
// still run, so "after" follows "ok". Once the click is over the object can't be found, and
// pressing the same spot adds nothing.
TEST_F(ButtonTest, ListenerDestroyingItsButtonIsSafe) {
  Button* b = button("ok", canvas("c"));
  b->onClick.addListener([b] { destroy(b->gameObject()); });
  b->onClick.addListener([this] { clicks.push_back("after"); });
  harness::clickUI(b->gameObject());
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "after"}));
  EXPECT_EQ(GameObject::find("ok"), nullptr);
  harness::pressScreen(screen({0, 0}));  // where the button was
  harness::releaseScreen(screen({0, 0}));
  EXPECT_EQ(clicks.size(), 2u);
}

// The button disappears between press and release, with a frame in between. A new button in the
// same place then gets a normal click, which shows that the broken-off press doesn't hold on to
// the pointer.
TEST_F(ButtonTest, ButtonDestroyedDuringThePressDoesNotClick) {
  Button* b = button("ok", canvas("c"));
  harness::pressScreen(screen({0, 0}));
  destroy(b->gameObject());
  h.frames(1);
  harness::releaseScreen(screen({0, 0}));
  EXPECT_TRUE(clicks.empty());
  Button* again = button("again", GameObject::find("c"));
  harness::clickUI(again->gameObject());
  EXPECT_EQ(clicks, (std::vector<std::string>{"again"}));
}

// Unlike destruction, deactivation leaves an object to inspect: it must have lost its pressed
// state, and it must click normally once it is active again.
TEST_F(ButtonTest, ButtonDeactivatedDuringThePressDoesNotClick) {
  Button* b = button("ok", canvas("c"));
  harness::pressScreen(screen({0, 0}));
  b->gameObject()->setActive(false);
  h.frames(1);
  harness::releaseScreen(screen({0, 0}));
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(b->isPressed());
  b->gameObject()->setActive(true);
  harness::clickUI(b->gameObject());
  EXPECT_EQ(clicks.size(), 1u);
}

// All buttons share one centre, and `clickUI` aims at a position, so clicking "first" reaches
// whichever button is drawn on top there.
TEST_F(ButtonTest, LaterSiblingsAndChildrenAreOnTop) {
  GameObject* c = canvas("c");
  Button* first = button("first", c);
  Button* second = button("second", c);
  harness::clickUI(first->gameObject());
  EXPECT_EQ(clicks.back(), "second");
  second->transform()->setAsFirstSibling();
  harness::clickUI(first->gameObject());
  EXPECT_EQ(clicks.back(), "first");
  // A child is drawn after its parent, so it is on top of it.
  button("child", second->gameObject());
  // "child" belongs to "second", which was last moved below "first". Raising the parent lifts its
  // whole subtree, and within it the child wins.
  second->transform()->setAsLastSibling();
  harness::clickUI(first->gameObject());
  EXPECT_EQ(clicks.back(), "child");
}

// The label is the topmost hit but has no handler, so the click climbs the hierarchy to the button
// it sits on. Without that, a caption would make the middle of its button dead.
TEST_F(ButtonTest, GraphicWithoutHandlerPassesTheClickToTheButtonAbove) {
  Button* b = button("ok", canvas("c"));
  GameObject* label = element("label", b->gameObject(), {}, {50, 20});
  harness::clickUI(label);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

// "top" is created first on purpose: with order 5 against 0 it wins despite its age, and once both
// are 0 the later canvas "low" wins.
TEST_F(ButtonTest, CanvasesStackBySortingOrderThenCreation) {
  GameObject* top = canvas("top", 5);
  GameObject* low = canvas("low", 0);
  button("onTop", top);
  button("onLow", low);
  harness::clickUI(GameObject::find("onLow"));
  EXPECT_EQ(clicks.back(), "onTop");
  top->getComponent<Canvas>()->sortingOrder = 0;
  harness::clickUI(GameObject::find("onLow"));
  EXPECT_EQ(clicks.back(), "onLow") << "equal order: the later canvas is drawn over";
  EXPECT_EQ(UIRaycast::hit(screen({0, 0}))->name, "onLow");
  // The point lies outside both 100-unit buttons, and the canvases themselves take no hits.
  EXPECT_EQ(UIRaycast::hit(screen({300, 300})), nullptr);
}

// The piece stands at the world origin in front of the camera, so it appears at the screen centre,
// just where the button is. The first tap must stop at the UI; with the button inactive, the same
// tap reaches the collider.
TEST_F(ButtonTest, ButtonAboveAColliderTakesTheTapAndTheColliderGetsNothing) {
  GameObject* cam = GameObject::create("cam");
  cam->tag = "MainCamera";
  cam->transform()->setPosition({0, 0, -10});
  cam->addComponent<Camera>();
  struct Hit : Component {
    int downs = 0;
    void onMouseDown() override { ++downs; }
  };
  GameObject* piece = GameObject::create("piece");
  piece->addComponent<BoxCollider2D>();
  auto* hit = piece->addComponent<Hit>();
  button("ok", canvas("c"));
  harness::tap(piece);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(hit->downs, 0);
  GameObject::find("ok")->setActive(false);
  harness::tap(piece);
  EXPECT_EQ(hit->downs, 1);
  EXPECT_EQ(clicks.size(), 1u);
}

// Only moves the pointer, with no press, so the answer must come from the current position and not
// from a click in progress.
TEST_F(ButtonTest, PointerOverUIFollowsTheHitTest) {
  button("ok", canvas("c"));
  harness::moveScreen(screen({0, 0}));
  EXPECT_TRUE(Input::isPointerOverUI());
  harness::moveScreen(screen({300, 300}));
  EXPECT_FALSE(Input::isPointerOverUI());
}

TEST_F(ButtonTest, ScaledCanvasMapsScreenPointsToCanvasUnits) {
  Screen::width = 360;
  Screen::height = 640;  // half the reference: scale factor 0.5
  GameObject* c = canvas("c");
  button("right", c, {200, 0});
  // Canvas x 200 becomes 200 * 0.5 = 100 pixels right of the centre at 180, and y 0 is half the
  // height, 320. If the scale were ignored, 100 pixels would mean canvas x 100, outside the
  // button's 150 to 250.
  harness::pressScreen({180 + 100, 320});
  harness::releaseScreen({180 + 100, 320});
  EXPECT_EQ(clicks, (std::vector<std::string>{"right"}));
  Screen::reset();
}

}  // namespace
}  // namespace engine
