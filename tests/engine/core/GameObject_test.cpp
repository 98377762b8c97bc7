/*
 * Runs the engine's object model for real: each test builds a harness, makes objects with
 * GameObject::create, changes them and reads the result back by look-up, handle or transform.
 * Destruction is deferred, so those tests ask for it, step frames through the harness and only
 * then check what is gone. Raw pointers to destroyed objects are not followed after that step; Ref
 * handles taken beforehand stand in for them. The small component types at the top are shared by
 * the look-up, cast, copy and handle tests, and their default field values serve as known numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Harness.h"

using namespace engine;

namespace {
struct Health : Component {
  // Tests read this 3 back through base pointers and handles, which shows that the pointer leads
  // to a real Health. The copy test writes 9 instead, so that a copied field differs from a
  // freshly built one.
  int value = 3;
};
struct Shield : Health {};
struct Marker : Component {};
// An interface a component takes beside Component, reached by a cross-cast, and a class with Component as a
// base that does not come first.
struct Glows {
  virtual ~Glows() = default;
  int light = 7;
};
// Glows and Component are unrelated bases, so no static_cast leads from a Component pointer to a
// Glows pointer. The way across depends on the object's real type.
struct Lamp : Glows, Component {};
struct Counted {
  virtual ~Counted() = default;
  long n = 0;
};
// Component is reached here through Shield and Health, beside Counted. In the usual layouts that
// part does not start where the Beacon does, so a look-up must convert the pointer and not merely
// reuse its address.
struct Beacon : Counted, Shield {};
}  // namespace

TEST(GameObject, ComponentLookupsInSelfChildrenAndParents) {
  harness::Harness h;
  auto* root = GameObject::create("root");
  auto* mid = GameObject::create("mid");
  auto* leaf = GameObject::create("leaf");
  mid->transform()->setParent(root->transform());
  leaf->transform()->setParent(mid->transform());
  // The two components sit at opposite ends of the chain root, mid, leaf, so the search down for
  // the shield and the search up for the marker both have to pass through mid, which has neither.
  auto* shield = leaf->addComponent<Shield>();
  auto* marker = root->addComponent<Marker>();

  EXPECT_EQ(leaf->getComponent<Health>(), shield) << "derived kinds match a base lookup";
  EXPECT_EQ(root->getComponent<Health>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Shield>(), shield);
  EXPECT_EQ(leaf->getComponentInParent<Marker>(), marker);
  // No ancestor has a Shield, so a search that began at the parent would give null here.
  EXPECT_EQ(leaf->getComponentInParent<Shield>(), shield) << "self comes first";

  // Only mid is switched off, yet the shield on leaf below it drops out of the search: being
  // active depends on the ancestors too. Passing true brings inactive objects back in.
  mid->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Shield>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Shield>(true), shield);
  // The one Shield counts once as a Health, although it matches through its base.
  EXPECT_EQ(root->getComponentsInChildren<Health>(true).size(), 1u);
}

// Look-ups by type remember what each class gives; each kind of class, asked in any order, on objects with
// other components first, gives the same as a cast would, and a copy's components are found as the original's.
TEST(GameObject, ComponentLookupsByTypeGiveWhatACastGives) {
  harness::Harness h;
  auto* g = GameObject::create("g");
  g->addComponent<Marker>();
  auto* lamp = g->addComponent<Lamp>();
  auto* beacon = g->addComponent<Beacon>();
  auto* plain = GameObject::create("plain");
  auto* hp = plain->addComponent<Health>();
  // The second round repeats the questions once each has been answered, so a remembered answer is
  // checked as well as a first one.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(g->getComponent<Glows>(), static_cast<Glows*>(lamp)) << "an interface beside Component";
    // Reading the field tests the address itself: a pointer to the wrong part of the Lamp would be
    // unlikely to show 7.
    EXPECT_EQ(g->getComponent<Glows>()->light, 7);
    EXPECT_EQ(g->getComponent<Counted>(), static_cast<Counted*>(beacon));
    // Comparing a Health pointer with a Beacon pointer converts the latter to its Health part
    // first, so the expected value is the adjusted address.
    EXPECT_EQ(g->getComponent<Health>(), beacon) << "a base that is not the first base";
    EXPECT_EQ(g->getComponent<Health>()->value, 3);
    EXPECT_EQ(g->getComponents<Component>().size(), 4u) << "the transform and three";
    EXPECT_EQ(plain->getComponent<Health>(), hp);
    EXPECT_EQ(plain->getComponent<Shield>(), nullptr);
    EXPECT_EQ(plain->getComponent<Glows>(), nullptr);
  }
  GameObject* copy = instantiate(g);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->getComponent<Beacon>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, beacon);
  EXPECT_EQ(copy->getComponent<Health>(), copied);
  EXPECT_EQ(copy->getComponent<Glows>(), static_cast<Glows*>(copy->getComponent<Lamp>()));
  // Three in all: the Beacon on g, the Health on plain and the Beacon on the copy. The Beacons
  // count because Health is one of their bases.
  EXPECT_EQ(GameObject::findObjectsOfType<Health>().size(), 3u);
}

// The cast a component is asked for answers as dynamic_cast does, read from the class table once the
// component is on an object, and by dynamic_cast itself before (a component not yet attached has no class).
TEST(GameObject, ComponentAsGivesWhatDynamicCastGives) {
  harness::Harness h;
  auto* g = GameObject::create("g");
  std::vector<Component*> attached{g->addComponent<Marker>(), g->addComponent<Lamp>(), g->addComponent<Beacon>(),
                                   g->addComponent<Health>(), g->addComponent<Shield>()};
  // Built on the stack and not added to an object, so it has no entry in the class table and takes
  // the dynamic_cast route. Being declared after the harness, it is destroyed before it.
  Beacon loose;
  std::vector<Component*> all = attached;
  // With the loose Beacon and the transform there are seven components: five attached by hand and
  // these two. Each is asked for five types in both rounds.
  all.push_back(&loose);
  all.push_back(g->transform());
  for (int round = 0; round < 2; ++round)
    for (Component* c : all) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", class " << c->componentClass());
      EXPECT_EQ(componentAs<Health>(c), dynamic_cast<Health*>(c));
      EXPECT_EQ(componentAs<Shield>(c), dynamic_cast<Shield*>(c));
      EXPECT_EQ(componentAs<Glows>(c), dynamic_cast<Glows*>(c));
      EXPECT_EQ(componentAs<Counted>(c), dynamic_cast<Counted*>(c));
      // A const target type must find the same component as the plain one.
      EXPECT_EQ(componentAs<const Marker>(c), dynamic_cast<const Marker*>(c));
    }
  // A negative number means no class. It is checked after both rounds, so asking for casts has not
  // given the loose component a class either.
  EXPECT_LT(loose.componentClass(), 0);
  // Null in gives null out, as with dynamic_cast.
  EXPECT_EQ(componentAs<Health>(static_cast<Component*>(nullptr)), nullptr);
}

// Systems are the engine's own: a later engine starts without those an earlier one made.
namespace {
struct FrameCounter : System {
  static constexpr Phase phase = Phase::Draw;
  int frames = 0;
  void onFrame() override { ++frames; }
};
}  // namespace

TEST(Engine, SystemsBelongToTheirEngine) {
  using Counter = FrameCounter;
  {
    // The inner block destroys this harness before the next is built, so the two halves of the
    // test run against different engines.
    harness::Harness h;
    // findSystem only looks and gives null when there is no such system, whereas system makes it
    // on the first call and returns that same one later. The order of these calls matters: asking
    // through system first would make this check fail.
    EXPECT_EQ(Engine::current().findSystem<Counter>(), nullptr);
    Counter& c = Engine::current().system<Counter>();
    EXPECT_EQ(&Engine::current().system<Counter>(), &c);
    EXPECT_EQ(Engine::current().findSystem<Counter>(), &c);
    h.frames(3);
    // One onFrame call for each frame stepped, so 3 after three frames.
    EXPECT_EQ(c.frames, 3);
  }
  harness::Harness h;
  EXPECT_EQ(Engine::current().findSystem<Counter>(), nullptr) << "none left from the last engine";
  EXPECT_EQ(Engine::current().system<Counter>().frames, 0);
}

TEST(GameObject, FindByNamePathAndTagSeesActiveObjectsOnly) {
  harness::Harness h;
  auto* a = GameObject::create("Panel");
  auto* b = GameObject::create("Button");
  b->transform()->setParent(a->transform());
  b->tag = "Play";
  // A bare name matches at any depth, here a child of Panel. With a slash in it the name is a path
  // walked down from parent to child.
  EXPECT_EQ(GameObject::find("Button"), b);
  EXPECT_EQ(GameObject::find("Panel/Button"), b);
  EXPECT_EQ(GameObject::find("/Button"), nullptr) << "a rooted path needs a root object";
  EXPECT_EQ(GameObject::findWithTag("Play"), b);
  // The child's own flag is untouched; it vanishes from searches by name and by tag because its
  // parent is off.
  a->setActive(false);
  EXPECT_EQ(GameObject::find("Button"), nullptr);
  EXPECT_EQ(GameObject::findWithTag("Play"), nullptr);
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("Play").empty());
}

TEST(GameObject, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  harness::Harness h;
  auto* g = GameObject::create("g");
  auto* hp = g->addComponent<Health>();
  EXPECT_EQ(GameObject::findObjectOfType<Health>(), hp);
  g->setActive(false);
  EXPECT_EQ(GameObject::findObjectOfType<Health>(), nullptr);
  EXPECT_EQ(GameObject::findObjectOfType<Health>(true), hp);
}

TEST(GameObject, DestroyHappensAtEndOfFrameAndTakesChildren) {
  harness::Harness h;
  auto* parent = GameObject::create("parent");
  auto* child = GameObject::create("child");
  child->transform()->setParent(parent->transform());
  // Handles are taken before the destroy, since parent and child are dangling pointers once the
  // frame has ended. Only the handles may be asked afterwards.
  Ref<GameObject> rp(parent), rc(child);
  destroy(parent);
  EXPECT_TRUE(rp) << "still there until the frame ends";
  EXPECT_TRUE(parent->isDestroying());
  h.frames(1);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  // Nought shows that the child was freed with its parent and not left behind as a root object.
  EXPECT_EQ(h.engine().objectCount(), 0u);
}

TEST(GameObject, DestroyWithDelayWaitsScaledTime) {
  harness::Harness h;
  Ref<GameObject> g(GameObject::create("g"));
  destroy(g.get(), 0.5f);
  // 0.46 of the 0.5 seconds leaves the object alive; the further 0.04 brings the total to 0.50 and
  // it goes.
  h.advance(0.46);
  EXPECT_TRUE(g);
  h.advance(0.04);
  EXPECT_FALSE(g);
}

TEST(GameObject, DestroyingAComponentLeavesTheObject) {
  harness::Harness h;
  auto* g = GameObject::create("g");
  Ref<Health> hp(g->addComponent<Health>());
  // Given a component, destroy removes that component alone; given an object, it takes the object
  // with all it holds.
  destroy(hp.get());
  h.frames(1);
  EXPECT_FALSE(hp);
  EXPECT_EQ(g->getComponent<Health>(), nullptr);
  EXPECT_NE(GameObject::find("g"), nullptr);
}

// Destroyed twice in a frame, with its object or alone, a component goes once; its object stays unless named.
TEST(GameObject, DestroyingTwiceInAFrameDestroysOnce) {
  struct Case {
    const char* what;
    bool objectToo;
  } cases[] = {{"the component twice", false}, {"the component twice and its object", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness for each case keeps the object count and the searches by name free of objects
    // from the case before.
    harness::Harness h;
    auto* g = GameObject::create("g");
    auto* other = GameObject::create("other");
    Ref<Health> hp(g->addComponent<Health>());
    Ref<Marker> kept(g->addComponent<Marker>());
    destroy(hp.get());
    destroy(hp.get());
    // The component is now due to go twice by itself and once more with its owner, and must still
    // be freed a single time.
    if (c.objectToo) destroy(g);
    h.frames(1);
    EXPECT_FALSE(hp);
    EXPECT_EQ(bool(kept), !c.objectToo);
    EXPECT_EQ(GameObject::find("g") != nullptr, !c.objectToo);
    EXPECT_EQ(GameObject::find("other"), other);
    // If the object was named too, only other is left, which makes 1; if not, g and other both
    // stay, which makes 2.
    EXPECT_EQ(h.engine().objectCount(), c.objectToo ? 1u : 2u);
  }
}

TEST(GameObject, RefReadsNullAndThrowsInsteadOfDangling) {
  harness::Harness h;
  auto* g = GameObject::create("g");
  Ref<Health> hp(g->addComponent<Health>());
  // A handle to a base type and a plain copy both follow the same component, so all three must
  // read null once it is gone.
  Ref<Component> base = hp;
  Ref<Health> copy = hp;
  EXPECT_EQ(copy->value, 3);
  destroy(g);
  h.frames(1);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(base);
  EXPECT_TRUE(copy == nullptr);
  // Going through an empty handle throws std::logic_error, so a late use shows up as an exception
  // and not as a read of freed memory.
  EXPECT_THROW((void)copy->value, std::logic_error);
}

TEST(Transform, WorldAndLocalThroughScaledRotatedParent) {
  harness::Harness h;
  auto* p = GameObject::create("p");
  auto* c = GameObject::create("c");
  p->transform()->setPosition({10, 0, 0});
  p->transform()->setLocalScale({2, 2, 1});
  p->transform()->setLocalEulerAngles({0, 0, 90});
  // Passing false keeps the child's local values as they are, in place of its world position.
  c->transform()->setParent(p->transform(), false);
  c->transform()->setLocalPosition({1, 0, 0});
  // Local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
  // moved by the parent's (10, 0, 0) to (10, 2, 0).
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // The way back undoes those steps in reverse: (10, -4, 0) less the parent's position is (0, -4,
  // 0), turned by -90 degrees it is (-4, 0, 0), and divided by 2 it is (-2, 0, 0).
  c->transform()->setPosition({10, -4, 0});
  EXPECT_NEAR(c->transform()->localPosition().x, -2, 1e-4);
  EXPECT_NEAR(c->transform()->localPosition().y, 0, 1e-4);
  EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(c->transform()->lossyScale().x, 2, 1e-6);
}

TEST(Transform, ReparentKeepsWorldPositionAndEulerNumbers) {
  harness::Harness h;
  auto* p = GameObject::create("p");
  auto* c = GameObject::create("c");
  p->transform()->setPosition({5, 5, 0});
  c->transform()->setPosition({1, 2, 0});
  c->transform()->setLocalEulerAngles({0, 0, 720});
  // Without a second argument the world position stays, so the local one is worked out anew: (1 -
  // 5, 2 - 5, 0) = (-4, -3, 0).
  c->transform()->setParent(p->transform());
  EXPECT_EQ(c->transform()->position(), (Vector3{1, 2, 0}));
  EXPECT_EQ(c->transform()->localPosition(), (Vector3{-4, -3, 0}));
  EXPECT_EQ(c->transform()->localEulerAngles().z, 720) << "unrotated parents keep the numbers as set";
  // With false the local numbers stay, and with no parent they are now the world position, so the
  // object jumps to (-4, -3, 0).
  c->transform()->setParent(nullptr, false);
  EXPECT_EQ(c->transform()->position(), (Vector3{-4, -3, 0}));
}

TEST(Transform, ChildrenKeepOrderAndSiblingIndexMoves) {
  harness::Harness h;
  auto* p = GameObject::create("p");
  std::vector<GameObject*> kids;
  for (const char* n : {"a", "b", "c"}) {
    kids.push_back(GameObject::create(n));
    kids.back()->transform()->setParent(p->transform());
  }
  // Moves c to the front and shifts the others back by one: c is 0, a is 1 and b is 2.
  kids[2]->transform()->setAsFirstSibling();
  std::string order;
  for (auto* t : p->transform()->children()) order += t->name();
  EXPECT_EQ(order, "cab");
  EXPECT_EQ(kids[1]->transform()->getSiblingIndex(), 2);
  EXPECT_EQ(p->transform()->find("a"), kids[0]->transform());
  kids[0]->transform()->setParent(kids[0]->transform());  // a cycle is refused
  EXPECT_EQ(kids[0]->transform()->parent(), p->transform());
  p->transform()->setParent(kids[1]->transform());
  EXPECT_EQ(p->transform()->parent(), nullptr) << "a parent under its own child is refused";
}

TEST(Instantiate, TemplateByNameIsPlacedBeforeItWakes) {
  harness::Harness h;
  // Static because Probe is a local class, and a local class cannot use the automatic variables of
  // the function around it.
  static Vector3 seenInAwake;
  struct Probe : Component {
    void awake() override { seenInAwake = transform()->position(); }
  };
  h.engine().registerTemplate("Gem", [] {
    auto* g = GameObject::create("Gem");
    g->addComponent<Probe>();
    return g;
  });
  auto* parent = GameObject::create("board");
  parent->transform()->setPosition({100, 0, 0});
  // The position given is a world one: awake sees (3, 4, 0), not the (103, 4, 0) it would be if
  // taken as local to the board. Had awake run while the template function was adding the
  // component, it would have seen the origin.
  GameObject* g = instantiate("Gem", {3, 4, 0}, {}, parent->transform());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(seenInAwake, (Vector3{3, 4, 0}));
  EXPECT_EQ(g->transform()->parent(), parent->transform());
  EXPECT_EQ(instantiate("NoSuchTemplate"), nullptr);
}

TEST(Instantiate, CopyOfAnObjectTreeCopiesFieldsNotIdentity) {
  harness::Harness h;
  auto* src = GameObject::create("piece");
  auto* child = GameObject::create("label");
  child->transform()->setParent(src->transform());
  child->transform()->setLocalPosition({0, 1, 0});
  src->addComponent<Health>()->value = 9;
  src->tag = "gem";
  // The position is for the top of the copied tree. The child keeps its local (0, 1, 0), which
  // puts it at (5, 1, 0) in the world.
  GameObject* copy = instantiate(src, {5, 0, 0});
  EXPECT_EQ(copy->name, "piece(Clone)");
  EXPECT_EQ(copy->tag, "gem");
  ASSERT_NE(copy->getComponent<Health>(), nullptr);
  EXPECT_EQ(copy->getComponent<Health>()->value, 9);
  EXPECT_NE(copy->getComponent<Health>(), src->getComponent<Health>());
  EXPECT_NE(copy->getComponent<Health>()->instanceId(), src->getComponent<Health>()->instanceId());
  ASSERT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->getChild(0)->position(), (Vector3{5, 1, 0}));
}

namespace {
// What a component's destructor saw of its object and of itself through handles made there.
struct HandleTaker : Component {
  // The counts are static because the components are already gone when the test reads them. They
  // outlast the test as well, so it sets them to nought first.
  static inline int taken = 0, readNull = 0;
  ~HandleTaker() override {
    ++taken;
    // Counts only if both new handles read null, the one for the owner and the one for the
    // component being destroyed.
    if (!Ref<GameObject>(gameObject()) && !Ref<Component>(this)) ++readNull;
  }
};
}  // namespace

// An object's transform is made and freed with it, is the first of its components and is found as one; a
// handle to it reads null once the object is gone, and a second transform added by hand goes with the object.
TEST(Transform, IsTheFirstComponentAndGoesWithItsObject) {
  harness::Harness h;
  auto* g = GameObject::create("g");
  auto* extra = g->addComponent<Transform>();
  ASSERT_FALSE(g->componentEntries().empty());
  EXPECT_EQ(g->componentEntries().front().component.get(), g->transform());
  EXPECT_EQ(g->getComponent<Transform>(), g->transform());
  // The object's own transform comes before the added one, as components are listed in the order
  // they were attached.
  EXPECT_EQ(g->getComponents<Transform>(), (std::vector<Transform*>{g->transform(), extra}));
  EXPECT_EQ(g->transform()->gameObject(), g);
  // Ids grow as things are made, so the object got its number before its transform did.
  EXPECT_GT(g->transform()->instanceId(), g->instanceId());
  Ref<Transform> t(g->transform());
  Ref<Transform> second(extra);
  destroy(g);
  h.frames(1);
  EXPECT_FALSE(t);
  EXPECT_FALSE(second);
}

// Handles are made for objects only when first asked for, also while an object is being freed: one made then,
// for the object or a component of it, reads null like one made before.
TEST(GameObject, HandlesMadeWhileAnObjectIsFreedReadNull) {
  harness::Harness h;
  HandleTaker::taken = HandleTaker::readNull = 0;
  auto* held = GameObject::create("held");
  held->addComponent<HandleTaker>();
  Ref<GameObject> before(held);
  // No handle to this object exists before it is freed, while held has one. The two cover both a
  // first handle made during the freeing and a further one.
  GameObject::create("never held")->addComponent<HandleTaker>();
  // destroy only marks the objects here; they are freed by the frame below.
  for (GameObject* g : GameObject::allObjects()) destroy(g);
  h.frames(1);
  EXPECT_FALSE(before);
  EXPECT_EQ(HandleTaker::taken, 2);
  EXPECT_EQ(HandleTaker::readNull, 2);
  EXPECT_EQ(h.engine().objectCount(), 0u);
}

TEST(Transform, WorldValuesDownAChainAreTheLevelByLevelSumsExactly) {
  // The world values feed replays, so they must be the same floats as the level-by-level sums: each
  // level turns and scales its child's local position by the world turn and scale above it.
  struct Level {
    Vector3 position, euler, scale;
  };
  // The first chain mixes turned and unturned levels with uneven scales, the second has no turn at
  // all, and the third turns only its root and so tests what unturned children inherit.
  const std::vector<std::vector<Level>> chains = {
      {{{1, 2, 0}, {0, 0, 30}, {2, 2, 1}}, {{0.5f, -1, 0}, {0, 0, 0}, {1, 3, 1}}, {{3, 0.25f, 1}, {0, 0, -75}, {0.5f, 1, 1}},
       {{-1, 1, 0}, {10, 20, 5}, {1, 1, 1}}},
      {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{2, 3, 0}, {0, 0, 0}, {1.5f, 1.5f, 1}}, {{0.1f, 0.2f, 0.3f}, {0, 0, 0}, {1, 1, 1}}},
      {{{5, -5, 0}, {0, 0, 90}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 1, 0}, {0, 0, 0}, {2, 1, 1}}},
  };
  for (size_t k = 0; k < chains.size(); ++k) {
    SCOPED_TRACE(k);
    harness::Harness h;
    Transform* above = nullptr;
    // These starting values do not enter the first level's sums: with no level above, position,
    // scale and rotation are set from that level alone.
    Quaternion rotation;
    Vector3 scale = Vector3::one(), position{};
    // Stays true until the first level with a turn. Up to there the expected rotation is exactly
    // the identity; below it each level multiplies in its own turn, even a zero one.
    bool unrotated = true;
    for (const Level& l : chains[k]) {
      Transform* t = GameObject::create("level")->transform();
      if (above) t->setParent(above, false);
      t->setLocalPosition(l.position);
      t->setLocalEulerAngles(l.euler);
      t->setLocalScale(l.scale);
      // Position comes first because it needs the scale and rotation of the level above, which the
      // next lines overwrite. In the second chain the last level gets x = 1.5 * 0.1 + 2 = 2.15.
      position = above ? rotation * Vector3::scale(scale, l.position) + position : l.position;
      scale = above ? Vector3::scale(scale, l.scale) : l.scale;
      unrotated = unrotated && l.euler == Vector3{0, 0, 0};
      rotation = unrotated ? Quaternion::identity() : above ? rotation * Quaternion::euler(l.euler) : Quaternion::euler(l.euler);
      EXPECT_EQ(t->position(), position);
      EXPECT_EQ(t->lossyScale(), scale);
      const Quaternion r = t->rotation();
      // Compared as plain floats, so each of the four parts must be equal without tolerance, and a
      // quaternion with all signs flipped would fail although it is the same turn.
      EXPECT_EQ((std::array<float, 4>{r.x, r.y, r.z, r.w}), (std::array<float, 4>{rotation.x, rotation.y, rotation.z, rotation.w}));
      const Vector3 local{0.75f, -2, 0.5f};
      EXPECT_EQ(t->transformPoint(local), rotation * Vector3::scale(scale, local) + position);
      // Going to world space and back rounds on the way, so the point is compared within a
      // tolerance here.
      const Vector3 back = t->inverseTransformPoint(t->transformPoint(local));
      EXPECT_NEAR(back.x, local.x, 1e-4);
      EXPECT_NEAR(back.y, local.y, 1e-4);
      EXPECT_NEAR(back.z, local.z, 1e-4);
      // Setting the world position it has gives back the local one.
      const Vector3 before = t->localPosition();
      t->setPosition(t->position());
      EXPECT_NEAR(t->localPosition().x, before.x, 1e-4);
      EXPECT_NEAR(t->localPosition().y, before.y, 1e-4);
      above = t;
    }
  }
}
