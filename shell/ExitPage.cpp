/*
 * Switches groups of sprite objects on and off to make the exit question, the invite page and the
 * ask-lives page. The pages share the same objects, so hideAllChildrens() clears the last page
 * before the exit question closes or the invite page opens. A show request first puts the friends'
 * popups away, then picks between the quit board and this page.
 */
#include "shell/ExitPage.h"

#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/ExitPopup.h"
#include "social/FBMainMenu.h"
#include "social/FBPopups.h"

using engine::GameObject;

namespace {
// Unset references are passed as null and skipped, so callers list objects without checking them.
void show(std::initializer_list<GameObject*> objects, bool on) {
  for (GameObject* g : objects)
    if (g) g->setActive(on);
}
GameObject* objectOf(engine::Camera* camera) { return camera ? camera->gameObject() : nullptr; }
}  // namespace

ExitPage::ExitPage() {
  expose("showNewExitU5", &ExitPage::showNewExitU5);
  expose("hideNewExitU5", &ExitPage::hideNewExitU5);
  expose("ShowInviteOnly", &ExitPage::ShowInviteOnly);
  expose("HideInviteOnly", &ExitPage::HideInviteOnly);
  expose("ShowBGAskLives", &ExitPage::ShowBGAskLives);
}

void ExitPage::awake() {
  Obj = this;
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
  hideAllChildrens();
}

void ExitPage::onDestroy() {
  if (Obj.get() == this) Obj = nullptr;
}

bool ExitPage::levelRunning() {
  // The older result pages are looked up by object name, so renaming either object would make a
  // finished page count as a running level.
  const bool resultShowing = GameObject::find("LevelFailNew") || GameObject::find("LevelCom");
  return ExitPopup::levelBeingPlayed(resultShowing);
}

void ExitPage::hideAllChildrens() {
  show({newExitBG.get(), objectOf(Exitcam.get()), Close.get(), BG.get(), AllFriends.get(), Send.get(),
        SelectAll.get(), Tint.get(), AppFriends.get(), InviteBtn.get()},
       false);
}

void ExitPage::showNewExitU5() {
  if (GameObject* requests = GameObject::find("RequestsListPopup(Clone)")) engine::destroy(requests);
  if (engine::Camera* scroll = ScrollCamera.get()) {
    // Before the scroll camera goes off, the invite parts are hidden and ExitImg is put back.
    HideInviteOnly();
    FBMainMenu::IsFBPopupOpened = false;
    scroll->gameObject()->setActive(false);
  }
  if (PopupCamera) {
    FBMainMenu::IsFBPopupOpened = false;
    if (GameObject* list = FriendListPopup.get())
      engine::TweenEngine::moveY(list, kFriendListAwayY, 0.5f).setEase(engine::Ease::OutExpo);
  }
  // Comes after the cleanup above, so the friends' popups are put away in both cases.
  if (levelRunning()) {
    ExitPopup::openQuitBoard();
    return;
  }
  show({objectOf(Exitcam.get()), newExitBG.get()}, true);
}

void ExitPage::hideNewExitU5() {
  hideAllChildrens();
  gameConfigs::ismoreGamesShowing = false;
  if (engine::SceneManager::activeSceneName() == "InGame") ExitPopup::closeQuitBoard();
}

void ExitPage::ShowInviteOnly() {
  hideAllChildrens();
  // Without a login nothing is shown, and the parts just hidden stay hidden.
  if (!gameConfigs::IsFBLoggedIn) return;
  show({objectOf(Exitcam.get()), Close.get(), BG.get(), InviteBtn.get()}, true);
  FBPopups::OpenFor(true);
  show({AllFriends.get(), Send.get(), SelectAll.get(), AppFriends.get(), ExitImg.get()}, false);
}

void ExitPage::HideInviteOnly() {
  hideAllChildrens();
  // ExitImg is not in the hideAllChildrens() list; ShowInviteOnly() hides it, so it has to be
  // restored here.
  show({ExitImg.get()}, true);
}

void ExitPage::ShowBGAskLives() {
  show({Close.get(), BG.get(), AllFriends.get(), Send.get(), SelectAll.get(), Tint.get(), AppFriends.get()}, true);
}
