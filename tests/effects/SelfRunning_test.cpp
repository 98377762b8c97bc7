// Timelines of the scripts that run by themselves once created: drifting clouds, the flying teddy, rope
// swings, the backdrop zoom, the two lights, the fly-to-player object, the lollipop's last frame, the
// periodic punch, the click squash and the balloon sway.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/inlevel/BoosterStrip.h"
#include "effects/AnimationEvents.h"
#include "effects/CharacterAnimators.h"
#include "effects/Scenery.h"
#include "effects/SmallTweens.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A new object set up while inactive, so its creation hooks see the scene values.
template <class T>
T* make(const std::string& name, const std::function<void(T&)>& setup = {}, Vector3 at = {}) {
  GameObject* g = GameObject::create(name);
  g->transform()->setLocalPosition(at);
  g->setActive(false);
  T* c = g->addComponent<T>();
  if (setup) setup(*c);
  g->setActive(true);
  return c;
}

// An angle in -180..180.
float signedAngle(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

// Runs the harness to each row's time and checks one reading against it.
struct Row {
  double at;
  float expected;
};
void expectTimeline(harness::Harness& h, const std::vector<Row>& rows, const std::function<float()>& read, float tol,
                    const char* what) {
  double now = 0;
  for (const Row& r : rows) {
    h.advance(r.at - now);
    now = r.at;
    EXPECT_NEAR(read(), r.expected, tol) << what << " at " << r.at << " s";
  }
}

TEST(SelfRunning, CloudsCrossOnceSlowlyThenLoopFromTheRightAtTwiceTheirTime) {
  harness::Harness h(1, 0.01f);
  // The first crossing takes timeValue x cloudIndex (2 s) from x 0; every later one 2 x timeValue (2 s) from 900.
  auto* c = make<cloudsMovement>("cloud", [](cloudsMovement& m) {
    m.timeValue = 1;
    m.cloudIndex = 2;
  });
  expectTimeline(h, {{1, -450}, {1.98, -891}, {2.5, 450}, {3.5, -450}, {4.5, 450}},
                 [&] { return c->transform()->localPosition().x; }, 12, "cloud x");
}

TEST(SelfRunning, FlyingTeddyRisesOnceAndSwaysForEver) {
  harness::Harness h(1, 0.01f);
  // timeValue 25: rise to y 150 over 50 s; each sway step 25 / 10 = 2 s (whole-number division).
  auto* t = make<flyteddyAnimation>("teddy", [](flyteddyAnimation& f) { f.timeValue = 25; });
  const auto z = [&] { return signedAngle(t->transform()->localEulerAngles().z); };
  expectTimeline(h, {{2, 6}, {4, -6}, {6, 6}, {8, -6}}, z, 0.3f, "sway");
  h.advance(17);  // 25 s: halfway up
  EXPECT_NEAR(t->transform()->localPosition().y, 75, 1);
  h.advance(30);
  EXPECT_NEAR(t->transform()->localPosition().y, 150, 0.01f);
}

TEST(SelfRunning, RopeJarsSwingBetweenTheirTwoAnglesWithAnInOutEase) {
  // Both modes: about `axis` between -80 and 80, or about `moveaxis` between movefrom and moveto.
  const struct {
    const char* name;
    bool moveto;
    int axis;  // 0 x, 1 y, 2 z
    std::vector<Row> rows;
  } cases[] = {
      {"swing", false, 2, {{0.5, -40}, {1, -80}, {1.5, 0}, {2, 80}, {3, -80}}},
      {"move", true, 0, {{0.25, 10}, {0.375, 20}, {0.5, 30}, {0.625, 20}, {0.75, 10}}},
  };
  for (const auto& k : cases) {
    harness::Harness h(1, 0.01f);
    auto* r = make<RopeJarAnimScript>("jar", [&](RopeJarAnimScript& s) {
      s.time = 1;
      s.axis = "z";
      s.ismoveto = k.moveto;
      s.moveaxis = "x";
      s.movefrom = 10;
      s.moveto = 30;
      s.movetime = 0.25f;
    });
    const auto angle = [&]() -> float {
      const Vector3 e = r->transform()->localEulerAngles();
      return signedAngle(k.axis == 0 ? e.x : k.axis == 1 ? e.y : e.z);
    };
    expectTimeline(h, k.rows, angle, 1.5f, k.name);
  }
}

TEST(SelfRunning, BackdropZoomsItsThreeLayersOnceOverTheStep) {
  harness::Harness h(1, 0.01f);
  auto layer = [](const char* n, Vector3 at, Vector3 scale, Vector3 euler = {}) {
    GameObject* g = GameObject::create(n);
    g->transform()->setLocalPosition(at);
    g->transform()->setLocalScale(scale);
    g->transform()->setLocalEulerAngles(euler);
    return g;
  };
  GameObject* b1 = layer("bg1", {0, 5, 0}, {1, 2, 1});
  GameObject* b2 = layer("bg2", {0, 0, 0}, {1, 1, 1}, {60, 0, 0});
  GameObject* b3 = layer("bg3", {0, -4, 0}, {1, 1, 1});
  make<bgAnim>("bg", [&](bgAnim& a) {
    a.bg1 = b1;
    a.bg2 = b2;
    a.bg3 = b3;
    a.timeStep = 2;
  });
  h.advance(1);  // halfway, linear
  EXPECT_NEAR(b1->transform()->localScale().x, 2.5f, 0.05f);
  EXPECT_NEAR(b1->transform()->position().y, -10, 0.2f);
  EXPECT_NEAR(b2->transform()->localScale().x, -1, 0.05f);
  EXPECT_NEAR(b2->transform()->localEulerAngles().x, 30, 0.5f);
  h.advance(1.5);
  const struct {
    GameObject* g;
    Vector3 scale;
    float y;
  } ends[] = {{b1, {4, 5, 1}, -25}, {b2, {-3, 3, 1}, -8.7f}, {b3, {3.3f, 3.3f, 1}, 2}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.g->name);
    EXPECT_NEAR(e.g->transform()->localScale().x, e.scale.x, 1e-3f);
    EXPECT_NEAR(e.g->transform()->localScale().y, e.scale.y, 1e-3f);
    EXPECT_NEAR(e.g->transform()->localScale().z, 1, 1e-3f);
    EXPECT_NEAR(e.g->transform()->position().y, e.y, 1e-3f);
  }
  EXPECT_NEAR(signedAngle(b2->transform()->localEulerAngles().x), 0, 0.01f);
  h.advance(3);  // once: nothing moves on
  EXPECT_NEAR(b1->transform()->localScale().x, 4, 1e-3f);
}

// A light's alpha.
float alphaOf(engine::Component* c) { return c->gameObject()->getComponent<engine::SpriteRenderer>()->color.a; }

template <class T>
T* light() {
  GameObject* g = GameObject::create("light");
  g->setActive(false);
  g->addComponent<engine::SpriteRenderer>()->sprite = "circle";
  T* l = g->addComponent<T>();
  g->setActive(true);
  return l;
}

TEST(SelfRunning, SlowLightRestsHalfASecondBeforeEachFadeOverAThreeSecondCycle) {
  harness::Harness h(1, 0.01f);
  auto* l = light<LightEffect>();
  // Off: held 0.5 s, faded out by 1.5 s; on: held to 2 s, back by 3 s; and again.
  expectTimeline(h, {{0.45, 1}, {1.55, 0}, {1.95, 0}, {3.05, 1}, {3.45, 1}, {4.55, 0}}, [&] { return alphaOf(l); },
                 0.02f, "alpha");
}

TEST(SelfRunning, FlickerBlinksQuicklyUntilStoppedThenHides) {
  harness::Harness h(1, 0.01f);
  auto* l = light<LightsEffect>();
  // Within each 0.16 s step the alpha reaches 0 or 1; over a second both show up.
  bool sawOn = false, sawOff = false;
  for (int i = 0; i < 100; ++i) {
    h.frames(1);
    sawOn = sawOn || alphaOf(l) > 0.95f;
    sawOff = sawOff || alphaOf(l) < 0.05f;
  }
  EXPECT_TRUE(sawOn);
  EXPECT_TRUE(sawOff);
  l->stopeffect();
  h.frames(2);
  EXPECT_FALSE(l->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(alphaOf(l), 0);
  EXPECT_FALSE(engine::TweenEngine::isTweening(l->gameObject()));
}

TEST(SelfRunning, FlyToPlayerArrivesInHalfASecondAndGoesAtTwo) {
  harness::Harness h(1, 0.01f);
  GameObject* player = GameObject::create("avatar");
  player->tag = "Player";
  player->transform()->setPosition({10, -4, 0});
  auto* m = make<MOveObj>("coinFly", {}, {0, 0, 0});
  const engine::Ref<GameObject> obj(m->gameObject());
  // The target is where the player stood at creation.
  player->transform()->setPosition({50, 50, 0});
  h.advance(0.25);
  EXPECT_NEAR(obj->transform()->position().x, 5, 0.3f);
  EXPECT_NEAR(obj->transform()->position().y, -2, 0.15f);
  h.advance(0.3);
  EXPECT_NEAR(obj->transform()->position().x, 10, 1e-4f);
  EXPECT_NEAR(obj->transform()->position().y, -4, 1e-4f);
  h.advance(1.4);
  ASSERT_TRUE(obj);
  h.advance(0.1);
  EXPECT_FALSE(obj);
}

TEST(SelfRunning, FlyToPlayerWithoutAPlayerStaysPut) {
  harness::Harness h(1, 0.01f);
  auto* m = make<MOveObj>("coinFly", {}, {1, 2, 0});
  const engine::Ref<GameObject> obj(m->gameObject());
  h.advance(3);
  ASSERT_TRUE(obj);
  EXPECT_NEAR(obj->transform()->position().x, 1, 1e-5f);
}

TEST(SelfRunning, LollipopLastFrameShakesResetsAndHidesItsParent) {
  harness::Harness h(1, 0.01f);
  GameObject* stripObj = GameObject::create("AllBoosters");
  stripObj->setActive(false);
  auto* strip = stripObj->addComponent<BoosterStrip>();
  GameObject* lollipop = GameObject::create("lollipop");
  lollipop->transform()->setPosition({3, 4, 0});
  lollipop->transform()->setLocalScale({0.2f, 0.3f, 1});
  GameObject* effect = GameObject::create("lollipopEffect");
  effect->setActive(false);
  strip->lolipopanim = lollipop;
  strip->lolipopanimeffect = effect;
  stripObj->setActive(true);
  BoosterStrip::obj = strip;
  GameObject* cam = GameObject::create("cam");
  cam->transform()->setPosition({0, 0, -10});
  GameObject* holder = GameObject::create("hammerHolder");
  GameObject* anim = GameObject::create("hammerAnim");
  anim->transform()->setParent(holder->transform(), false);
  auto* last = anim->addComponent<AnimFalse>();
  last->GamePlayCam = cam;
  h.frames(1);

  last->CheckLastFrame();
  GameObject* copy = nullptr;
  for (GameObject* g : GameObject::allObjects())
    if (g != effect && g->name.find("lollipopEffect") != std::string::npos) copy = g;
  ASSERT_NE(copy, nullptr);
  const engine::Ref<GameObject> copyRef(copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FLOAT_EQ(copy->transform()->position().z, -15);
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 3);
  // The camera shakes for half a second and comes back.
  bool moved = false;
  for (int i = 0; i < 15; ++i) {
    h.frames(1);
    moved = moved || cam->transform()->position().x != 0;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(holder->activeSelf());
  h.advance(0.07);  // 0.22 s: the parent has been hidden
  EXPECT_FALSE(holder->activeSelf());
  h.advance(0.4);
  EXPECT_EQ(cam->transform()->position(), (Vector3{0, 0, -10}));
  // The lollipop waits a second, then grows back to 1 x 1 over 2.2 s; z kept.
  EXPECT_NEAR(lollipop->transform()->localScale().x, 0.2f, 1e-4f);
  h.advance(2.6);  // 3.3 s
  EXPECT_NEAR(lollipop->transform()->localScale().x, 1, 1e-3f);
  EXPECT_NEAR(lollipop->transform()->localScale().y, 1, 1e-3f);
  ASSERT_TRUE(copyRef);
  h.advance(0.8);  // 4.1 s: the copy is gone
  EXPECT_FALSE(copyRef);
  BoosterStrip::obj = nullptr;
}

TEST(SelfRunning, PunchComesEveryThreeDelaysAndSettlesBack) {
  harness::Harness h(1, 0.01f);
  auto* p = make<punchScale>("icon", [](punchScale& s) {
    s.timeValue = 0.5f;
    s.delayTime = 1;
  });
  GameObject* g = p->gameObject();
  const auto punching = [&] { return std::fabs(g->transform()->localScale().y - 1) > 1e-3f; };
  // Quiet until 3 s, punching (y only) for half a second, quiet again until 6 s.
  const struct {
    double at;
    bool moving;
  } rows[] = {{2.9, false}, {3.1, true}, {3.6, false}, {5.9, false}, {6.1, true}, {6.6, false}};
  double now = 0;
  for (const auto& r : rows) {
    h.advance(r.at - now);
    now = r.at;
    EXPECT_EQ(punching(), r.moving) << r.at;
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1) << r.at;
  }
}

TEST(SelfRunning, ClickSquashRestartsFromOneAndEndsThere) {
  harness::Harness h(1, 0.01f);
  GameObject* btn = GameObject::create("button");
  btn->transform()->setLocalScale({2, 2, 2});
  engine::TweenEngine::scale(btn, {5, 5, 5}, 3);
  h.advance(0.5);
  buttonclickAnim::btnClickAnimation(btn);
  EXPECT_EQ(btn->transform()->localScale(), (Vector3{1, 1, 1}));
  h.advance(0.1);
  const Vector3 mid = btn->transform()->localScale();
  // Squashed one way: x and y move in opposite directions.
  EXPECT_LT((mid.x - 1) * (mid.y - 1), 0);
  h.advance(1.2);
  // The earlier grow was stopped: the button rests at 1.
  EXPECT_NEAR(btn->transform()->localScale().x, 1, 1e-3f);
  EXPECT_NEAR(btn->transform()->localScale().y, 1, 1e-3f);
  EXPECT_NO_FATAL_FAILURE(buttonclickAnim::btnClickAnimation(nullptr));
}

TEST(SelfRunning, BalloonSwaysEachWayForTheWholeNumberRatio) {
  // (timeValue, rotateTimeRation, seconds a step): 30 / 20 = 1 s; 50 / 20 = 2 s.
  const struct {
    int time, ratio;
    double step;
  } cases[] = {{30, 20, 1}, {50, 20, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.time);
    harness::Harness h(1, 0.01f);
    auto* b = make<lvlCompleteBalloonAnim>("teddy", [&](lvlCompleteBalloonAnim& a) {
      a.timeValue = k.time;
      a.rotateTimeRation = k.ratio;
    });
    const float x = b->transform()->localPosition().x;
    EXPECT_EQ(x, std::round(x));
    EXPECT_GE(x, -2);
    EXPECT_LE(x, 2);
    const auto z = [&] { return signedAngle(b->transform()->localEulerAngles().z); };
    expectTimeline(h, {{k.step, 10}, {2 * k.step, -10}, {3 * k.step, 10}}, z, 0.5f, "sway");
  }
}

TEST(SelfRunning, BalloonWithARatioAboveItsTimeSnapsBetweenAnglesAtOnce) {
  harness::Harness h(1, 0.01f);
  auto* b = make<lvlCompleteBalloonAnim>("teddy", [](lvlCompleteBalloonAnim& a) {
    a.timeValue = 10;
    a.rotateTimeRation = 20;
  });
  h.frames(3);
  // A sway time of 0: every frame it stands at one end or the other.
  const float z = std::fabs(signedAngle(b->transform()->localEulerAngles().z));
  EXPECT_NEAR(z, 10, 0.01f);
}

TEST(SelfRunning, BalloonXIsEveryWholeNumberFromMinusTwoToTwo) {
  harness::Harness h(7, 0.01f);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 200; ++i) {
    auto* b = make<lvlCompleteBalloonAnim>("teddy");
    seen[static_cast<size_t>(static_cast<int>(b->transform()->localPosition().x) + 2)]++;
    engine::destroy(b->gameObject());
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST(SelfRunning, DogPlaysTheAskedStateAndFinishedPicksAnIdle) {
  harness::Harness h;
  auto c = std::make_shared<engine::AnimatorController>();
  c->addInt("AnimCount");
  c->addState({.name = "Idle", .duration = 1, .loop = true});
  GameObject* g = GameObject::create("dog");
  g->addComponent<engine::Animator>(c);
  auto* dog = g->addComponent<DogAnimController>();
  h.frames(1);
  dog->PlayAnim(DogStates::Jump);
  EXPECT_EQ(g->getComponent<engine::Animator>()->getInteger("AnimCount"), 3);
  // The jump is asked for, not an idle variant: the last idle stays recorded.
  EXPECT_EQ(dog->currentState, DogStates::Idle01);
  dog->Finished();
  EXPECT_EQ(g->getComponent<engine::Animator>()->getInteger("AnimCount"), static_cast<int>(dog->currentState));
  EXPECT_LT(static_cast<int>(dog->currentState), 3);
}

}  // namespace
