#include "effects/ParticleLifetimes.h"

#include "board/BrixUtils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::Vector3;

namespace {
const char* const kParticlePool = "Particles";

void turnOwnAxes(engine::Transform* t, Vector3 degrees) {
  t->setLocalRotation(t->localRotation() * engine::Quaternion::euler(degrees));
}
}  // namespace

// ---- Lifespan ----

float Lifespan::lifetimeOf(const GameObject* g) {
  const engine::ParticleSystem* ps = g ? g->getComponent<engine::ParticleSystem>() : nullptr;
  return ps ? ps->startLifetime + ps->duration : 0.0f;
}

void Lifespan::onEnable() {
  const float life = lifetimeOf(gameObject());
  endsAt = engine::Time::time + life;
  startRoutine(end(life));
}

engine::Routine Lifespan::end(float life) {
  co_await engine::wait(life);
  // Without a board there is no pool setting to ask (BrixUtils answers "no pool"); a copy the pool did not
  // make is destroyed too, so a pooling board never leaves a plain copy behind. A routine (not a timed
  // despawn at once): while the pool is still handing the object out it does not count it as spawned yet.
  engine::SpawnPool* pool = BrixUtils::isPooling() ? engine::PoolManager::poolOf(gameObject()) : nullptr;
  if (pool && pool->name() == kParticlePool)
    pool->despawn(gameObject());
  else
    engine::destroy(gameObject());
}

// ---- SR_LifeSpan ----

SR_LifeSpan::SR_LifeSpan() { expose("stopAnim", &SR_LifeSpan::stopAnim); }

void SR_LifeSpan::awake() { anim = gameObject()->getComponent<engine::Animator>(); }

void SR_LifeSpan::onEnable() {
  if (engine::Animator* a = anim.get()) a->setBool("StartEffect", true);
}

void SR_LifeSpan::update() {
  engine::Animator* a = anim.get();
  if (a && a->isName("Complete") && !gameObject()->isDestroying()) engine::destroy(gameObject());
}

void SR_LifeSpan::stopAnim() {
  if (engine::Animator* a = anim.get()) a->setBool("StartEffect", false);
  engine::log::info("stop anim");
}

// ---- timed ends ----

void SM_destroyThisTimed_00201::start() { engine::destroy(gameObject(), destroyTime); }

void destroyThisTimed_00201::start() { engine::destroy(gameObject(), destroyTime); }

// ---- bursts ----

void EffectInstance::start() { startRoutine(burst(4)); }

void EffectInstanceSpinwheel::onEnable() {
  engine::log::info("haiiiiiiiiiiiiii");
  Num = 4;
  startRoutine(burst(3));
}

engine::Routine EffectInstance::burst(int slots) {
  for (size_t i = 0; i < Effects.size(); ++i)
    if (GameObject* t = Effects[i].get()) {
      if (i < posi.size()) posi[i] = t->transform()->position();
      if (i < rot.size()) rot[i] = t->transform()->eulerAngles();
    }
  const engine::Ref<EffectInstance> self(this);
  while (self && Num > 0) {
    // The slot is drawn from the fixed range; a slot the lists do not hold, or an empty one, makes
    // nothing this pass (it still counts), so short lists never read past their end.
    const size_t slot = static_cast<size_t>(engine::Random::range(0, slots));
    if (slot < Effects.size() && slot < posi.size())
      if (GameObject* t = Effects[slot].get())
        if (GameObject* copy = engine::instantiate(t, posi[slot])) copy->setActive(true);
    Num -= 1;
    co_await engine::wait(0.5f);
  }
}

// ---- Dust ----

Dust::Dust() { exposeRoutine("DustShow", &Dust::DustShow); }

void Dust::onTriggerEnter2D(engine::Collider2D*) { startRoutine("DustShow"); }

engine::Routine Dust::DustShow() {
  auto emit = [this](bool on) {
    if (auto* own = gameObject()->getComponent<engine::ParticleSystem>()) own->emissionEnabled = on;
    if (engine::ParticleSystem* l = leaf.get()) l->emissionEnabled = on;
  };
  emit(true);
  co_await engine::wait(3);
  emit(false);
}

// ---- motion ----

void SM_randomRotation_00201::start() {
  const Vector3 turn{engine::Random::range(-rotationMaxX, rotationMaxX), engine::Random::range(-rotationMaxY, rotationMaxY),
                     engine::Random::range(-rotationMaxZ, rotationMaxZ)};
  turnOwnAxes(transform(), turn);
}

void ParticleMove::update() {
  // Along its own negative z: the local z axis turned into the parent's space.
  const Vector3 back = transform()->localRotation() * Vector3{0, 0, -speed};
  transform()->setLocalPosition(transform()->localPosition() + back);
}

Vector3 RotateRound::perFrame() const {
  const float s = static_cast<float>(IsCustomSpeed ? Speed : 8);
  switch (direction) {
    case Direction::X: return {s, 0, 0};
    case Direction::Y: return {0, s, 0};
    case Direction::Z: return {0, 0, s};
    case Direction::XZ: return {s, 0, s};
    default: return {};
  }
}

void RotateRound::update() {
  if (isEnable) turnOwnAxes(transform(), perFrame());
}
