/*
 * Checks the order in which the engine calls component hooks, by having components write "id.hook"
 * lines to one shared journal and comparing it with an exact list. A test builds objects, which
 * wakes them at once or, inside a build, when the build ends; it then runs frames through the
 * harness and reads what start, update and lateUpdate added. Tests clear the journal between
 * stages, so an expected list covers the time since the last clear. The later tests act from
 * inside hooks, creating objects, destroying them or running a nested frame.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/Harness.h"

using namespace engine;
using coretest::journal;
using coretest::Recorder;

namespace {
using Lines = std::vector<std::string>;
// The harness is made anew for each test, but the journal is a static that outlives it, so lines
// from an earlier test would stay in the list without this clear.
struct LifecycleTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { journal().clear(); }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  auto* g = GameObject::create("g");
  g->addComponent<Recorder>("a");
  EXPECT_EQ(journal(), (Lines{"a.awake", "a.onEnable"})) << "awake and onEnable at creation";
  h.frames(2);
  // Two lines from creation, then start once and the update pair twice: 2 + 1 + 2 * 2 = 7 lines.
  EXPECT_EQ(journal(), (Lines{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate", "a.update",
                              "a.lateUpdate"}));
  journal().clear();
  // destroy leaves the object in place until the end of the next frame, so the disable and destroy
  // hooks come after lateUpdate.
  destroy(g);
  h.frames(1);
  EXPECT_EQ(journal(), (Lines{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}))
      << "the object still updates in the frame it is destroyed";
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  auto* g = GameObject::create("g");
  g->setActive(false);
  g->addComponent<Recorder>("a");
  h.frames(1);
  EXPECT_TRUE(journal().empty());
  g->setActive(true);
  EXPECT_EQ(journal(), (Lines{"a.awake", "a.onEnable"}));
  h.frames(1);
  EXPECT_EQ(journal().back(), "a.lateUpdate");
  EXPECT_EQ(journal()[2], "a.start");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivationDoesNotAwakeAgain) {
  auto* p = GameObject::create("p");
  auto* c = GameObject::create("c");
  c->transform()->setParent(p->transform());
  p->addComponent<Recorder>("p");
  c->addComponent<Recorder>("c");
  h.frames(1);
  journal().clear();
  p->setActive(false);
  EXPECT_EQ(journal(), (Lines{"p.onDisable", "c.onDisable"}));
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  h.frames(1);
  EXPECT_EQ(journal().size(), 2u) << "no update while inactive";
  journal().clear();
  p->setActive(true);
  h.frames(1);
  // A pass goes over both objects before the next pass begins, which is why the two updates come
  // before either lateUpdate.
  EXPECT_EQ(journal(), (Lines{"p.onEnable", "c.onEnable", "p.update", "c.update", "p.lateUpdate", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorStartsUntilEnabled) {
  auto* g = GameObject::create("g");
  g->setActive(false);
  auto* r = g->addComponent<Recorder>("a");
  // This has to come while the object is inactive, since adding a component to an active object
  // calls onEnable on the spot.
  r->setEnabled(false);
  g->setActive(true);
  h.frames(2);
  EXPECT_EQ(journal(), (Lines{"a.awake"}));
  r->setEnabled(true);
  h.frames(1);
  EXPECT_EQ(journal(), (Lines{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, NeverActivatedObjectGetsNoDestroyHook) {
  auto* g = GameObject::create("g");
  g->setActive(false);
  g->addComponent<Recorder>("a");
  // onDestroy is the counterpart of awake: a component that was not awoken gets none.
  destroy(g);
  h.frames(1);
  EXPECT_TRUE(journal().empty());
}

namespace {
// Creates one recorded object, from start if inStart is set and otherwise from its first update.
// The done flag matters in the two-frame test, where a second spawn would add more lines.
struct Spawner : Component {
  bool inStart = false;
  bool done = false;
  void start() override {
    if (inStart) GameObject::create("fromStart")->addComponent<Recorder>("s");
  }
  void update() override {
    if (done || inStart) return;
    done = true;
    GameObject::create("fromUpdate")->addComponent<Recorder>("u");
  }
};
}  // namespace

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  GameObject::create("spawner")->addComponent<Spawner>();
  h.frames(1);
  EXPECT_EQ(journal(), (Lines{"u.awake", "u.onEnable"}))
      << "made in update: not started, so neither update nor lateUpdate this frame";
  journal().clear();
  h.frames(1);
  EXPECT_EQ(journal(), (Lines{"u.start", "u.update", "u.lateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringStartStartsInTheSamePass) {
  GameObject::create("spawner")->addComponent<Spawner>()->inStart = true;
  h.frames(1);
  EXPECT_EQ(journal(), (Lines{"s.awake", "s.onEnable", "s.start", "s.update", "s.lateUpdate"}));
}

namespace {
struct Finder : Component {
  bool sawSibling = false;
  void awake() override { sawSibling = GameObject::find("second") != nullptr; }
};
}  // namespace

TEST_F(LifecycleTest, BuiltHierarchyWakesAfterTheWholeBuild) {
  h.engine().registerScene("S", [] {
    // Finder is added before "second" exists, so an awake run at this point would find nothing and
    // leave sawSibling false.
    GameObject::create("first")->addComponent<Finder>();
    GameObject::create("second");
  });
  h.engine().loadScene("S");
  h.frames(1);
  auto* f = GameObject::find("first")->getComponent<Finder>();
  EXPECT_TRUE(f->sawSibling) << "awake runs once the scene is built, so it can find later objects";
}

TEST_F(LifecycleTest, DestroyHookCanStillSeeTheRestOfTheDestroyedTree) {
  // Static so that the local struct can reach it and the result outlasts the component, which is
  // gone once the frame ends.
  static bool childThere = false;
  struct Watcher : Component {
    void onDestroy() override { childThere = GameObject::find("p/c") != nullptr || transform()->childCount() == 1; }
  };
  auto* p = GameObject::create("p");
  auto* c = GameObject::create("c");
  c->transform()->setParent(p->transform());
  p->addComponent<Watcher>();
  destroy(p);
  h.frames(1);
  EXPECT_TRUE(childThere);
}

TEST_F(LifecycleTest, ObjectReactivatedInsideABuildIsEnabledWhenTheBuildEnds) {
  auto* g = GameObject::create("pooled");
  g->addComponent<Recorder>("p");
  g->setActive(false);
  // Drops the lines of the first wake and the deactivation; what follows then shows onEnable
  // alone, since awake has already run.
  journal().clear();
  h.engine().beginBuild();
  g->setActive(true);
  EXPECT_TRUE(journal().empty());
  h.engine().endBuild();
  EXPECT_EQ(journal(), (Lines{"p.onEnable"}));
}

namespace {
// Its awake destroys the object named `victim` and runs a frame, which frees it there and then.
struct FrameRunner : Recorder {
  static inline std::string victim;
  using Recorder::Recorder;
  void awake() override {
    Recorder::awake();
    if (GameObject* v = GameObject::find(victim)) destroy(v);
    // The frame carries out the pending destroy while awake is still on the stack. If the victim
    // is this object, the this pointer dangles afterwards, so no member may be touched below.
    Engine::current().step(0.02f);
  }
};
// Its awake builds another object: the inner build wakes that one before the outer build goes on.
struct Builder : Recorder {
  using Recorder::Recorder;
  void awake() override {
    Recorder::awake();
    Engine::current().beginBuild();
    GameObject::create("inner")->addComponent<Recorder>("inner");
    Engine::current().endBuild();
  }
};
}  // namespace

// Components whose wake is pending are not touched once a hook has had them freed: neither the rest of an
// ending build nor the component whose awake freed its own object.
TEST(Lifecycle, AHookThatFreesPendingComponentsStopsTheirWake) {
  // In the first case later is freed during runner.awake, and runner goes on to onEnable. In the
  // second runner frees itself, so it gets onDestroy without onDisable, having not been enabled
  // yet, and the build carries on with later.
  struct Case {
    const char* what;
    const char* victim;
    Lines expected;
  } cases[] = {
      {"a later component of the build (never awoken, so no destroy hook)", "later", {"runner.awake", "runner.onEnable"}},
      {"the runner's own object", "runner", {"runner.awake", "runner.onDestroy", "later.awake", "later.onEnable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Harness h;
    journal().clear();
    FrameRunner::victim = c.victim;
    h.engine().beginBuild();
    GameObject::create("runner")->addComponent<FrameRunner>("runner");
    // A Ref turns false when its object is freed, where a raw pointer would dangle at the check
    // below.
    Ref<GameObject> later(GameObject::create("later"));
    later->addComponent<Recorder>("later");
    h.engine().endBuild();
    EXPECT_EQ(journal(), c.expected);
    EXPECT_EQ(bool(later), std::string(c.victim) != "later");
  }
}

// Woken twice inside a build, a component wakes once when it ends; a build opened by an awake wakes its own
// components before the outer build goes on. Starts follow the order of enabling, updates that of making.
TEST_F(LifecycleTest, BuildsWakeEachComponentOnceInOrderNestedBuildsFirst) {
  h.engine().beginBuild();
  auto* a = GameObject::create("a");
  a->addComponent<Builder>("a");
  a->setActive(false);
  a->setActive(true);
  GameObject::create("c")->addComponent<Recorder>("c");
  EXPECT_TRUE(journal().empty());
  h.engine().endBuild();
  EXPECT_EQ(journal(), (Lines{"a.awake", "inner.awake", "inner.onEnable", "a.onEnable", "c.awake", "c.onEnable"}));
  journal().clear();
  h.frames(1);
  // inner is made last, as a's awake waits for the outer build to end and c exists by then; yet it
  // is enabled first, inside that awake. So it leads the starts and trails the updates.
  EXPECT_EQ(journal(), (Lines{"inner.start", "a.start", "c.start", "a.update", "c.update", "inner.update",
                              "a.lateUpdate", "c.lateUpdate", "inner.lateUpdate"}));
}

namespace {
// Hooks the engine cannot name from outside the class still count as the class's own.
class PrivateHooks : public Component {
 public:
  int awakes = 0, enables = 0, starts = 0, disables = 0;

 private:
  void awake() override { ++awakes; }
  void onEnable() override { ++enables; }
  void start() override { ++starts; }
  void onDisable() override { ++disables; }
};
// Inherits its hooks from a base it does not override them in.
struct InheritedStart : PrivateHooks {};
// No lifecycle hook at all: nothing of it runs in the passes, but it is enabled and shown as any other.
struct NoHooks : Component {
  int clicks = 0;
  void onMouseDown() override { ++clicks; }
};
}  // namespace

TEST_F(LifecycleTest, PrivateAndInheritedHooksRunAndAHooklessComponentStaysEnabled) {
  auto* g = GameObject::create("g");
  auto* own = g->addComponent<PrivateHooks>();
  auto* inherited = g->addComponent<InheritedStart>();
  auto* plain = g->addComponent<NoHooks>();
  h.frames(1);
  // The cast gives both list elements one type, which the braced list needs for its element type
  // to be deduced.
  for (PrivateHooks* c : {own, static_cast<PrivateHooks*>(inherited)}) {
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
    EXPECT_EQ(c->starts, 1);
  }
  EXPECT_TRUE(plain->isActiveAndEnabled());
  g->setActive(false);
  EXPECT_EQ(own->disables, 1);
  EXPECT_EQ(inherited->disables, 1);
  EXPECT_FALSE(plain->isActiveAndEnabled());
  g->setActive(true);
  plain->setEnabled(false);
  EXPECT_FALSE(plain->isActiveAndEnabled());
  plain->setEnabled(true);
  EXPECT_TRUE(plain->isActiveAndEnabled());
  EXPECT_EQ(own->enables, 2);
  EXPECT_EQ(own->awakes, 1);
}
