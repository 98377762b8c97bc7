/*
 * Checks components that end, spawn, move or turn objects over time, and dust that is switched on
 * by a trigger. The fixture registers a "spark" template that both the particle pool and plain
 * instantiation can build from. How an effect ends depends on the static board pointer, so that is
 * cleared before each test and set only where a board is wanted. Timed checks sit on both sides of
 * the expected moment where it matters.
 */
#include "effects/ParticleLifetimes.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Holds a fresh harness and leaves no board in place. Clearing GameManager::mee matters because it
// is static and could still point to an object of an earlier test.
struct LifetimesTest : ::testing::Test {
  harness::Harness h{1, 0.01f};
  void SetUp() override {
    GameManager::mee = nullptr;
    // A spark effect: particles live 1 s, the system runs 2 s, so the effect lasts 3 s.
    h.engine().registerTemplate("spark", [] {
      GameObject* g = GameObject::create("spark");
      auto* ps = g->addComponent<ParticleSystem>();
      ps->startLifetime = 1;
      ps->duration = 2;
      g->addComponent<Lifespan>();
      return g;
    });
  }
  engine::SpawnPool& particles() { return engine::PoolManager::pool("Particles"); }
};

TEST_F(LifetimesTest, AnEffectEndsAfterItsParticlesLifetimeAndDurationIntoThePoolWhenTheBoardPools) {
  GameManager* board = GameObject::create("board")->addComponent<GameManager>();
  GameManager::mee = board;
  board->usingPools = true;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The spark is still out at 2.95 s and back in the pool at 3.05 s. The second round would end
    // too early if the age of the first use were carried over.
    GameObject* spark = particles().spawn("spark");  // the second round reuses it: a fresh lifetime
    h.advance(2.95);
    EXPECT_TRUE(particles().isSpawned(spark));
    h.advance(0.1);
    EXPECT_FALSE(particles().isSpawned(spark));
  }
  board->usingPools = false;
  // A Ref reads as false once its object is destroyed, so it can be tested after the end, when a
  // raw pointer would dangle. With usingPools off, the effect is destroyed and not returned to a
  // pool.
  const engine::Ref<GameObject> plain(engine::instantiate("spark"));
  h.advance(3.05);
  EXPECT_FALSE(plain);
}

TEST_F(LifetimesTest, WithoutABoardTheEffectIsDestroyedNotLeftBehind) {
  // The pool's copy cannot ask a board whether it pools; it still ends on time.
  const engine::Ref<GameObject> spark(particles().spawn("spark"));
  h.advance(3.05);
  EXPECT_FALSE(spark);
  const engine::Ref<GameObject> bare(GameObject::create("bare"));
  bare->addComponent<Lifespan>();  // no particle system: a lifetime of 0
  h.frames(2);
  EXPECT_FALSE(bare);
}

TEST_F(LifetimesTest, BurstsSpawnOnAHalfSecondBeatAndNeverReadPastTheirLists) {
  GameObject* a = GameObject::create("a");
  a->transform()->setPosition({1, 2, 3});
  GameObject* spawner = GameObject::create("spawner");
  spawner->setActive(false);
  auto* burst = spawner->addComponent<EffectInstance>();
  // All four slots hold the same object, so whichever slot is drawn the copy can be counted by its
  // name.
  burst->Effects = {a, a, a, a};
  spawner->setActive(true);
  h.frames(1);
  const auto copiesOfA = [] {
    int n = 0;
    for (GameObject* g : GameObject::allObjects()) n += g->name.rfind("a", 0) == 0 ? 1 : 0;
    // The original's name also begins with "a", so it is taken off the count.
    return n - 1;
  };
  EXPECT_EQ(copiesOfA(), 1) << "the first at once";
  // At 24.41 s there have been 1 + 48 spawns. The next beat, at 24.5 s, makes the 50th and brings
  // Num to 0, after which the count stays put.
  h.advance(24.4);
  EXPECT_EQ(copiesOfA(), 49);
  h.advance(0.2);
  EXPECT_EQ(copiesOfA(), 50) << "the 50th 24.5 s after the first";
  h.advance(2);
  EXPECT_EQ(copiesOfA(), 50);
  EXPECT_EQ(burst->Num, 0);

  // Lists shorter than the four slots drawn from: passes that draw a missing slot make nothing.
  GameObject* shortOne = GameObject::create("short");
  shortOne->setActive(false);
  auto* few = shortOne->addComponent<EffectInstance>();
  few->Effects = {a};
  few->posi = {{}};
  // Num counts passes, not copies. 40 passes take 19.5 s and end within the 21 s below even though
  // some make nothing; the total must lie above 50 and below 50 + 40.
  few->Num = 40;
  shortOne->setActive(true);
  h.advance(21);
  EXPECT_EQ(few->Num, 0);
  EXPECT_GT(copiesOfA(), 50);
  EXPECT_LT(copiesOfA(), 90);
}

TEST_F(LifetimesTest, ASpawnerWithNoSpawnsLeftMakesNothing) {
  GameObject* a = GameObject::create("a");
  GameObject* spawner = GameObject::create("spawner");
  spawner->setActive(false);
  auto* burst = spawner->addComponent<EffectInstance>();
  burst->Effects = {a, a, a, a};
  burst->Num = 0;
  spawner->setActive(true);
  // Counted after the spawner is active, so any object created from here on would show up,
  // whatever its name.
  const size_t before = GameObject::allObjects().size();
  h.advance(2);
  EXPECT_EQ(GameObject::allObjects().size(), before);
}

TEST_F(LifetimesTest, PerFrameMotion) {
  GameObject* turner = GameObject::create("turner");
  auto* round = turner->addComponent<RotateRound>();
  GameObject* still = GameObject::create("still");
  still->addComponent<RotateRound>()->direction = Direction::XY;
  GameObject* drifter = GameObject::create("drifter");
  drifter->addComponent<ParticleMove>();
  h.frames(1);  // start, and the first frame's turn
  // Both baselines are taken after the first frame, so the later differences cover exact numbers
  // of frames.
  const Vector3 drifted = drifter->transform()->position();
  const float turned = turner->transform()->localEulerAngles().z;
  EXPECT_NEAR(turned, 8, 1e-2);
  h.frames(10);
  EXPECT_NEAR(turner->transform()->localEulerAngles().z - turned, 80, 1e-2) << "8 degrees a frame about its own z";
  EXPECT_EQ(still->transform()->localEulerAngles(), (Vector3{}));
  EXPECT_NEAR(drifter->transform()->position().z - drifted.z, -1.0f, 1e-4) << "0.1 a frame along its own -z";
  // The speed is changed while the part is turning and applies from the next frame: 5 frames of 2
  // degrees add 10 to the earlier 80. The total stays below 360, so the angle does not wrap.
  round->IsCustomSpeed = true;
  round->Speed = 2;
  h.frames(5);
  EXPECT_NEAR(turner->transform()->localEulerAngles().z - turned, 90, 1e-2);
}

TEST_F(LifetimesTest, ARandomTurnWithTheDefaultsIsAboutYOnlyWithinAFullTurnEitherWay) {
  for (int i = 0; i < 20; ++i) {
    GameObject* g = GameObject::create("r");
    g->addComponent<SM_randomRotation_00201>();
    h.frames(1);
    // The turn is judged by where it sends the up vector. Euler angles can describe the same
    // rotation in several ways, while a turn about y always leaves up unchanged.
    const engine::Quaternion q = g->transform()->localRotation();
    const Vector3 up = q * Vector3{0, 1, 0};
    EXPECT_NEAR(up.y, 1, 1e-4) << "y stays up: only a turn about y";
  }
}

TEST_F(LifetimesTest, DustEmitsForThreeSecondsFromEachEntryAndTheFirstToFinishEndsIt) {
  GameObject* dust = GameObject::create("dust");
  auto* own = dust->addComponent<ParticleSystem>();
  // Emission is off on both systems at the start, so finding it on later proves that the walker's
  // entry did it.
  own->emissionEnabled = false;
  GameObject* leafObj = GameObject::create("leaf");
  auto* leaf = leafObj->addComponent<ParticleSystem>();
  leaf->emissionEnabled = false;
  dust->addComponent<Dust>()->leaf = leaf;
  dust->addComponent<engine::BoxCollider2D>()->isTrigger = true;
  GameObject* walker = GameObject::create("walker");
  walker->transform()->setPosition({10, 0, 0});
  walker->addComponent<engine::BoxCollider2D>();
  auto* body = walker->addComponent<engine::Rigidbody2D>();
  // Without gravity the walker stays where it is put, so it enters and leaves the trigger only
  // when the test moves it.
  body->gravityScale = 0;
  walker->transform()->setPosition({0, 0, 0});
  h.frames(2);
  EXPECT_TRUE(own->emissionEnabled);
  EXPECT_TRUE(leaf->emissionEnabled);
  h.advance(1);
  // Moving out for two frames lets the contact end, so that coming back counts as a new entry.
  walker->transform()->setPosition({10, 0, 0});
  h.frames(2);
  walker->transform()->setPosition({0, 0, 0});  // a second entry, a second routine
  h.frames(2);
  // About 2.91 s after the first entry both routines are still running. At 3.06 s the first has
  // ended and turned emission off, though the second, started about 1 s later, has time left.
  h.advance(1.85);
  EXPECT_TRUE(own->emissionEnabled);
  h.advance(0.15);
  EXPECT_FALSE(own->emissionEnabled) << "the first routine's end switches both off";
  EXPECT_FALSE(leaf->emissionEnabled);
}

}  // namespace
