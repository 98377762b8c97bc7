/*
 * Drives the older page through scale tweens and the board's static objects. Buttonlives finds and
 * hides the page at start, then grows it on a tap and blocks LController; Closeit shrinks it and
 * unblocks LController in AfterAnim. RefillLives either adds lives and leaves the page open, or
 * sends it away through Closeit::BoardAnim and calls up the store page later. Board, page
 * animation and sound are each skipped when absent from the scene.
 */
#include "economy/BuyLivesOlderPage.h"

#include "economy/CountTimer.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "effects/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/RPlayer.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/FBMessageButton.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
constexpr float kPageSeconds = 0.6f;
constexpr float kBoardAnimDelay = 0.2f;
constexpr uint64_t kClipDelay = 1000;

// The older level-selection board's steps, when the board is in the scene.
void onBoard(void (TargetBoard::*step)()) {
  if (TargetBoard* board = TargetBoard::obj.get()) (board->*step)();
}

void showPageAnim(bool show) {
  if (GetMoreLifeAnim* anim = GetMoreLifeAnim::obj.get()) {
    if (show) anim->ShowLifePage();
    else anim->HideLifePage();
  }
}

// Without a page the follow-up runs at once, so BoardAnim still reaches AfterAnim and the board
// gets its input back.
void shrinkPage(GameObject* page, float delay, std::function<void()> then) {
  if (!page) {
    if (then) then();
    return;
  }
  // The follow-up runs after delay plus tween: 0.2 + 0.6 = 0.8 s for BoardAnim.
  auto& t = TweenEngine::scale(page, {0, 0, 1}, kPageSeconds).setDelay(delay).setEase(engine::Ease::InBack);
  if (then) t.setOnComplete(std::move(then));
}
}  // namespace

// ---- the open button ----

void Buttonlives::start() {
  obj = this;
  getmorelivesobj = GameObject::find(kPageName);
  if (GameObject* page = getmorelivesobj.get()) {
    page->setActive(false);
    // Zero width and height are the size ShowLifepage grows the page from.
    page->transform()->setLocalScale({0, 0, 1});
  }
}

void Buttonlives::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void Buttonlives::onMouseDown() {
  // Not over the exit popup, nor while a newly unlocked level waits for its map animation.
  if (gameConfigs::ismoreGamesShowing || WinningConditions::Maxlevelplayed) return;
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(0, kClipDelay);
  TweenEngine::punchPosition(gameObject(), {0, -1, 0}, 1);
  ShowLifepage();
  if (FBMessageButton* requests = engine::GameObject::findObjectOfType<FBMessageButton>()) requests->GotMessages();
}

void Buttonlives::ShowLifepage() {
  if (GameObject* page = getmorelivesobj.get()) {
    // Needed for the first opening, since start switched the page off; closing only shrinks it and
    // leaves it active.
    page->setActive(true);
    TweenEngine::scale(page, {1, 1, 1}, kPageSeconds).setEase(engine::Ease::OutBack);
  }
  showPageAnim(true);
  onBoard(&TargetBoard::HideChallengeMode);
  onBoard(&TargetBoard::ShowBlackImage);
  // The board takes no taps while the page is open.
  LController::isEnabled = false;
}

// ---- the refill button ----

RefillLives::RefillLives() {
  expose("AfterClick", &RefillLives::AfterClick);
  expose("ShowBuyCoins", &RefillLives::ShowBuyCoins);
}

void RefillLives::onMouseDown() {
  TweenEngine::punchScale(gameObject(), {0.5f, 0.5f, 0}, 0.5f);
  invoke("AfterClick", kClickDelay);
}

void RefillLives::AfterClick() {
  // Read after the click delay, so if a second tap leads here again after a paid refill, the key
  // already holds 5 and no coins are taken.
  if (engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, CountTimer::MAX_NO_OF_LIVES) > 4) return;
  if (StoreManager::CHECK_COINS_AND_DEDUCT(kPrice)) {
    CountTimer::Instance()->AddLives(CountTimer::MAX_NO_OF_LIVES);
    return;
  }
  // Too few coins: the page leaves for the older store page.
  showPageAnim(false);
  if (Buttonlives* open = Buttonlives::obj.get())
    if (GameObject* page = open->getmorelivesobj.get())
      if (auto* close = page->getComponentInChildren<Closeit>(true)) close->BoardAnim();
  // BoardAnim is done with its shrink after 0.8 s, so the page is out of sight before the store
  // page comes at 1.5 s.
  invoke("ShowBuyCoins", kStoreDelay);
}

void RefillLives::ShowBuyCoins() {
  onBoard(&TargetBoard::ShowStorepage);
  if (StorePageAnim* prices = StorePageAnim::obj.get()) prices->ShowButtonAnim();
}

// ---- the close button ----

Closeit::Closeit() {
  expose("AfterAnim", &Closeit::AfterAnim);
  expose("BoardAnim", &Closeit::BoardAnim);
}

void Closeit::onMouseDown() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlaySource5Clip(0, kClipDelay);
  TweenEngine::punchScale(gameObject(), {0.5f, -0.9f, 0}, 0.5f);
  showPageAnim(false);
  // Called directly, so the board takes taps again as the shrink begins; BoardAnim gives them back
  // only when its shrink has ended.
  AfterAnim();
}

void Closeit::AfterAnim() {
  onBoard(&TargetBoard::HideBlackImage);
  engine::Transform* parent = transform()->parent();
  // Coming from BoardAnim the parent is already at zero size, and this second shrink changes
  // nothing visible.
  shrinkPage(parent ? parent->gameObject() : nullptr, 0, nullptr);
  LController::isEnabled = true;
}

void Closeit::BoardAnim() {
  engine::Transform* parent = transform()->parent();
  // The button may be destroyed before the tween completes, so the callback checks it first.
  const engine::Ref<Closeit> self(this);
  shrinkPage(parent ? parent->gameObject() : nullptr, kBoardAnimDelay, [self] {
    if (self) self->AfterAnim();
  });
}

// ---- the ask-friends button ----

void Buttonfbasklives::start() { Timer = GameObject::find("Timer"); }
