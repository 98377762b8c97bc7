#include "effects/CustomAnimations.h"

#include "effects/PerabolicPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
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

bool validSlot(const std::vector<std::string>& list, int slot) {
  return slot >= 0 && slot < static_cast<int>(list.size());
}
}  // namespace

CustomAnimations::CustomAnimations() {}

CustomAnimations* CustomAnimations::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<CustomAnimations>();
  return instance_.get();
}

void CustomAnimations::awake() {
  instance_ = this;
  if (HandPower) defaultHandPos = HandPower->transform()->position();
}

void CustomAnimations::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

Vector3 CustomAnimations::cellAt(int x, int y) const {
  return cellPosition ? cellPosition(x, y) : Vector3(static_cast<float>(x), static_cast<float>(y), 0);
}

GameObject* CustomAnimations::show(const std::string& name, Vector3 pos, float life) {
  if (name.empty() || !engine::Engine::current().hasTemplate(name)) return nullptr;
  if (!usePooling) return engine::instantiate(name, pos);
  engine::SpawnPool& pool = engine::PoolManager::pool(animPoolName);
  GameObject* effect = pool.spawn(name, pos);
  // Kinds without a time return themselves to the pool (their template carries the lifetime).
  if (effect && life > 0) pool.despawn(effect, life);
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
  const Vector3 cell = cellAt(x, y);
  // Panel hits sit in front of the board only when pooled; plain copies stay at the cell.
  const Vector3 hitPos = usePooling ? cell + kFront : cell;
  switch (kind) {
    case animType::GLOBALDESTROY:
      return usePooling ? showSlot(PieceDestroyEffects, slotNum, cell, 1) : show(PieceDestroyEffect, cell, 0);
    case animType::NOMOREMOVES:
      // The banner keeps its template's own place; nothing takes it back.
      return noMoreMoves.empty() || !engine::Engine::current().hasTemplate(noMoreMoves)
                 ? nullptr
                 : engine::instantiate(noMoreMoves);
    case animType::ARROWH: return show(horizontalAnim, {0, cell.y, cell.z}, 0);
    case animType::ARROWV: return show(verticalAnim, {cell.x, kBeamY, cell.z}, 0);
    case animType::BOMB:
    case animType::ARROWTRBL:
    case animType::ARROWTLBR:
      return usePooling ? showSlot(LTDestroyEffects, slotNum, cell, 1) : show(bombAnim, cell, 0);
    case animType::ROCKHIT: return show(rockAnim, hitPos, 2);
    case animType::LOCKHIT: return show(lockAnim, hitPos, 2);
    case animType::ICEHIT: return show(iceAnim, cell + kFront, 2);
    case animType::SHADEHIT: return show(shadedAnim, hitPos, 2);
    case animType::CONVERTSPEC: return show(convertingAnim, cell, 3);
    case animType::TREASURECOLLECTED: return show(treasureCollectedAnim, cell, 3);
    case animType::FINDKEY: return findKey(cell);
    case animType::COLORBLOCKER: return showSlot(ColorBlockerAnims, slotNum, cell, 1);
    case animType::CHOCLATEHIT: return show(ChocolateAnim, cell + kFront, 2);
    case animType::GIFT: return show(GiftAnim, cell + kFront, 3);
    case animType::BLOCKERPIECE: return show(BlockerPieceAnim, cell + kFront, 2);
    case animType::timerBomb: return show(timerBombAnim, usePooling ? Vector3{0, -1, -5} : cell + kFront, 2);
    default: return nullptr;
  }
}

GameObject* CustomAnimations::findKey(Vector3 pos) {
  if (FindKeyAnim.empty() || !engine::Engine::current().hasTemplate(FindKeyAnim)) return nullptr;
  GameObject* key = engine::instantiate(FindKeyAnim, pos);
  WinningConditions* wc = WinningConditions::obj.get();
  const int index = wc ? wc->KeyTargetRef : -1;
  GameObject* icon = wc && index >= 0 && index < static_cast<int>(wc->TargetRef.size())
                         ? wc->TargetRef[static_cast<size_t>(index)].get()
                         : nullptr;
  if (icon) {
    if (engine::Transform* parent = icon->transform()->parent()) key->transform()->setParent(parent);
    key->transform()->setPosition(pos);
    key->transform()->setLocalScale(key->transform()->localScale() * 1.5f);
    PerabolicPath::FollowTarget(key, MovePath::Perabolic, icon->transform()->position(), 1,
                                icon->transform()->localScale(), icon->transform()->parent());
  }
  engine::destroy(key, 2.5f);
  return key;
}

engine::Routine CustomAnimations::HandAnimSwitchFree(Vector3 from, Vector3 to) {
  GameObject* hand = HandPower.get();
  if (!hand) co_return;
  from.z = defaultHandPos.z;
  to.z = defaultHandPos.z;
  hand->transform()->setPosition(from);
  engine::TweenEngine::move(hand, to, 0.5f);
  co_await engine::wait(0.55f);
  if (GameObject* h = HandPower.get()) h->transform()->setPosition(defaultHandPos);
}
