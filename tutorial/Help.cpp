/*
 * Plays a small looping demonstration of one match or merge: pieces are laid out one move short of
 * it, a tween makes that move, and effects play before it starts again. start builds the pieces
 * once; layOut and startMove then set the scene, the tween's end calls tweenCompleted, and the
 * routine chosen there ends by invoking restart. restart turns the object off and on, which brings
 * control back to onEnable and the same scene. The random choices, such as randVal, mirror_ and
 * powerMergePiece, are drawn at building time and shared by these methods.
 */
#include "tutorial/Help.h"

#include "effects/CustomAnimations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "kinds/PieceDefinition.h"
#include "kinds/SpecialFive.h"
#include "tutorial/HelpManager.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

namespace {

constexpr float kMoveTime = 0.5f;
// Equals the one-second waits that end the demo routines, so effects are due to go as it restarts.
constexpr float kEffectLife = 1;
// Kinds by index in the manager's piece kinds.
constexpr int kNormal = 0, kHorizontal = 1, kVertical = 2, kBomb = 3, kColourBomb = 4;

HelpManager* manager() { return HelpManager::Instance(); }
Vector3 defaultScale() { return manager() ? manager()->DefaultScale : Vector3{1.9f, 1.9f, 1}; }
float distance() { return manager() ? manager()->Distance : 2.45f; }

int kindOf(HelpOf t) { return static_cast<int>(t); }

// A demo's pieces and effects draw just over the board they stand on (the nearest picture above the demo),
// whatever layer the board's own kinds draw on.
void drawOverBoard(GameObject* g, const engine::SpriteRenderer* board, int above) {
  if (!g || !board) return;
  for (auto* r : g->getComponentsInChildren<engine::SpriteRenderer>(true)) {
    r->sortingLayerName = board->sortingLayerName;
    r->sortingOrder = board->sortingOrder + above;
  }
  for (auto* p : g->getComponentsInChildren<engine::ParticleSystem>(true)) {
    p->sortingLayerName = board->sortingLayerName;
    p->sortingOrder = board->sortingOrder + above;
  }
}

}  // namespace

Help::Help() {
  expose("tweenCompleted", &Help::tweenCompleted);
  expose("restart", &Help::restart);
}

// Order matters in two ways: in the three-piece _USE demos the special piece comes last, where
// hideAllWithBursts gives its ray, and randVal and the T and L cell table refer to pieces by
// position.
std::vector<int> Help::mainKinds(HelpOf type) {
  switch (type) {
    case HelpOf::THREE_MATCH: return {kNormal, kNormal, kNormal};
    case HelpOf::HORIZONTAL:
    case HelpOf::VERTICAL: return {kNormal, kNormal, kNormal, kNormal};
    case HelpOf::HORIZONTAL_USE: return {kNormal, kNormal, kHorizontal};
    case HelpOf::VERTICAL_USE: return {kNormal, kNormal, kVertical};
    case HelpOf::T_SHAPE:
    case HelpOf::L_SHAPE:
    case HelpOf::FIVEPOWER: return {kNormal, kNormal, kNormal, kNormal, kNormal};
    case HelpOf::TORL_USE: return {kNormal, kNormal, kBomb};
    case HelpOf::FIVEPOWER_USE: return {kNormal, kColourBomb};
    case HelpOf::HORIZ_VERT_MERGE: return {kHorizontal, kVertical};
    case HelpOf::HORIZ_T_MERGE: return {kHorizontal, kBomb};
    case HelpOf::VERT_T_MERGE: return {kVertical, kBomb};
    case HelpOf::FIVE_H_MERGE: return {kHorizontal, kColourBomb};
    case HelpOf::FIVE_V_MERGE: return {kVertical, kColourBomb};
    case HelpOf::FIVE_T_MERGE: return {kBomb, kColourBomb};
  }
  return {};
}

// With a spacing of 2.45, column 2 and row 1 give (4.9, 2.45, 1), relative to piecesParent.
Vector3 Help::cellPosition(int c, int r) const {
  const float d = distance();
  return {d * static_cast<float>(c), d * static_cast<float>(r), 1};
}

void Help::start() {
  InstantiateHelp();
}

void Help::onEnable() {
  // The first enable may come before start has built anything; later ones, caused by restart,
  // replay the scene.
  if (!isInstantiated) return;
  layOut();
  startMove();
}

void Help::InstantiateHelp() {
  const int k = kindOf(HelpType);
  if (k < 0 || k > kindOf(HelpOf::FIVE_T_MERGE)) return;
  if (HelpType == HelpOf::HORIZONTAL || HelpType == HelpOf::L_SHAPE) isVerticalTransition = false;
  // These tests compare enum values as numbers, so they rely on HelpOf listing the two-piece swaps
  // from FIVEPOWER_USE on and the colour bomb's merges with other specials from FIVE_H_MERGE on.
  isPowerMerge = k >= kindOf(HelpOf::FIVEPOWER_USE);
  isFivePowerMerge = HelpType == HelpOf::FIVEPOWER_USE || k >= kindOf(HelpOf::FIVE_H_MERGE);
  const std::vector<int> kinds = mainKinds(HelpType);
  // Needs isVerticalTransition to be settled already, because it puts row at 0 when that is false.
  setDefaultValues(static_cast<int>(kinds.size()));
  auto* parent = GameObject::create("piecesParent");
  parent->transform()->setParent(transform(), false);
  parent->transform()->setLocalPosition({manager() ? manager()->MakeItCenterVal : -4.9f, -4.88f, 0});
  piecesParent = parent;
  for (int kind : kinds) pieces.emplace_back(makePiece(kind, parent));
  if (HelpType == HelpOf::T_SHAPE || HelpType == HelpOf::L_SHAPE) mirror_ = engine::Random::range(0, 2);
  if (isPowerMerge) powerMergePiece = engine::Random::range(0, 2);
  layOut();
  startMove();
  isInstantiated = true;
  // Comes after layOut, because layOutSwap marks the two swapped cells in occupiedPieces, which
  // the extra pieces must keep clear of.
  if (isFivePowerMerge) InstantiateTempPieces(3);
}

// n is the number of pieces. randVal names the piece that starts out of line: the middle one of
// five, one of the two inner ones of four, any of three, and -1 for swaps, where powerMergePiece
// decides instead.
void Help::setDefaultValues(int n) {
  row = engine::Random::range(0, kRows);
  // The upper bound is exclusive; with as many pieces as columns the range would be empty, so col
  // is 0.
  col = n >= kColumns ? 0 : engine::Random::range(0, kColumns - n);
  if (!isVerticalTransition) row = 0;
  if (n == 5) {
    randVal = 2;
  } else if (n == 4) {
    (void)engine::Random::range(0, 3);
    // The draw before this one is thrown away; it just moves the random sequence on by one.
    randVal = engine::Random::range(1, 3);
  } else if (n == 3) {
    randVal = engine::Random::range(0, 3);
  } else if (n == 2) {
    (void)engine::Random::range(0, 3);
    randVal = -1;
  }
  if (HelpType == HelpOf::T_SHAPE || HelpType == HelpOf::L_SHAPE) col = 2;
  if (n == 2) {
    row = engine::Random::range(1, 3);
    col = 2;
  }
}

// Falls back to an empty object when the kind, skin or template is missing, which lets callers use
// the result untested.
GameObject* Help::makePiece(int kind, GameObject* parent) {
  HelpManager* m = manager();
  std::string look;
  if (m && kind >= 0 && static_cast<size_t>(kind) < m->PiecesTypes.size())
    if (PieceDefinition* def = m->PiecesTypes[static_cast<size_t>(kind)].get()) look = def->getSkin(SlotNum);
  GameObject* g = look.empty() ? nullptr : engine::instantiate(look);
  if (!g) g = GameObject::create("demoPiece");
  g->transform()->setParent(parent->transform(), false);
  g->transform()->setLocalScale(defaultScale());
  drawOverBoard(g, gameObject()->getComponentInParent<engine::SpriteRenderer>(), 1);
  return g;
}

void Help::layOut() {
  if (isPowerMerge)
    layOutSwap();
  else if (HelpType == HelpOf::T_SHAPE || HelpType == HelpOf::L_SHAPE)
    layOutTOrL();
  else
    layOutLine();
  const bool first = piecesPositions.empty();
  for (auto& p : pieces) {
    GameObject* g = p.get();
    if (!g) continue;
    if (first) piecesPositions.push_back(g->transform()->localPosition());
    g->transform()->setLocalScale(defaultScale());
    g->setActive(true);
  }
  for (size_t i = 0; i < tempPieces.size() && i < piecesTempPositions.size(); ++i)
    if (GameObject* g = tempPieces[i].get()) {
      g->transform()->setLocalPosition(piecesTempPositions[i]);
      g->transform()->setLocalScale(defaultScale());
      g->setActive(true);
    }
}

// With isVerticalTransition the line runs along a row and the odd piece stands one cell above it,
// or below in the top row; otherwise the line runs up a column and the odd piece stands beside it.
// With col 1, row 0 and randVal 2, the first case puts three pieces at (1,0), (2,0) and (3,1).
void Help::layOutLine() {
  const int n = static_cast<int>(pieces.size());
  for (int i = 0; i < n; ++i) {
    GameObject* g = pieces[static_cast<size_t>(i)].get();
    if (!g) continue;
    int c = isVerticalTransition ? col + i : col;
    int r = isVerticalTransition ? row : row + i;
    if (i == randVal) {
      if (isVerticalTransition)
        r = row + 1 == kRows ? row - 1 : row + 1;
      else
        c = col + 1 == kColumns ? col - 1 : col + 1;
    }
    g->transform()->setLocalPosition(cellPosition(c, r));
  }
}

// Lays four pieces in place and piece 2, the value of randVal for five pieces, one step off. A T
// with mirror_ 0 and col 2 gives (2,0), (2,1), (2,3), (1,2) and (3,2); piece 2 then has to come
// down from row 3 to row 2. mirror_ 1 starts from row 3 and counts downwards.
void Help::layOutTOrL() {
  const int r0 = mirror_ == 0 ? 0 : 3;
  const int d = mirror_ == 0 ? 1 : -1;
  const bool t = HelpType == HelpOf::T_SHAPE;
  const int cells[5][2] = {{col, r0},
                           {col, r0 + d},
                           {t ? col : col - 1, t ? r0 + 3 * d : r0 + 2 * d},
                           {t ? col - 1 : col + 2, r0 + 2 * d},
                           {col + 1, r0 + 2 * d}};
  for (size_t i = 0; i < pieces.size() && i < 5; ++i)
    if (GameObject* g = pieces[i].get()) g->transform()->setLocalPosition(cellPosition(cells[i][0], cells[i][1]));
  // The row where the two bars meet, which startMove uses as the target height for the T.
  row = r0 + 2 * d;
}

void Help::layOutSwap() {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (GameObject* g = pieces[i].get()) g->transform()->setLocalPosition(cellPosition(col + static_cast<int>(i), row));
  if (isFivePowerMerge && occupiedPieces.empty()) {
    occupiedPieces.assign(kRows, {});
    occupiedPieces[static_cast<size_t>(row)] = {col, col + 1};
  }
}

void Help::startMove() {
  GameObject* mover = nullptr;
  Vector3 to;
  if (isPowerMerge) {
    // powerMergePiece is 0 or 1, so this is the other one; the mover goes to its x and both end on
    // one cell.
    const int other = 1 - powerMergePiece;
    if (static_cast<size_t>(powerMergePiece) < pieces.size() && static_cast<size_t>(other) < pieces.size()) {
      mover = pieces[static_cast<size_t>(powerMergePiece)].get();
      GameObject* target = pieces[static_cast<size_t>(other)].get();
      if (mover && target) {
        to = mover->transform()->localPosition();
        to.x = target->transform()->localPosition().x;
      }
    }
  } else if (randVal >= 0 && static_cast<size_t>(randVal) < pieces.size()) {
    mover = pieces[static_cast<size_t>(randVal)].get();
    if (mover) {
      to = mover->transform()->localPosition();
      // Brings the odd piece back into line: along y to row, or along x to col.
      if (isVerticalTransition)
        to.y = distance() * static_cast<float>(row);
      else
        to.x = distance() * static_cast<float>(col);
    }
  }
  // Without a mover no tween starts, so tweenCompleted is not called and the demo stands still.
  if (!mover) return;
  TweenEngine::moveLocal(mover, to, kMoveTime).setEase(engine::Ease::Linear).setOnComplete(gameObject(), "tweenCompleted");
}

void Help::tweenCompleted() {
  switch (HelpType) {
    case HelpOf::THREE_MATCH: startRoutine(destroyEffectThree()); break;
    case HelpOf::HORIZONTAL: startRoutine(destroyEffectPower(1)); break;
    case HelpOf::VERTICAL: startRoutine(destroyEffectPower(2)); break;
    case HelpOf::HORIZONTAL_USE: startRoutine(destroyEffectPowerUse(1)); break;
    case HelpOf::VERTICAL_USE: startRoutine(destroyEffectPowerUse(2)); break;
    case HelpOf::T_SHAPE:
    case HelpOf::L_SHAPE: startRoutine(destroyEffectPower(3)); break;
    case HelpOf::TORL_USE: startRoutine(destroyEffectPowerUse(3)); break;
    case HelpOf::FIVEPOWER: startRoutine(destroyEffectPower(4)); break;
    case HelpOf::FIVEPOWER_USE: startRoutine(destroyEffectPowerMergeType(0)); break;
    case HelpOf::HORIZ_VERT_MERGE: startRoutine(destroyEffectPowerMerge(1, 2)); break;
    case HelpOf::HORIZ_T_MERGE: startRoutine(destroyEffectPowerMerge(1, 3)); break;
    case HelpOf::VERT_T_MERGE: startRoutine(destroyEffectPowerMerge(2, 3)); break;
    case HelpOf::FIVE_H_MERGE: startRoutine(destroyEffectPowerMergeType(1)); break;
    case HelpOf::FIVE_V_MERGE: startRoutine(destroyEffectPowerMergeType(2)); break;
    case HelpOf::FIVE_T_MERGE: startRoutine(destroyEffectPowerMergeType(3)); break;
  }
}

std::string Help::burst() const {
  CustomAnimations* fx = CustomAnimations::Instance();
  if (!fx || SlotNum < 0 || static_cast<size_t>(SlotNum) >= fx->PieceDestroyEffects.size()) return "";
  return fx->PieceDestroyEffects[static_cast<size_t>(SlotNum)];
}

std::string Help::ray(int kind) const {
  CustomAnimations* fx = CustomAnimations::Instance();
  if (!fx) return "";
  if (kind == kHorizontal) return fx->horizontalAnim;
  if (kind == kVertical) return fx->verticalAnim;
  if (kind == kBomb) return fx->bombAnim;
  return burst();
}

GameObject* Help::effectAt(const std::string& templateName, Vector3 worldAt) {
  if (templateName.empty()) return nullptr;
  GameObject* g = engine::instantiate(templateName);
  if (!g) return nullptr;
  g->transform()->setParent(transform(), false);
  g->transform()->setPosition(worldAt);
  drawOverBoard(g, gameObject()->getComponentInParent<engine::SpriteRenderer>(), 2);
  engine::destroy(g, kEffectLife);
  return g;
}

void Help::hideAllWithBursts(bool lastGetsRay, int rayKind) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    GameObject* g = pieces[i].get();
    if (!g) continue;
    const bool last = i + 1 == pieces.size();
    effectAt(lastGetsRay && last ? ray(rayKind) : burst(), g->transform()->position());
    g->setActive(false);
  }
}

engine::Routine Help::destroyEffectThree() {
  hideAllWithBursts(false, 0);
  co_await engine::wait(1);
  invoke("restart", 0);
}

engine::Routine Help::destroyEffectPower(int power) {
  const Vector3 at = randVal >= 0 && static_cast<size_t>(randVal) < pieces.size() && pieces[static_cast<size_t>(randVal)]
                         ? pieces[static_cast<size_t>(randVal)]->transform()->position()
                         : transform()->position();
  hideAllWithBursts(false, 0);
  GameObject* special = makePiece(power, gameObject());
  special->transform()->setPosition(at);
  // A Ref is held across the wait, since the object may be destroyed before the routine resumes.
  const engine::Ref<GameObject> made(special);
  co_await engine::wait(1);
  if (GameObject* g = made.get()) engine::destroy(g);
  invoke("restart", 0);
}

engine::Routine Help::destroyEffectPowerUse(int power) {
  hideAllWithBursts(true, power);
  co_await engine::wait(1);
  invoke("restart", 0);
}

engine::Routine Help::destroyEffectPowerMerge(int first, int second) {
  // After the move both pieces stand on the same cell, so the position of piece 0 is the swap's
  // place whichever one moved.
  const Vector3 swap = pieces.empty() || !pieces[0] ? transform()->position() : pieces[0]->transform()->position();
  for (auto& p : pieces)
    if (GameObject* g = p.get()) g->setActive(false);
  const float d = distance();
  const bool bomb = first == kBomb || second == kBomb;
  const int other = first == kBomb ? second : first;
  if (bomb && other == kHorizontal) {
    // A bomb widens the ray to three parallel ones a cell apart: at -2.45, 0 and 2.45 for that
    // spacing.
    for (float dy : {-d, 0.0f, d}) effectAt(ray(kHorizontal), swap + Vector3{0, dy, 0});
  } else if (bomb && other == kVertical) {
    for (float dx : {-d, 0.0f, d}) effectAt(ray(kVertical), swap + Vector3{dx, 0, 0});
  } else {
    effectAt(ray(kHorizontal), swap);
    effectAt(ray(kVertical), swap);
  }
  co_await engine::wait(1);
  invoke("restart", 0);
}

engine::Routine Help::destroyEffectPowerMergeType(int pieceType) {
  const Vector3 swap = pieces.empty() || !pieces[0] ? transform()->position() : pieces[0]->transform()->position();
  fivePowerAnims.clear();
  const std::string beam = SpecialFive::mee ? SpecialFive::mee->FivepowerAnim : std::string();
  for (size_t i = 0; i < tempPieces.size(); ++i) {
    GameObject* extra = tempPieces[i].get();
    if (GameObject* g = beam.empty() ? nullptr : engine::instantiate(beam)) {
      g->transform()->setParent(transform(), false);
      g->transform()->setPosition(swap);
      drawOverBoard(g, gameObject()->getComponentInParent<engine::SpriteRenderer>(), 2);
      fivePowerAnims.emplace_back(g);
      if (extra && g->transform()->childCount() > 1)
        TweenEngine::move(g->transform()->getChild(1)->gameObject(), extra->transform()->position(), 0.4f)
            .setEase(engine::Ease::OutExpo);
    }
    // The 0.4 seconds match the beam's flight, so the extra piece changes as the beam arrives.
    if (pieceType > 0) startRoutine(convertToSpecial(pieceType, 0.4f, static_cast<int>(i)));
    co_await engine::wait(0.25f);
  }
  // With three extras the beams start at 0, 0.25 and 0.5 seconds and the last change comes at 0.9;
  // this wait ends at 1.75, so the cleanup below also catches the converted pieces.
  co_await engine::wait(1);
  for (auto& a : fivePowerAnims)
    if (GameObject* g = a.get()) engine::destroy(g);
  fivePowerAnims.clear();
  if (pieceType == 0)
    for (auto& t : tempPieces)
      if (GameObject* g = t.get()) g->setActive(false);
  const std::string effect = pieceType == 0 ? burst() : ray(pieceType);
  for (auto& p : pieces)
    if (GameObject* g = p.get()) {
      effectAt(effect, g->transform()->position());
      g->setActive(false);
    }
  for (auto& t : tempPieces)
    if (GameObject* g = t.get()) effectAt(effect, g->transform()->position());
  co_await engine::wait(1);
  invoke("restart", 0);
}

engine::Routine Help::convertToSpecial(int power, float delaySeconds, int index) {
  co_await engine::wait(delaySeconds);
  if (index < 0 || static_cast<size_t>(index) >= tempPieces.size() || !piecesParent) co_return;
  GameObject* special = makePiece(power, piecesParent.get());
  special->transform()->setLocalPosition(piecesTempPositions[static_cast<size_t>(index)]);
  // Listed with the beams so that the same cleanup destroys it.
  fivePowerAnims.emplace_back(special);
  if (GameObject* extra = tempPieces[static_cast<size_t>(index)].get()) extra->setActive(false);
}

void Help::InstantiateTempPieces(int count) {
  if (occupiedPieces.empty()) occupiedPieces.assign(kRows, {});
  const auto taken = [this](int c, int r) {
    if (r < 0 || r >= kRows) return false;
    for (int x : occupiedPieces[static_cast<size_t>(r)])
      if (x == c) return true;
    return false;
  };
  for (int i = 0; i < count; ++i) {
    GameObject* g = makePiece(kNormal, piecesParent.get());
    tempPieces.emplace_back(g);
  }
  for (auto& t : tempPieces) {
    int r = 0, c = 0;
    // A free cell whose four neighbours are free too; the board has room for three such.
    for (int tries = 0; tries < 1000; ++tries) {
      r = engine::Random::range(0, kRows);
      c = engine::Random::range(0, kColumns);
      // With the swap on (2,1) and (3,1), cell (4,1) is refused because its left neighbour is
      // taken, while (4,2) passes. After 1000 failed tries the last cell drawn is used.
      if (!taken(c, r) && !taken(c - 1, r) && !taken(c + 1, r) && !taken(c, r + 1) && !taken(c, r - 1)) break;
    }
    // Recorded at once, so the next extra keeps its distance from this one too.
    occupiedPieces[static_cast<size_t>(r)].push_back(c);
    const Vector3 p = cellPosition(c, r);
    if (GameObject* g = t.get()) g->transform()->setLocalPosition(p);
    // Entry i here belongs to tempPieces[i]; layOut and convertToSpecial rely on that.
    piecesTempPositions.push_back(p);
  }
}

// Nothing is rebuilt: onEnable sees isInstantiated and sets the same pieces and random choices in
// motion again.
void Help::restart() {
  gameObject()->setActive(false);
  gameObject()->setActive(true);
}
