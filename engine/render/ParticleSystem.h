#pragma once
// A small particle emitter drawn through the sprite table: each particle is one sprite of `sprite`, flying
// out from where it was emitted, growing from startSize to endSize and fading to endAlpha over its life.
// Playing starts with `burst` particles (on the first update), then `rateOverTime` a second while emitting (for `duration`
// seconds, or for ever when `loop`). Particles are drawn, not objects: the draw list reads them.
// Its own seeded sequence places the particles, so effects never change the game's random draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/OwnRandom.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position;  // world
    Vector3 velocity;  // world units a second
    float age = 0;
    float rotation = 0;  // degrees
  };

  std::string sprite;  // empty: nothing drawn
  Color color = Color::white();
  float endAlpha = 0;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

  float startLifetime = 1;  // seconds each particle lives
  float duration = 1;       // seconds the system emits
  bool loop = false;
  bool playOnEnable = true;
  bool emissionEnabled = true;
  int burst = 12;            // particles at the start of a play
  float rateOverTime = 0;    // particles a second while emitting
  float startSpeed = 3;      // world units a second, in a random direction on the xy plane
  float speedJitter = 0.5f;  // fraction of startSpeed a particle's own speed may differ by
  float startSize = 0.3f;    // world units
  float endSize = 0.1f;
  float gravity = 0;         // world units a second squared, downwards
  int maxParticles = 64;

  // Restarts: clears the particles; the burst leaves on the next update.
  void play();
  // Stops emitting; particles in flight live on.
  void stop();
  void clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Seconds of the current play.
  float elapsed() const { return elapsed_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // How far into its life a particle is (0..1).
  float lifeFraction(const Particle& p) const;
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  void onEnable() override;
  void update() override;

 private:
  void emit(int count);
  float random01();

  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float pending_ = 0;  // fraction of a particle owed by the rate
  bool playing_ = false;
  bool burstDue_ = false;
  OwnRandom random_;
};

}  // namespace engine
