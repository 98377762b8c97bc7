/*
 * Runs emitters inside a harness and checks the particles' life, how they appear in the draw list,
 * and that they leave the game's random sequence alone. An emitter is configured right after it is
 * created, and its burst appears once frames run.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "support/Harness.h"

using namespace engine;

namespace {

ParticleSystem* emitter(Vector3 at) {
  GameObject* g = GameObject::create("sparks");
  g->transform()->setPosition(at);
  auto* ps = g->addComponent<ParticleSystem>();
  ps->sprite = "white";
  ps->burst = 8;
  ps->startLifetime = 0.5f;
  ps->duration = 1;
  ps->startSpeed = 2;
  ps->startSize = 1;
  ps->endSize = 0.2f;
  return ps;
}

TEST(ParticleSystem, ABurstLeavesFromWhereItsObjectStandsAndDiesAfterItsLifetime) {
  harness::Harness h(1, 0.01f);
  ParticleSystem* ps = emitter({0, 0, 0});
  // The burst must use the position at the time it is emitted, so the distances below are measured
  // from (5, 5).
  ps->transform()->setPosition({5, 5, 0});  // placed after it was enabled
  h.frames(1);
  ASSERT_EQ(ps->particles().size(), 8u);
  // At speed 2 a particle covers about 0.5 in this time, which the bounds of 0.2 and 0.8 enclose.
  h.advance(0.25);
  for (const auto& p : ps->particles()) {
    const float d = std::hypot(p.position.x - 5, p.position.y - 5);
    EXPECT_GT(d, 0.2f);
    EXPECT_LT(d, 0.8f);
    EXPECT_LT(ps->sizeOf(p), 1);
    EXPECT_LT(ps->colorOf(p).a, 1);
  }
  // About 0.55 seconds have passed, more than the lifetime of 0.5 but less than the duration of 1.
  h.advance(0.3);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_TRUE(ps->isPlaying()) << "the system runs its duration";
  h.advance(0.5);
  EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystem, TheDrawListShowsEachParticleAsASpriteAndNoneWhenEmissionIsOff) {
  harness::Harness h(1, 0.01f);
  ParticleSystem* ps = emitter({1, 2, 0});
  ps->sortingOrder = 7;
  h.frames(2);
  int drawn = 0;
  for (const DrawItem& d : DrawList::build())
    if (d.sprite == "white") {
      ++drawn;
      EXPECT_EQ(d.sortingOrder, 7);
      EXPECT_GT(d.rectMax.x, d.rectMin.x);
    }
  EXPECT_EQ(drawn, 8);
  ParticleSystem* quiet = emitter({0, 0, 0});
  // Holds back the burst as well as the rate.
  quiet->emissionEnabled = false;
  quiet->rateOverTime = 50;
  h.advance(0.2);
  EXPECT_TRUE(quiet->particles().empty());
  quiet->emissionEnabled = true;
  // A rate of 50 over 0.2 seconds gives about ten particles, so eight leaves a margin.
  h.advance(0.2);
  EXPECT_GE(quiet->particles().size(), 8u) << "the rate emits while emission is on";
}

TEST(ParticleSystem, ParticlesNeverDrawOnTheGamesRandomSequence) {
  harness::Harness h(1, 0.01f);
  Random::setSeed(42);
  const uint64_t expected = [] {
    Random::setSeed(42);
    return Random::next();
  }();
  // Restarts the sequence, so a single number drawn by the emitter would shift the next one away
  // from the expected value.
  Random::setSeed(42);
  emitter({0, 0, 0});
  h.frames(3);
  EXPECT_EQ(Random::next(), expected);
}

}  // namespace
