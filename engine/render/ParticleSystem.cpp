/*
 * Moves and ages one emitter's particles, and works out their size and colour from age on request.
 * play() only arms the burst; update() releases it, then moves, ages and removes particles, and
 * last adds those owed by the rate. Particles in flight keep moving after emission ends, since the
 * playing check comes after the move.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

float ParticleSystem::random01() {
  // Seeded from the instance id at the first draw.
  if (!random_.seeded()) random_.seedFrom(static_cast<uint64_t>(instanceId()));
  return random_.value01();
}

void ParticleSystem::play() {
  particles_.clear();
  elapsed_ = 0;
  pending_ = 0;
  playing_ = true;
  // The burst leaves on the next update, from where the object stands by then (it may be placed after
  // it was enabled).
  burstDue_ = true;
}

void ParticleSystem::stop() {
  playing_ = false;
  burstDue_ = false;
}

void ParticleSystem::onEnable() {
  if (playOnEnable) play();
}

void ParticleSystem::emit(int count) {
  const Vector3 at = transform()->position();
  // At maxParticles the rest of the count is dropped, not owed later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float angle = random01() * 6.2831853f;
    // With startSpeed 3 and speedJitter 0.5 the speed falls between 1.5 and 4.5.
    const float speed = startSpeed * (1 + speedJitter * (2 * random01() - 1));
    Particle p;
    p.position = at;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.rotation = random01() * 360;
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  if (burstDue_ && playing_) {
    burstDue_ = false;
    if (emissionEnabled) emit(burst);
  }
  const float dt = Time::deltaTime;
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  // A negative lifetime counts as zero, which removes every particle here.
  const float life = std::max(startLifetime, 0.0f);
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [&](const Particle& p) { return p.age >= life; }),
                   particles_.end());
  if (!playing_) return;
  elapsed_ += dt;
  if (!loop && elapsed_ >= duration) {
    playing_ = false;
    return;
  }
  if (emissionEnabled && rateOverTime > 0) {
    // A rate of 10 over 0.25 s owes 2.5: two leave now and 0.5 waits.
    pending_ += rateOverTime * dt;
    const int whole = static_cast<int>(pending_);
    pending_ -= static_cast<float>(whole);
    emit(whole);
  }
}

float ParticleSystem::lifeFraction(const Particle& p) const {
  // Without a positive lifetime a particle counts as finished, which also avoids dividing by zero.
  return startLifetime > 0 ? mathf::clamp01(p.age / startLifetime) : 1.0f;
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return startSize + (endSize - startSize) * lifeFraction(p);
}

Color ParticleSystem::colorOf(const Particle& p) const {
  Color c = color;
  c.a = color.a + (endAlpha - color.a) * lifeFraction(p);
  return c;
}

}  // namespace engine
