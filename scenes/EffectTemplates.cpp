/*
 * Registers factories under string names, each building a new effect object when it runs, and
 * writes the same names into a board's spawner, so the strings on both sides must agree. The
 * burst, beam and banner factories time their objects with a particle system and a Lifespan, even
 * where nothing is emitted. The level's pointer, wheel, banner and praise popup, and the star bar
 * of a page, are built at once instead, and the parts that scripts need are handed to them as
 * pointers.
 */
#include "scenes/EffectTemplates.h"

#include <string>
#include <vector>

#include "effects/ComboPopUp.h"
#include "effects/CustomAnimations.h"
#include "effects/GirlAnimController.h"
#include "effects/ParticleLifetimes.h"
#include "effects/PieceDecorations.h"
#include "effects/ShuffleAnimation.h"
#include "effects/bar.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "goals/WinningConditions.h"
#include "scenes/SceneObjects.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace scenes {
namespace {

// Effects draw over the pieces (10) and the panels in front of them (20).
constexpr int kEffectOrder = 24;
// Both the registration loop and the spawner's lists run to this count, so the last listed name,
// such as fx_burst_5, still has its template.
constexpr int kColours = 6;

struct Burst {
  std::string sprite;
  int count = 10;
  float life = 0.5f;      // of one spark
  float duration = 0.4f;  // of the effect; the object ends after life + duration
  float speed = 9;
  float size = 2.4f;
  float endSize = 1.0f;
  float rate = 0;
  float gravity = 0;
};

// Copies the settings into a new particle system and returns it, so that a caller can change what
// Burst doesn't hold, as the praise popup does with looping and sorting order.
ParticleSystem* addBurst(GameObject* g, const Burst& b) {
  auto* ps = g->addComponent<ParticleSystem>();
  ps->sprite = b.sprite;
  ps->burst = b.count;
  ps->startLifetime = b.life;
  ps->duration = b.duration;
  ps->startSpeed = b.speed;
  ps->startSize = b.size;
  ps->endSize = b.endSize;
  ps->rateOverTime = b.rate;
  ps->gravity = b.gravity;
  ps->endAlpha = 0.4f;
  ps->sortingOrder = kEffectOrder;
  return ps;
}

// The factory captures the name and settings by value, because it can run long after the caller's
// temporaries and loop variables are gone.
void burstTemplate(engine::Engine& e, const std::string& name, const Burst& b) {
  e.registerTemplate(name, [name, b] {
    GameObject* g = GameObject::create(name);
    addBurst(g, b);
    g->addComponent<Lifespan>();
    return g;
  });
}

// A lifetime with nothing drawn: the particle system only times the object.
void timeOnly(GameObject* g, float seconds) {
  // With a count of 0 and the default rate of 0 no spark is emitted. The short life still adds to
  // the total, so a beam asking for 0.5 seconds ends after 0.55 and the banner after 2.05.
  Burst none;
  none.count = 0;
  none.life = 0.05f;
  none.duration = seconds;
  addBurst(g, none);
  g->addComponent<Lifespan>();
}

// One name serves as template, object and sprite. The object starts at a tenth of its size, so a
// beam of 5.6 by 1.8 first appears as 0.56 by 0.18, with Script added to drive it.
template <class Script>
void beamTemplate(engine::Engine& e, const std::string& name, engine::Vector2 size) {
  e.registerTemplate(name, [name, size] {
    GameObject* g = GameObject::create(name);
    auto* r = g->addComponent<engine::SpriteRenderer>();
    r->sprite = name;
    r->size = size;
    r->sortingOrder = kEffectOrder;
    g->transform()->setLocalScale({0.1f, 0.1f, 1});
    g->addComponent<Script>();
    timeOnly(g, 0.5f);
    return g;
  });
}

std::string numbered(const std::string& base, int i) { return base + "_" + std::to_string(i); }

// Numbers run from 0 to n - 1 in order, so an entry's index is also its suffix: five of fx_combo
// give fx_combo_0 to fx_combo_4.
std::vector<std::string> numberedList(const std::string& base, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(numbered(base, i));
  return out;
}

void registerBursts(engine::Engine& e) {
  for (int i = 0; i < kColours; ++i) {
    burstTemplate(e, numbered("fx_burst", i), {numbered("fx_spark", i)});
    Burst blast{numbered("fx_spark", i), 18, 0.6f, 0.4f, 16, 2.8f, 1.0f};
    burstTemplate(e, numbered("fx_blast", i), blast);
    burstTemplate(e, numbered("fx_blocker_hit", i), {numbered("fx_spark", i), 8, 0.5f, 0.5f, 6, 1.0f});
  }
  // The names without a number are templates of their own, needed by the spawner's single-name
  // fields such as PieceDestroyEffect and bombAnim.
  burstTemplate(e, "fx_burst", {"fx_spark"});
  burstTemplate(e, "fx_blast", {"fx_spark_hot", 18, 0.6f, 0.4f, 16, 2.8f, 1.0f});
  burstTemplate(e, "fx_star", {"fx_star_spark", 8, 0.8f, 0.5f, 7, 1.4f});
  burstTemplate(e, "fx_rainbow", {"fx_rainbow_spark", 14, 0.8f, 0.5f, 10, 1.2f});
  // Panel hits: chips that fall.
  const Burst chips{"", 8, 0.7f, 1.3f, 7, 1.0f, 0.5f, 0, 18};
  // Each hit copies the shared settings and changes only the sprite, so fx_rock_hit draws
  // fx_rock_hit_chip. All of them end after 0.7 + 1.3 = 2 seconds.
  for (const char* hit : {"fx_rock_hit", "fx_lock_hit", "fx_ice_hit", "fx_shade_hit", "fx_choco_hit",
                          "fx_blocker_piece", "fx_timer", "fx_surprise"}) {
    Burst b = chips;
    b.sprite = std::string(hit) + "_chip";
    burstTemplate(e, hit, b);
  }
  // In these three, life and duration add up to 3 seconds, so a change to one alone also changes
  // how long the object stays.
  burstTemplate(e, "fx_convert", {"fx_star_spark", 10, 0.9f, 2.1f, 5, 1.2f, 0.2f, 6});
  burstTemplate(e, "fx_treasure", {"fx_star_spark", 12, 1.0f, 2.0f, 8, 1.3f, 0.3f, 4});
  burstTemplate(e, "fx_gift", {"fx_gift_chip", 14, 0.9f, 2.1f, 9, 1.2f, 0.3f, 0, 10});
}

void registerBannerAndKey(engine::Engine& e) {
  e.registerTemplate("fx_nomoves", [] {
    GameObject* g = GameObject::create("fx_nomoves");
    g->transform()->setPosition({0, 5, -20});
    g->transform()->setLocalScale({0.5f, 0.5f, 1});
    auto* r = g->addComponent<engine::SpriteRenderer>();
    r->sprite = "fx_nomoves_banner";
    r->size = {22, 5};
    r->sortingLayerName = WinningConditions::kHudSortingLayer;
    r->sortingOrder = 40;
    g->addComponent<NoMoreMoves>();
    timeOnly(g, 2);
    return g;
  });
  // The key gets no particle system and no Lifespan, so nothing added here ends it; its end is up
  // to whoever creates it.
  e.registerTemplate("fx_key", [] {
    GameObject* g = GameObject::create("fx_key");
    auto* r = g->addComponent<engine::SpriteRenderer>();
    r->sprite = "fx_key";
    r->size = {2.5f, 2.5f};
    r->sortingLayerName = WinningConditions::kHudSortingLayer;
    r->sortingOrder = 40;
    return g;
  });
}

}  // namespace

void registerEffectTemplates(engine::Engine& engine) {
  registerBursts(engine);
  // The two beams swap width and height, so the long side lies along the row for one and along the
  // column for the other.
  beamTemplate<horizontalAnimScript>(engine, "fx_beam_h", {5.6f, 1.8f});
  beamTemplate<verticalAnimScript>(engine, "fx_beam_v", {1.8f, 5.6f});
  registerBannerAndKey(engine);
}

// Stores names only and creates no objects. A name must match its registered template letter for
// letter, and the numbered lists keep suffix order so that index i means template i.
void setUpEffects(CustomAnimations& fx) {
  fx.PieceDestroyEffect = "fx_burst";
  fx.PieceDestroyEffects = numberedList("fx_burst", kColours);
  fx.LTDestroyEffects = numberedList("fx_blast", kColours);
  fx.bombAnim = "fx_blast";
  fx.noMoreMoves = "fx_nomoves";
  fx.horizontalAnim = "fx_beam_h";
  fx.verticalAnim = "fx_beam_v";
  fx.starAnim = "fx_star";
  fx.rainbowAnim = "fx_rainbow";
  fx.rockAnim = "fx_rock_hit";
  fx.lockAnim = "fx_lock_hit";
  fx.iceAnim = "fx_ice_hit";
  fx.shadedAnim = "fx_shade_hit";
  fx.convertingAnim = "fx_convert";
  fx.treasureCollectedAnim = "fx_treasure";
  fx.FindKeyAnim = "fx_key";
  fx.ColorBlockerAnims = numberedList("fx_blocker_hit", kColours);
  fx.ChocolateAnim = "fx_choco_hit";
  fx.GiftAnim = "fx_gift";
  fx.SurpriseAnim = "fx_surprise";
  fx.BlockerPieceAnim = "fx_blocker_piece";
  fx.timerBombAnim = "fx_timer";
}

// A null board, or one without the spawner component, skips only the pointer and the wheel; the
// shuffle banner and the praise popup are still made.
void makeLevelEffects(GameObject* board) {
  const std::string hud = WinningConditions::kHudSortingLayer;
  if (CustomAnimations* fx = board ? board->getComponent<CustomAnimations>() : nullptr) {
    // The free swap's pointer rests out of sight below the screen; the spawner learns its rest place
    // when it wakes, so it is placed here and handed over before the board's first swap.
    GameObject* hand = child(nullptr, "HandPower", {0, -200, -20});
    auto* finger = hand->addComponent<engine::SpriteRenderer>();
    finger->sprite = "fx_hand";
    finger->size = {2.6f, 2.6f};
    finger->sortingLayerName = hud;
    finger->sortingOrder = 44;
    fx->HandPower = hand;
    fx->defaultHandPos = hand->transform()->position();
    // The wheel that turns over the board while it reshuffles.
    GameObject* rotator = child(nullptr, "ShuffleRotator", {0, 0, -20});
    auto* wheel = rotator->addComponent<engine::SpriteRenderer>();
    wheel->sprite = "fx_shuffle_rotator";
    wheel->size = {10, 10};
    wheel->sortingLayerName = hud;
    wheel->sortingOrder = 0;  // under the shuffle banner (1)
    rotator->addComponent<RotateRound>();
    // The wheel stays hidden until it is switched on, and the spawner gets the pointer to it
    // directly, so it needn't be found while inactive.
    rotator->setActive(false);
    fx->ShuffleRotator = rotator;
  }
  // The shuffle banner waits at scale 0 below the no-more-moves banner.
  GameObject* shuffle = child(nullptr, "ShuffleAnimation", {0, -3, -20});
  auto* banner = shuffle->addComponent<engine::SpriteRenderer>();
  banner->sprite = "fx_shuffle_banner";
  banner->size = {18, 4};
  banner->sortingLayerName = hud;
  shuffle->addComponent<ShuffleAnimation>();

  // The praise drops in over the board; it waits parked with its picture at scale 0.
  GameObject* popup = child(nullptr, "ComboPopUp", {0, 9, -20});
  GameObject* picture = child(popup, "comboObj");
  picture->transform()->setLocalScale({0, 0, 1});
  auto* shown = picture->addComponent<engine::SpriteRenderer>();
  shown->size = {4, 1.3f};
  shown->sortingLayerName = hud;
  shown->sortingOrder = 42;
  GameObject* sparkles = child(popup, "parctleObj");
  // Once looping is set, the duration of 1 is the length of a cycle and not an end. No Lifespan is
  // added either, so the sparkles last as long as the popup, which holds them for reuse.
  ParticleSystem* glitter = addBurst(sparkles, {"fx_star_spark", 6, 0.8f, 1, 6, 1.0f, 0.2f, 14});
  glitter->loop = true;
  glitter->sortingOrder = kEffectOrder + 1;
  sparkles->setActive(false);
  auto* combo = popup->addComponent<ComboPopUp>();
  combo->ComboSprites = numberedList("fx_combo", 5);
  combo->comboObj = picture;
  combo->parctleObj = sparkles;
}

// Builds slots, circle and stars under one holder and gives them to the bar script, slots and
// stars in the same left-to-right order. Taps are switched off last, since that loop reaches only
// images that already exist.
void makeStarBar(GameObject* root, Vector3 at) {
  // A star flies to its slot's place taken as its own local place, so the slots sit at the holder's origin row.
  GameObject* holder = uiChild(root, "StarBar", {360, 64}, at);
  auto* b = holder->addComponent<bar>();
  uiImage(holder, "Barscale", "bar_bg", {300, 12});
  for (int i = 0; i < 3; ++i) {
    // Centres the three slots on the holder: i = 0, 1, 2 gives x = -100, 0, 100, which keeps the
    // 56-wide slots within the 300-wide bar.
    const Vector3 slot{(static_cast<float>(i) - 1) * 100, 0, 0};
    b->starposi.push_back(uiImage(holder, numbered("StarSlot", i), "star_slot", {56, 56}, slot)->gameObject());
  }
  GameObject* circle = uiImage(holder, "YellowCircle", "fx_yellow_circle", {50, 50})->gameObject();
  b->YellowCircle = circle;
  for (int i = 0; i < 3; ++i) {
    // Drawn at 0.3 in its slot, popped at 5 on its way.
    GameObject* star = uiImage(holder, numbered("Star", i), "star_full", {180, 180})->gameObject();
    // Stars start unseen at scale zero. At the resting scale of 0.3 the 180-wide picture measures
    // 54, just inside its 56-wide slot, so these sizes must change together.
    star->transform()->setLocalScale({0, 0, 0});
    b->Stars.push_back(star);
  }
  // Only decoration: a star popped to five times its size must not take the taps meant for the page's buttons.
  for (engine::Image* image : holder->getComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
}

}  // namespace scenes
