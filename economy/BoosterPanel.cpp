/*
 * Runs the panel that offers a booster the player holds none of, and the picking of boosters
 * already held. DisplayBooster turns a button name into a row of kRows and either opens the panel
 * or toggles the pick; PurchaseBooster then buys for the remembered name. HidePanel shrinks the
 * panel, and the next page follows through a delayed call by name. The flag showing_ ties these
 * together: once hiding has begun, further purchase or hide calls do nothing. Boards, pages and
 * players are reached through their static obj and skipped when null.
 */
#include "economy/BoosterPanel.h"

#include <array>
#include <functional>

#include "board/TeskLevelParserXML.h"
#include "economy/BoosterStatus.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "level_map/TargetPage.h"
#include "shell/services/RPlayer.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
// The board shows booster 1 in slot 1, booster 3 in slot 2 and booster 2 in slot 3.
constexpr std::array<BoosterPanel::Row, 3> kRows{{
    {"ColorBomb", 0, 1, "Color Cake"},
    {"VR_Power", 1, 3, "Vertical Power"},
    {"HR_Power", 2, 2, "Horizontal Power"},
}};

void setMesh(const engine::Ref<GameObject>& g, const std::string& s) {
  if (GameObject* o = g.get())
    if (auto* mesh = o->getComponent<engine::TextMesh>()) mesh->text = s;
}
}  // namespace

// Null for an unknown name, which callers must check. The pointer leads into the constant table,
// so it may be kept.
const BoosterPanel::Row* BoosterPanel::rowOf(const std::string& button) {
  for (const Row& r : kRows)
    if (button == r.button) return &r;
  return nullptr;
}

// The delayed calls in PurchaseBooster and HidePanel use these very strings, so a renamed method
// must keep its name here in step with them.
BoosterPanel::BoosterPanel() {
  expose("showpopup", &BoosterPanel::showpopup);
  expose("Showstore", &BoosterPanel::Showstore);
}

void BoosterPanel::awake() {
  showCoins();
  obj = this;
  ResetValues();
  // Width and height start at zero so that DisplayBooster can grow the panel from nothing; z stays
  // 1 because the tweens leave that axis alone.
  gameObject()->transform()->setLocalScale({0, 0, 1});
  gameObject()->setActive(false);
}

void BoosterPanel::onDestroy() {
  // Only the panel that obj still points to clears it, so a later panel that has already taken its
  // place stays registered.
  if (obj.get() == this) obj = nullptr;
}

void BoosterPanel::resetStatics() {
  obj = nullptr;
  selectedButton.clear();
  BoosterPannelCam::obj = nullptr;
}

void BoosterPanel::showCoins() { setMesh(TotalCoins, std::to_string(StoreManager::SHOWCOINS())); }

GameObject* BoosterPanel::pictureOf(const Row& row) const {
  // Vertical power shows the third picture and horizontal power the second.
  switch (row.booster) {
    case 0: return booster1.get();
    case 1: return booster3.get();
    default: return booster2.get();
  }
}

// With none held, "VR_Power" opens the panel with the third picture and the title "Vertical
// Power". With some held it toggles slot 3 on the board or, when there is no board, flips the pick
// flag itself. An unknown name opens nothing, but is still remembered, so a purchase after it
// finds no row and stops.
void BoosterPanel::DisplayBooster(std::string BoosterName) {
  // The name is passed by value, so a call made with selectedButton itself still has its text
  // after this clear.
  selectedButton.clear();
  for (auto* p : {&booster1, &booster2, &booster3}) engine::setActive(*p, false);
  selectedButton = BoosterName;
  const Row* row = rowOf(BoosterName);
  TargetBoard* board = TargetBoard::obj.get();
  if (row && preLevel::held(row->booster) <= 0) {
    if (board) board->MoveTarget();
    GameObject* self = gameObject();
    self->setActive(true);
    // A hide animation that is still running checks this flag when it ends; set here, it keeps
    // that animation from switching off the newly opened panel.
    showing_ = true;
    TweenEngine::scale(self, {1, 1, 1}, kShowSeconds).setAxes(true, true, false).setEase(engine::Ease::OutBack);
    if (GameObject* picture = pictureOf(*row)) picture->setActive(true);
    setMesh(boostername_title, row->title);
  } else if (row && board) {
    board->ToggleSlotPick(row->slot);
  } else if (row) {
    preLevel::setPicked(row->booster, !preLevel::picked(row->booster));
  }
  showCoins();
}

void BoosterPanel::PurchaseBooster() {
  const Row* row = rowOf(selectedButton);
  // Stops a second tap while the panel shrinks from buying again.
  if (!row || !showing_) return;
  TargetBoard* board = TargetBoard::obj.get();
  // Already holding some, or the coins fall short: nothing is taken, and the store page opens instead.
  if (preLevel::held(row->booster) > 0 || !preLevel::buy(row->booster)) {
    HidePanel(false, true);
    if (board) board->HideTarget();
    // HidePanel was told that the store comes next, so it schedules no popup of its own and just
    // one page follows.
    invoke("Showstore", kThenSeconds);
  } else {
    if (board) board->ShowSlotBought(row->slot);
    HidePanel(true, false);
  }
  showCoins();
}

void BoosterPanel::HidePanel(bool /*isPurchased*/, bool isOpenedBuyCoins) {
  // A repeated call leaves here, before it can start a second animation or schedule a second
  // popup.
  if (!showing_) return;
  showing_ = false;
  // The animation may end after the panel is gone, so its callback holds a Ref and not the bare
  // pointer.
  engine::Ref<BoosterPanel> self(this);
  TweenEngine::scale(gameObject(), {0, 0, 1}, kHideSeconds)
      .setAxes(true, true, false)
      .setEase(engine::Ease::InBack)
      .setOnComplete([self] {
        // Gone from the screen, it takes no taps until it shows again.
        if (BoosterPanel* p = self.get(); p && !p->showing_) p->gameObject()->setActive(false);
      });
  // On the way to the store the target page stays as it is; otherwise it is animated away and
  // showpopup follows after kThenSeconds.
  if (isOpenedBuyCoins) return;
  if (TargetPage* page = TargetPage::obj.get()) page->HidePageAnimation();
  invoke("showpopup", kThenSeconds);
}

// Takes back the black image and the LController lock that ShowPanel sets; the panel's own active
// state and showing_ are left alone, as HidePanel sees to those.
void BoosterPanel::HideSelectBooster() {
  if (TargetBoard* board = TargetBoard::obj.get()) board->HideBlackImage();
  LController::isEnabled = true;
}

// Shows the panel at full size at once, without the growing animation. The LController stays
// disabled until HideSelectBooster is called; HidePanel does not enable it again.
void BoosterPanel::ShowPanel() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(0, 0);
  if (TargetBoard* board = TargetBoard::obj.get()) board->ShowBlackImage();
  GameObject* self = gameObject();
  self->setActive(true);
  self->transform()->setLocalScale({1, 1, 1});
  showing_ = true;
  LController::isEnabled = false;
}

void BoosterPanel::PurchaseDonePage() {
  if (TargetBoard* board = TargetBoard::obj.get()) board->ShowPurchaseDonePage();
}

void BoosterPanel::showpopup() {
  if (TargetBoard* board = TargetBoard::obj.get()) board->ShowElements(TeskLevelParserXML::currentLevel);
}

void BoosterPanel::Showstore() {
  if (TargetBoard* board = TargetBoard::obj.get()) board->ShowStorepage();
  if (StorePageAnim* anim = StorePageAnim::obj.get()) anim->ShowButtonAnim();
}

void BoosterPanel::ResetValues() {
  for (int i = 0; i < preLevel::kBoosters; ++i) preLevel::setPicked(i, false);
}

// ---- the camera holder and the arrows ----

void BoosterPannelCam::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

// Moves this object and its whole subtree to kLayer. The function object captures itself by
// reference in order to recurse, which holds because it is used only within this call.
void BoosterPannelCam::AfterHelp() {
  std::function<void(engine::Transform*)> put = [&put](engine::Transform* t) {
    t->gameObject()->layer = kLayer;
    for (engine::Transform* c : t->children()) put(c);
  };
  put(transform());
}

// The arrow's own object name decides the direction, so renaming it in the scene stops it working.
// The targets are fixed positions, not steps, so tapping the same arrow again leads to the same
// place.
void BosterPannelMove::onMouseDown() {
  GameObject* all = AllBoosterPannel.get();
  if (!all) return;
  const std::string& name = gameObject()->name;
  if (name == "Right_Arrow")
    TweenEngine::moveLocalX(all, kRightX, kSeconds);
  else if (name == "Left_Arrow")
    TweenEngine::moveLocalX(all, kLeftX, kSeconds);
}
