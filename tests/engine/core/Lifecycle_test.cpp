#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/Harness.h"

using namespace engine;
using coretest::journal;
using coretest::Recorder;

namespace {
using Lines = std::vector<std::string>;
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
  EXPECT_EQ(journal(), (Lines{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate", "a.update",
                              "a.lateUpdate"}));
  journal().clear();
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
  EXPECT_EQ(journal(), (Lines{"p.onEnable", "c.onEnable", "p.update", "c.update", "p.lateUpdate", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorStartsUntilEnabled) {
  auto* g = GameObject::create("g");
  g->setActive(false);
  auto* r = g->addComponent<Recorder>("a");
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
  destroy(g);
  h.frames(1);
  EXPECT_TRUE(journal().empty());
}

namespace {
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
    GameObject::create("first")->addComponent<Finder>();
    GameObject::create("second");
  });
  h.engine().loadScene("S");
  h.frames(1);
  auto* f = GameObject::find("first")->getComponent<Finder>();
  EXPECT_TRUE(f->sawSibling) << "awake runs once the scene is built, so it can find later objects";
}

TEST_F(LifecycleTest, DestroyHookCanStillSeeTheRestOfTheDestroyedTree) {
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
  journal().clear();
  h.engine().beginBuild();
  g->setActive(true);
  EXPECT_TRUE(journal().empty());
  h.engine().endBuild();
  EXPECT_EQ(journal(), (Lines{"p.onEnable"}));
}
