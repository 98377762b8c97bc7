/*
 * Clears the popup flag, switches the scroll camera off and then disposes of the popup: a requests
 * popup is destroyed, another one slides to kAwayY and is kept.
 */
#include "social/ClosePopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "shell/ExitPage.h"
#include "social/FBMainMenu.h"

ClosePopup::ClosePopup() {
  expose("HidePopup", &ClosePopup::HidePopup);
  expose("DestroyThis", &ClosePopup::DestroyThis);
}

void ClosePopup::HidePopup() {
  if (ExitPage* exit = ExitPage::Obj.get()) exit->HideInviteOnly();
  FBMainMenu::IsFBPopupOpened = false;
  if (engine::GameObject* cam = ScrollCamera.get()) cam->setActive(false);
  engine::GameObject* popup = Popup.get();
  if (!popup) return;
  if (IsRequestPopup) {
    engine::destroy(popup);
    return;
  }
  // The tween may outlive this component, so its completion goes through a Ref that is checked
  // first.
  const engine::Ref<ClosePopup> self(this);
  engine::TweenEngine::moveY(popup, kAwayY, kAwaySeconds).setOnComplete([self] {
    if (self) self->DestroyThis();
  });
}

void ClosePopup::DestroyThis() {
  if (!IsRequestPopup) return;
  if (engine::GameObject* popup = Popup.get()) engine::destroy(popup);
}
