/*
 * Turns an effect kind and a board cell into a spawned effect. doAnim picks the template, the
 * place and the pooled seconds for the kind; show then spawns or copies it and hands it to track,
 * while the key and the no-more-moves banner are made on paths of their own and call track
 * themselves. The tracked list and the current spawner are static, so census speaks for the
 * effects of several boards at once. Scene values such as the hand's home must be set by awake or
 * takeSceneValues before the hand routine runs.
 */
#include "effects/CustomAnimations.h"

#include <sstream>

#include "board/GameManager.h"
#include "effects/ParticleLifetimes.h"
#include "effects/PerabolicPath.h"
#include "effects/ShuffleAnimation.h"
#include "engine/render/ClipRect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// Panel hits show in front of the pieces.
constexpr Vector3 kFront{0, 0, -5};
// The column beam always runs from this height.
constexpr float kBeamY = -4.29f;

// The key out of frost is destroyed this long after it was made.
constexpr float kKeySeconds = 2.5f;

bool hasTemplate(const std::string& name) { return !name.empty() && engine::Engine::current().hasTemplate(name); }

// Slot -1 means no colour variant; it must fail here, before the callers cast the slot to size_t,
// where it would become a huge index.
bool validSlot(const std::vector<std::string>& list, int slot) {
  return slot >= 0 && slot < static_cast<int>(list.size());
}
}  // namespace

CustomAnimations* CustomAnimations::Instance() {
  // The reference is empty after the current spawner is destroyed or the statics are reset, and
  // the scene is then searched again.
  if (!instance_) instance_ = GameObject::findObjectOfType<CustomAnimations>();
  return instance_.get();
}

CustomAnimations::CustomAnimations() {}

void CustomAnimations::awake() {
  instance_ = this;
  gm = gameObject()->getComponent<GameManager>();
  if (HandPower) defaultHandPos = HandPower->transform()->position();
}

// Copies the stored home rather than reading the hand's position, since the hand may be in the
// middle of a swipe when the board is copied.
void CustomAnimations::takeSceneValues(const CustomAnimations& from) {
  HandPower = from.HandPower;
  ShuffleRotator = from.ShuffleRotator;
  defaultHandPos = from.defaultHandPos;
}

void CustomAnimations::onDestroy() {
  // With several boards a later awake has taken the place over, so an older spawner that goes away
  // must not clear the newer one.
  if (instance_.get() == this) instance_ = nullptr;
}

Vector3 CustomAnimations::cellAt(int x, int y) const {
  return cellPosition ? cellPosition(x, y) : Vector3(static_cast<float>(x), static_cast<float>(y), 0);
}

GameObject* CustomAnimations::show(const std::string& name, Vector3 pos, float life) {
  if (name.empty() || !engine::Engine::current().hasTemplate(name)) return nullptr;
  GameObject* effect = nullptr;
  if (!usePooling) {
    effect = engine::instantiate(name, pos);
  } else {
    engine::SpawnPool& pool = engine::PoolManager::pool(animPoolName);
    effect = pool.spawn(name, pos);
    // The pool keeps the time, so an effect shown just before its board is switched off still goes back.
    // Kinds without a time return themselves to the pool (their template carries the lifetime).
    if (effect && life > 0) pool.despawn(effect, life);
  }
  // A plain copy is not despawned after life seconds, so 0 is passed for it and track finds the
  // end another way.
  track(effect, current_, usePooling ? life : 0);
  // A beam runs along a whole row or column: it keeps within the board's frame, off the HUD around it.
  if (effect && (name == horizontalAnim || name == verticalAnim))
    if (engine::ClipRect* frame = gameObject()->getComponent<engine::ClipRect>()) {
      // A pooled beam may still carry the clip from an earlier showing. It is reused and pointed
      // at this board's frame, which may differ from the last one.
      auto* clip = effect->getComponent<engine::ClipRect>();
      if (!clip) clip = effect->addComponent<engine::ClipRect>();
      clip->follow = frame;
    }
  return effect;
}

GameObject* CustomAnimations::showSlot(const std::vector<std::string>& list, int slot, Vector3 pos, float life) {
  return validSlot(list, slot) ? show(list[static_cast<size_t>(slot)], pos, life) : nullptr;
}

GameObject* CustomAnimations::doAnim(animType kind, const std::array<int, 2>& cell, int slotNum) {
  return doAnim(kind, cell[0], cell[1], slotNum);
}

GameObject* CustomAnimations::doAnim(animType kind, const std::vector<int>& cell, int slotNum) {
  return cell.size() == 2 ? doAnim(kind, cell[0], cell[1], slotNum) : nullptr;
}

GameObject* CustomAnimations::doAnim(animType kind, int x, int y, int slotNum) {
  // show takes no kind of its own and reads this field for the census, so it has to be set before
  // any branch below spawns.
  current_ = kind;
  const Vector3 cell = cellAt(x, y);
  // Panel hits sit in front of the board only when pooled; plain copies stay at the cell.
  const Vector3 hitPos = usePooling ? cell + kFront : cell;
  switch (kind) {
    case animType::GLOBALDESTROY:
      // Pooled, the slot picks the colour variant and -1 shows nothing; as a copy, the single
      // template is used and the slot is ignored.
      return usePooling ? showSlot(PieceDestroyEffects, slotNum, cell, 1) : show(PieceDestroyEffect, cell, 0);
    case animType::NOMOREMOVES: return noMoreMovesBanner();
    // Only the height comes from the cell: a row beam is placed at x 0 whichever column was hit.
    case animType::ARROWH: return show(horizontalAnim, {0, cell.y, cell.z}, 0);
    case animType::ARROWV: return show(verticalAnim, {cell.x, kBeamY, cell.z}, 0);
    case animType::ARROWVH: {
      // Both templates are checked first, so a cross is never shown with only one of its beams.
      if (!hasTemplate(verticalAnim) || !hasTemplate(horizontalAnim)) return nullptr;
      if (usePooling) {
        GameObject* column = show(verticalAnim, {cell.x, kBeamY, cell.z}, 0);
        show(horizontalAnim, {0, cell.y, cell.z}, 0);
        return column;
      }
      GameObject* row = show(horizontalAnim, {0, cell.y, cell.z}, 0);
      show(verticalAnim, {cell.x, 0, cell.z}, 0);
      return row;
    }
    case animType::ARROWTX: return crossBeams(x, y);
    case animType::STAR: return show(starAnim, cell, 0);
    case animType::RAINBOW: return show(rainbowAnim, cell, 0);
    case animType::BOMB:
    case animType::ARROWTRBL:
    case animType::ARROWTLBR:
      return usePooling ? showSlot(LTDestroyEffects, slotNum, cell, 1) : show(bombAnim, cell, 0);
    case animType::ROCKHIT: return show(rockAnim, hitPos, 2);
    case animType::LOCKHIT: return show(lockAnim, hitPos, 2);
    // Unlike the rock, lock and shade hits, this one is moved to the front for plain copies too.
    case animType::ICEHIT: return show(iceAnim, cell + kFront, 2);
    case animType::SHADEHIT: return show(shadedAnim, hitPos, 2);
    case animType::CONVERTSPEC: return show(convertingAnim, cell, 3);
    case animType::TREASURECOLLECTED: return show(treasureCollectedAnim, cell, 3);
    case animType::FINDKEY: return findKey(cell);
    case animType::COLORBLOCKER: return showSlot(ColorBlockerAnims, slotNum, cell, 1);
    case animType::CHOCLATEHIT: return show(ChocolateAnim, cell + kFront, 2);
    case animType::GIFT: return show(GiftAnim, cell + kFront, 3);
    case animType::SURPRISE: return show(SurpriseAnim, cell + kFront, 2);
    case animType::BLOCKERPIECE: return show(BlockerPieceAnim, cell + kFront, 2);
    // The pooled timer bomb shows at one fixed place, whichever cell was asked for.
    case animType::timerBomb: return show(timerBombAnim, usePooling ? Vector3{0, -1, -5} : cell + kFront, 2);
    default: return nullptr;
  }
}

// Spawns the banner at the place and turn its template was built with, because no cell applies to
// it. It bypasses show, so it is tracked by hand; with life 0 its end comes from a Lifespan or the
// default.
GameObject* CustomAnimations::noMoreMovesBanner() {
  GameObject* banner = nullptr;
  if (hasTemplate(noMoreMoves)) {
    const auto [pos, turn] = templatePlace(noMoreMoves);
    if (usePooling) {
      banner = engine::PoolManager::pool(animPoolName).spawn(noMoreMoves, pos, turn);
    } else {
      banner = engine::instantiate(noMoreMoves, pos, turn);
    }
    track(banner, animType::NOMOREMOVES, 0);
  }
  // The shuffle banner plays whether or not the board has its own.
  if (ShuffleAnimation* shuffle = ShuffleAnimation::Instance()) startRoutine(shuffle->PlayAnim());
  return banner;
}

// Shows the hit row and column plus their neighbours that lie on the board. A cell away from the
// edges gives six beams; cell (0, 0) on a 9 by 9 board gives four: columns 0 and 1, rows 0 and 1.
GameObject* CustomAnimations::crossBeams(int x, int y) {
  if (!hasTemplate(verticalAnim) || !hasTemplate(horizontalAnim)) return nullptr;
  const float life = 3;
  GameObject* first = show(verticalAnim, cellAt(x, y), life);
  show(horizontalAnim, cellAt(x, y), life);
  // Without a board manager both sizes are 0, so the neighbours at x + 1 and y + 1 are skipped.
  const int width = gm ? gm->boardWidth : 0, height = gm ? gm->boardHeight : 0;
  if (x + 1 < width) show(verticalAnim, cellAt(x + 1, y), life);
  if (x - 1 >= 0) show(verticalAnim, cellAt(x - 1, y), life);
  if (y + 1 < height) show(horizontalAnim, cellAt(x, y + 1), life);
  if (y - 1 >= 0) show(horizontalAnim, cellAt(x, y - 1), life);
  return first;
}

std::pair<Vector3, Vector3> CustomAnimations::templatePlace(const std::string& name) {
  for (const auto& [n, place] : places_)
    if (n == name) return place;
  std::pair<Vector3, Vector3> place{};
  if (GameObject* probe = engine::instantiate(name)) {
    place = {probe->transform()->position(), probe->transform()->eulerAngles()};
    // Destruction waits for the end of the frame, so the probe is switched off first to keep it
    // from showing until then.
    probe->setActive(false);
    engine::destroy(probe);
  }
  // The place is stored even when no probe could be made; later calls for that name then get the
  // zero place without trying again.
  places_.emplace_back(name, place);
  return place;
}

void CustomAnimations::track(GameObject* effect, animType kind, float life) {
  if (!effect) return;
  const double now = engine::Time::time;
  // The pool hands the same object out again, so its old entry must go, or the old end time would
  // report the new showing as overdue. Entries of destroyed effects are dropped as well.
  std::erase_if(tracked_, [&](const Tracked& t) { return !t.effect || t.effect.get() == effect; });
  // The end is settled in order: a given life, the Lifespan's own end, the key's 2.5 s, else 10 s.
  // A pooled rock hit shown at 20 s ends at 22; one whose end nothing sets counts as ending at 30.
  double ends = now + kUnboundedEffectSeconds;
  if (life > 0)
    ends = now + life;
  else if (const Lifespan* span = effect->getComponent<Lifespan>())
    ends = span->endsAt;
  else if (kind == animType::FINDKEY)
    ends = now + kKeySeconds;
  tracked_.push_back({effect, kind, now, ends});
}

CustomAnimations::Census CustomAnimations::census(double graceSeconds) {
  std::erase_if(tracked_, [](const Tracked& t) { return !t.effect; });
  Census c;
  const double now = engine::Time::time;
  for (const Tracked& t : tracked_) {
    GameObject* g = t.effect.get();
    // Back in its pool, or on its way out at the end of this frame.
    if (!g->activeInHierarchy() || g->isDestroying()) continue;
    ++c.live;
    // Grace delays the report but is not taken off the printed figure: with an end at 22 and a
    // grace of 1, an effect still shown at 23.5 is listed as 1.5 seconds late.
    if (now > t.ends + graceSeconds) {
      std::ostringstream s;
      s << g->name << " (kind " << static_cast<int>(t.kind) << ") shown " << (now - t.ends)
        << " seconds past its end";
      c.overdue.push_back(s.str());
    }
  }
  return c;
}

void CustomAnimations::resetStatics() {
  tracked_.clear();
  instance_ = nullptr;
}

// The key is a plain copy even on a pooling board, so it is destroyed rather than despawned.
GameObject* CustomAnimations::findKey(Vector3 pos) {
  if (!hasTemplate(FindKeyAnim)) return nullptr;
  GameObject* key = engine::instantiate(FindKeyAnim, pos);
  if (!key) return nullptr;
  track(key, animType::FINDKEY, 0);
  WinningConditions* wc = WinningConditions::obj.get();
  // With no winning conditions, or an index outside the target list, there is no icon: the key
  // stays at its cell until its time is up.
  const int index = wc ? wc->KeyTargetRef : -1;
  GameObject* icon = wc && index >= 0 && index < static_cast<int>(wc->TargetRef.size())
                         ? wc->TargetRef[static_cast<size_t>(index)].get()
                         : nullptr;
  if (icon) {
    // The key joins the icon's parent first; position and scale are set after that, so the new
    // parent cannot shift the starting cell.
    if (engine::Transform* parent = icon->transform()->parent()) key->transform()->setParent(parent);
    key->transform()->setPosition(pos);
    key->transform()->setLocalScale(key->transform()->localScale() * 1.5f);
    PerabolicPath::FollowTarget(key, MovePath::Perabolic, icon->transform()->position(), 1,
                                icon->transform()->localScale(), icon->transform()->parent());
  }
  // Runs with or without an icon, so a key that never flies is removed too.
  engine::destroy(key, kKeySeconds);
  return key;
}

engine::Routine CustomAnimations::HandAnimSwitchFree(Vector3 from, Vector3 to) {
  GameObject* hand = HandPower.get();
  if (!hand) co_return;
  // Both ends take the home depth, so the hand keeps its z whatever the cells carry.
  from.z = defaultHandPos.z;
  to.z = defaultHandPos.z;
  hand->transform()->setPosition(from);
  engine::TweenEngine::move(hand, to, 0.5f).setEase(engine::Ease::OutExpo);
  // The 0.05 s beyond the 0.5 s move lets the tween finish before the hand jumps home.
  co_await engine::wait(0.55f);
  if (GameObject* h = HandPower.get()) h->transform()->setPosition(defaultHandPos);
}

// Holds a reference, not a bare pointer, because the effect may be destroyed during the wait. The
// isSpawned test skips one that has already gone back to the pool.
engine::Routine CustomAnimations::DeSpawn(engine::Ref<GameObject> transformParticle, float waitTime) {
  co_await engine::wait(waitTime);
  if (GameObject* g = transformParticle.get())
    if (engine::SpawnPool& pool = engine::PoolManager::pool(animPoolName); pool.isSpawned(g)) pool.despawn(g);
}
