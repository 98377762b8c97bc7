/*
 * Exercises pools that hand out objects by template name or by original, take them back and hand
 * them out again. A probe component on each templated object counts its hooks and notes its state
 * inside the pool's messages, which shows the order of the steps. Despawning parks an object,
 * switched off, under the pool's holder, and the next spawn of the same kind takes it from there.
 * Delays run in game time, so the tests step frames of a known length.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Counts its hooks and pool messages; checks the object is active and placed when onSpawned arrives.
struct Probe : Component {
  int awakes = 0, enables = 0, spawns = 0, despawns = 0;
  bool activeAtSpawn = false, activeAtDespawn = false;
  Vector3 positionAtSpawn;
  Probe() {
    // The pool's messages are found by name, so each method has to be exposed under the name that
    // is sent.
    expose("onSpawned", &Probe::onSpawned);
    expose("onDespawned", &Probe::onDespawned);
  }
  void awake() override { ++awakes; }
  void onEnable() override { ++enables; }
  void onSpawned() {
    ++spawns;
    // Noted inside the message, because a check after spawn() returns could not tell whether
    // activation came before or after it.
    activeAtSpawn = gameObject()->activeInHierarchy();
    positionAtSpawn = transform()->position();
  }
  void onDespawned() {
    ++despawns;
    activeAtDespawn = gameObject()->activeInHierarchy();
  }
};

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  for (auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

struct PoolTest : ::testing::Test {
  // Each frame lasts 0.125 s, which a float holds exactly, so the sums of frames in the delay
  // tests have no rounding error.
  harness::Harness h{1, 0.125f};
  SpawnPool* pool = nullptr;
  void SetUp() override {
    for (const char* name : {"Piece", "Panel"})
      h.engine().registerTemplate(name, [name] {
        // Runs when the pool needs a new object, after the loop has moved on, so the name is
        // captured by value.
        auto* g = GameObject::create(name);
        g->addComponent<Probe>();
        return g;
      });
    pool = &PoolManager::pool("Pieces");
  }
};

}  // namespace

TEST_F(PoolTest, DespawnedInstanceIsReusedActivatedAndPlacedAgain) {
  // The board stands at x = 100 to tell world from local positions: a piece spawned at 5 under it
  // must report 5, not 105.
  GameObject* board = GameObject::create("board");
  board->transform()->setPosition({100, 0, 0});
  GameObject* g = pool->spawn("Piece", {1, 2, 0}, {0, 0, 90});
  ASSERT_NE(g, nullptr);
  auto* p = g->getComponent<Probe>();
  EXPECT_EQ(p->spawns, 1);
  EXPECT_TRUE(p->activeAtSpawn);
  EXPECT_TRUE(pool->isSpawned(g));

  pool->despawn(g);
  EXPECT_EQ(p->despawns, 1);
  EXPECT_TRUE(p->activeAtDespawn) << "told before it is switched off";
  EXPECT_FALSE(g->activeSelf());
  EXPECT_FALSE(pool->isSpawned(g));
  ASSERT_NE(pool->holder(), nullptr);
  EXPECT_EQ(g->transform()->parent(), pool->holder()->transform());
  EXPECT_EQ(pool->despawnedCount("Piece"), 1u);

  GameObject* again = pool->spawn("Piece", {5, 6, 0}, {0, 0, 45}, board->transform());
  EXPECT_EQ(again, g) << "the despawned instance is taken again";
  EXPECT_TRUE(g->activeInHierarchy());
  EXPECT_EQ(g->transform()->parent(), board->transform());
  EXPECT_FLOAT_EQ(g->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(p->positionAtSpawn.x, 5) << "placed before onSpawned";
  EXPECT_FLOAT_EQ(g->transform()->eulerAngles().z, 45);
  // One awake with two enables shows that the object was switched off and on again, not built
  // anew.
  EXPECT_EQ(p->awakes, 1);
  EXPECT_EQ(p->enables, 2);
  EXPECT_EQ(p->spawns, 2);
  EXPECT_EQ(pool->spawnedCount("Piece"), 1u);
  EXPECT_EQ(pool->despawnedCount("Piece"), 0u);
  EXPECT_EQ(Engine::current().objectCount(), 3u) << "board, holder, one piece";
}

TEST_F(PoolTest, InstancesAreKeptPerPrefabIncludingCopiedOriginals) {
  GameObject* original = GameObject::create("Spark");
  // An original can be a switched-off object that is only a model. Spawning copies it, and the
  // original itself joins no pool.
  original->setActive(false);
  GameObject* piece = pool->spawn("Piece");
  pool->despawn(piece);
  GameObject* panel = pool->spawn("Panel");
  EXPECT_NE(panel, piece) << "another prefab does not take a Piece";
  EXPECT_EQ(panel->name, "Panel");
  GameObject* spark = pool->spawn(original, {3, 0, 0});
  EXPECT_EQ(spark->name, "Spark(Clone)");
  pool->despawn(spark);
  // Copies are filed under the original they came from, so asking with the same original gives the
  // parked copy back.
  EXPECT_EQ(pool->spawn(original), spark);
  EXPECT_EQ(pool->spawn("Piece"), piece);
  EXPECT_EQ(pool->spawnedCount(), 3u);
  EXPECT_EQ(pool->spawnedCount(original), 1u);
  EXPECT_EQ(pool->spawnedCount("Panel"), 1u);
  EXPECT_EQ(PoolManager::poolOf(panel), pool);
  EXPECT_EQ(PoolManager::poolOf(original), nullptr);
  EXPECT_NE(&PoolManager::pool("Particles"), pool);
  EXPECT_FALSE(PoolManager::pool("Particles").isSpawned(panel)) << "pools are separate";
}

TEST_F(PoolTest, DelayedDespawnUsesGameTimeAndTheLatestRequestWins) {
  GameObject* g = pool->spawn("Piece");
  // At half speed a frame adds 0.0625 s: three make 0.1875, short of 0.25, and the fourth reaches
  // it.
  Time::timeScale = 0.5f;
  pool->despawn(g, 0.25f);
  h.frames(3);  // 0.1875 s of game time
  EXPECT_TRUE(pool->isSpawned(g));
  h.frames(1);
  EXPECT_FALSE(pool->isSpawned(g)) << "after 0.25 s of game time";
  EXPECT_FALSE(g->activeSelf());

  Time::timeScale = 1;
  GameObject* again = pool->spawn("Piece");
  ASSERT_EQ(again, g);
  pool->despawn(g, 0.25f);
  pool->despawn(g, 1.0f);
  // Four frames are 0.5 s, past the first request at 0.25 and before the second at 1.0.
  h.frames(4);
  EXPECT_TRUE(pool->isSpawned(g)) << "the second request replaced the first";
  pool->despawn(g);
  pool->spawn("Piece");
  // Eight more frames bring the total to 1.5 s, past the old 1.0 s request. The direct despawn
  // must have cancelled it, or the piece would be taken back from its new use.
  h.frames(8);
  EXPECT_TRUE(pool->isSpawned(g)) << "an earlier request does not take back the next spawn";
  EXPECT_EQ(pool->pendingCount(), 0u);
}

TEST_F(PoolTest, ForeignOrRepeatedDespawnWarnsAndLeavesTheObjectAlone) {
  GameObject* loose = GameObject::create("loose");
  GameObject* g = pool->spawn("Piece");
  pool->despawn(g);
  // Capture starts after the one valid despawn, so the four lines belong to the four calls below.
  log::startCapture();
  pool->despawn(loose);
  pool->despawn(loose, 1.0f);
  pool->despawn(g);
  // The inner spawn takes g out of the Pieces pool again, and the Panels pool is then asked to
  // take it. That is why g is still spawned and its count still 1.
  PoolManager::pool("Panels").despawn(pool->spawn("Piece"));
  auto lines = log::stopCapture();
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_TRUE(anyLineHas(lines, "despawn of loose"));
  EXPECT_TRUE(loose->activeSelf());
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  EXPECT_EQ(g->getComponent<Probe>()->despawns, 1);
  EXPECT_TRUE(pool->isSpawned(g)) << "the Panels pool must not take the Pieces pool's object";
}

TEST_F(PoolTest, DestroyedObjectsLeaveNoEntries) {
  GameObject* parked = pool->spawn("Piece");
  GameObject* live = pool->spawn("Piece");
  GameObject* timed = pool->spawn("Piece");
  // One object is parked, one is live and one waits for a delayed despawn, so each of the pool's
  // lists loses an entry when they are destroyed.
  pool->despawn(parked);
  pool->despawn(timed, 0.5f);
  destroy(parked);
  destroy(live);
  destroy(timed);
  GameObject* instead = pool->spawn("Piece");
  EXPECT_NE(instead, parked) << "an instance on its way out is not handed out";
  // After a frame the three destroyed objects are off the books, and just the one spawned since is
  // counted.
  h.frames(1);
  EXPECT_EQ(pool->spawnedCount(), 1u);
  EXPECT_EQ(pool->despawnedCount(), 0u);
  EXPECT_EQ(pool->pendingCount(), 0u);
  pool->despawn(instead);
  GameObject* fresh = pool->spawn("Piece");
  ASSERT_EQ(fresh, instead);
  EXPECT_EQ(fresh->getComponent<Probe>()->awakes, 1);
  // Eight frames are 1 s, past the 0.5 s request of the destroyed object, which must not fall on
  // another piece.
  h.frames(8);
  EXPECT_TRUE(pool->isSpawned(fresh));
}

TEST_F(PoolTest, DespawnAllTakesEverythingBack) {
  std::vector<GameObject*> all;
  // Odd numbers give a Piece and even ones a Panel, two of each.
  for (int i = 0; i < 4; ++i) all.push_back(pool->spawn(i % 2 ? "Piece" : "Panel"));
  pool->despawnAll();
  EXPECT_EQ(pool->spawnedCount(), 0u);
  EXPECT_EQ(pool->despawnedCount("Piece"), 2u);
  EXPECT_EQ(pool->despawnedCount("Panel"), 2u);
  for (GameObject* g : all) {
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->getComponent<Probe>()->despawns, 1);
  }
}

TEST_F(PoolTest, SceneLoadTakesThePoolsObjectsWithItAndThePoolStartsAfresh) {
  h.engine().registerScene("A", [] {});
  h.engine().registerScene("B", [] {});
  SceneManager::loadScene("A");
  // The load is carried out in a frame, so the objects below are created only once scene A is
  // active.
  h.frames(1);
  GameObject* parked = pool->spawn("Piece");
  pool->spawn("Piece");
  pool->despawn(parked, 5.0f);
  pool->despawn(parked);
  pool->spawn("Panel");
  SceneManager::loadScene("B");
  h.frames(1);
  EXPECT_EQ(Engine::current().objectCount(), 0u) << "holder, parked and spawned objects died with scene A";
  EXPECT_EQ(pool->spawnedCount(), 0u);
  EXPECT_EQ(pool->despawnedCount(), 0u);
  // The holder died with its scene, so the pool must give null and not a stale pointer. The next
  // despawn makes a new one.
  EXPECT_EQ(pool->holder(), nullptr);
  GameObject* g = pool->spawn("Piece");
  ASSERT_NE(g, nullptr);
  pool->despawn(g);
  ASSERT_NE(pool->holder(), nullptr);
  EXPECT_EQ(pool->holder()->scene(), Engine::current().activeSceneId()) << "a new holder in scene B";
}

TEST_F(PoolTest, UnknownTemplateGivesNullAndCountsNothing) {
  log::startCapture();
  EXPECT_EQ(pool->spawn("Ghost"), nullptr);
  // The cast picks the overload that takes an original, as a bare nullptr does not say which is
  // meant.
  EXPECT_EQ(pool->spawn(static_cast<const GameObject*>(nullptr)), nullptr);
  // Each failed spawn logs one line, so the caller learns of it beyond the null result.
  EXPECT_EQ(log::stopCapture().size(), 2u);
  EXPECT_EQ(pool->spawnedCount(), 0u);
  EXPECT_FALSE(pool->isSpawned(nullptr));
}
