/*
 * Runs the opening and closing of a popup from the values in its PopupStyle. Open claims the
 * shared state (commonData::isPopupOpened, GameFlags::gamePaused), starts the reveal, the backdrop
 * and the delayed routines, then registers with BackButton. Close undoes this through
 * hideKeepingPlace, leaves the stack and calls followUp; a delayed Deactive switches the object
 * off last. open_ guards the closing paths, so hiding twice does nothing, and onDestroy gives the
 * shared state back when the popup goes while still open.
 */
#include "shell/services/Popup.h"

#include "shell/services/GameFlags.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/services/commonData.h"

using engine::TweenEngine;
using engine::Vector3;

namespace {
constexpr float kPopInFrom = 0.4f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kPunchDelay = 0.25f;
constexpr float kPunchSeconds = 1.2f;
// Equals kPunchDelay + kPunchSeconds (0.25 + 1.2), so the settle starts as the punch ends; a
// change to either has to be carried over here.
constexpr float kSettleDelay = 1.45f;
constexpr float kSettleSeconds = 0.4f;
constexpr float kSlideSeconds = 0.2f;

bool refuses(PopupStyle::Modal m) {
  return m == PopupStyle::Modal::Modal || m == PopupStyle::Modal::KeptToNextScene;
}
bool marks(PopupStyle::Modal m) { return refuses(m) || m == PopupStyle::Modal::MarksOnly; }
// Not the mirror of marks(): KeptToNextScene sets the mark but keeps it on close, while
// ClearsOnClose lifts a mark it did not set.
bool clearsOnClose(PopupStyle::Modal m) {
  return m == PopupStyle::Modal::Modal || m == PopupStyle::Modal::MarksOnly || m == PopupStyle::Modal::ClearsOnClose;
}
}  // namespace

Popup::Popup(PopupStyle s) : style(s) {
  expose("ActiveTint", &Popup::ActiveTint);
  expose("ChangeAlpha", &Popup::ChangeAlpha);
  expose("Deactive", &Popup::Deactive);
  expose("Close", &Popup::Close);
}

void Popup::awake() {
  if (engine::Button* b = closeButton.get()) b->interactable = false;
  if (engine::Graphic* t = tint(); t && !open_) t->setEnabled(false);
  if (style.hides) gameObject()->setActive(false);
}

void Popup::onDestroy() {
  BackButton::CloseCurrentPopupEvent.removeAll(this);
  if (open_) {
    BackButton::Instance()->Remove(gameObject());
    // Tested with marks(), not clearsOnClose(), so a KeptToNextScene popup lifts its mark when it
    // is destroyed open along with its scene.
    if (marks(style.modal)) commonData::isPopupOpened = false;
    if (style.pausesLevel) GameFlags::gamePaused = false;
  }
}

engine::Graphic* Popup::tint() {
  if (!localTint) localTint = gameObject()->getComponent<engine::Image>();
  return localTint.get();
}

bool Popup::Open() {
  // Refused before anything is changed, so a false return leaves nothing to undo.
  if (refuses(style.modal) && commonData::isPopupOpened) return false;
  if (marks(style.modal)) commonData::isPopupOpened = true;
  if (style.pausesLevel) GameFlags::gamePaused = true;
  engine::GameObject* self = gameObject();
  // Drops the hiding left over from an earlier close. Closed at 0 s, opened at 0.5 s and closed
  // again at 0.8 s, the popup would otherwise vanish at 1 s, in the middle of its second shrink.
  cancelInvoke("Deactive");
  self->setActive(true);
  TweenEngine::stop(self);
  open_ = true;

  if (style.reveal == PopupStyle::Reveal::SlideLeft) {
    slideIn();
  } else {
    // A close leaves the scale at or near zero, and the pop-in takes the current scale as its end
    // value, so full size has to be set before the reveal starts.
    self->transform()->setLocalPosition({0, 0, style.openZ});
    self->transform()->setLocalEulerAngles({0, 0, 0});
    self->transform()->setLocalScale({1, 1, 1});
    if (style.reveal == PopupStyle::Reveal::PopIn)
      popIn();
    else
      reveal();
  }
  // The backdrop starts clear and ActiveTint darkens it. popIn arranges that call; for a Custom
  // popup Open does not, so its reveal has to.
  if (style.reveal != PopupStyle::Reveal::SlideLeft) {
    if (engine::Graphic* t = tint()) {
      t->color = {0, 0, 0, 0};
      t->setEnabled(true);
    }
  }
  if (style.closeButtonDelay >= 0 && closeButton) startRoutine(showClose(style.closeButtonDelay));
  if (style.openSoundDelay >= 0) {
    // Run on the shared player, the sound is out of reach of this popup's stopAllRoutines; the
    // fallback routine below is cut off by an early close.
    if (PopUpSoundAnim* s = PopUpSoundAnim::Instance())
      s->startRoutine(s->playPageAnimSound(style.openSoundDelay, 1));
    else
      startRoutine(openSound(style.openSoundDelay));
  }

  if (!style.deferRegistration) registerOnStack();
  opened();
  return true;
}

void Popup::registerOnStack() {
  engine::GameObject* self = gameObject();
  // A popup opened again while it shows keeps one stack entry and one handler: a second entry would
  // outlive the close and leave the back key closing nothing. Guarded popups skip only when on top.
  bool push = style.guarded ? BackButton::CurrentPopup() != self : !BackButton::OnStack(self);
  if (push) {
    BackButton::Instance()->Add(self);
    BackButton::CloseCurrentPopupEvent.remove(this, &Popup::closeByBack);
    BackButton::CloseCurrentPopupEvent.add(this, &Popup::closeByBack);
  }
}

// Differs from hideKeepingPlace in playing no close sound and in shrinking even a SlideLeft popup.
// Neither of the two touches gamePaused, so a paused level stays still during the handover.
void Popup::hideKeepingStack() {
  engine::GameObject* self = gameObject();
  if (!open_) return;
  open_ = false;
  if (clearsOnClose(style.modal)) commonData::isPopupOpened = false;
  if (engine::Graphic* t = tint()) t->setEnabled(false);
  TweenEngine::stop(self);
  stopAllRoutines();
  if (hideInOwnWay()) return;
  TweenEngine::scale(self, {0, 0, 0}, style.popOutSeconds).setAxes(true, true, false).setEase(engine::Ease::InBack);
  if (style.hides) invoke("Deactive", kHideAfterClose);
}

void Popup::popIn() {
  engine::GameObject* self = gameObject();
  // from() runs the tween backwards in meaning: it starts at 0.4 and ends at the scale the object
  // has now. Its end, at 0.2 s, starts the backdrop.
  TweenEngine::scale(self, {kPopInFrom, kPopInFrom, 1}, kPopInSeconds)
      .setAxes(true, true, false)
      .setEase(engine::Ease::Linear)
      .setOnComplete([this] { ActiveTint(); })
      .from();
  // Does not overwrite, since the pop-in is still scaling the same object when this is queued.
  TweenEngine::punchScale(self, {-0.2f, 0.2f, 0}, kPunchSeconds)
      .setDelay(kPunchDelay)
      .setEase(engine::Ease::OutElastic)
      .setOverwrite(false);
  if (style.settle)
    TweenEngine::scale(self, {1, 1, 1}, kSettleSeconds).setDelay(kSettleDelay).setEase(engine::Ease::Linear);
}

void Popup::slideIn() {
  // The rest place is taken only once, because a later opening may find the panel already slid
  // out. With a rest x of 500 and a distance of 350 the target is 150 each time, never -200.
  if (!restSet_) {
    rest_ = gameObject()->transform()->localPosition();
    restSet_ = true;
  }
  TweenEngine::moveLocalX(gameObject(), rest_.x - style.slideDistance, kSlideSeconds);
  // Opened again on another page: the backdrop is dark already.
  engine::Graphic* t = tint();
  if (!t || t->enabled()) return;
  t->color = {0, 0, 0, 0};
  t->setEnabled(true);
  ActiveTint();
}

void Popup::ActiveTint() {
  TweenEngine::value(gameObject(), 0.0f, style.tintAlpha, style.tintSeconds)
      .setEase(engine::Ease::OutExpo)
      .setOnUpdate(std::function<void(float)>([this](float a) { ChangeAlpha(a); }));
}

void Popup::ChangeAlpha(float alpha) {
  if (engine::Graphic* t = tint()) t->color = {0, 0, 0, alpha};
}

engine::Routine Popup::showClose(float wait) {
  if (wait > 0)
    co_await engine::wait(wait);
  else
    co_await engine::wait(0.0f);
  if (engine::Button* b = closeButton.get()) b->interactable = true;
}

engine::Routine Popup::openSound(float wait) {
  co_await engine::wait(wait);
  AudioClipManager::Instance()->Play(InGameSounds::Popup);
}

// Calls the virtual Close, so a subclass that replaces it is also obeyed by the back key.
void Popup::closeByBack() { Close(); }

void Popup::hideKeepingPlace() {
  if (!open_) return;
  open_ = false;
  if (clearsOnClose(style.modal)) commonData::isPopupOpened = false;
  engine::GameObject* self = gameObject();
  if (engine::Graphic* t = tint()) t->setEnabled(false);
  TweenEngine::stop(self);
  // Also drops a close button wake-up still waiting. The slide-out sound below runs on the shared
  // player and is not affected.
  stopAllRoutines();
  if (style.closeSoundDelay >= 0)
    if (PopUpSoundAnim* s = PopUpSoundAnim::Instance()) s->startRoutine(s->playPageAnimSound(style.closeSoundDelay, 0));
  // A subclass that answers true skips the Deactive below too, so it has to arrange its own
  // hiding.
  if (hideInOwnWay()) return;
  if (style.reveal == PopupStyle::Reveal::SlideLeft)
    TweenEngine::moveLocal(self, rest_, style.slideBackSeconds);
  else
    TweenEngine::scale(self, {0, 0, 0}, style.popOutSeconds).setAxes(true, true, false).setEase(engine::Ease::InBack);
  if (style.hides) invoke("Deactive", kHideAfterClose);
}

void Popup::Close() {
  engine::GameObject* self = gameObject();
  if (!open_ || !BackButton::IsTop(self)) return;
  hideKeepingPlace();
  BackButton::Instance()->Remove(self);
  BackButton::CloseCurrentPopupEvent.remove(this, &Popup::closeByBack);
  if (style.pausesLevel) GameFlags::gamePaused = false;
  // Comes last so that a popup opened from here finds this one off the stack and a Modal mark
  // already cleared; if that popup pauses the level, its pause is not undone.
  followUp();
}

void Popup::Deactive() {
  if (open_) return;
  gameObject()->setActive(false);
  // Undoes the shrink while the object is hidden, so it has full size if something other than Open
  // activates it.
  gameObject()->transform()->setLocalScale({1, 1, 1});
}
