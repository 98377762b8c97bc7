/*
 * Slides one container in and out of the map's view and decides which of its pages is active. Each
 * Show method for a page goes through open, which blocks the map's input, darkens the board and
 * clears the previous page, and then calls slide(0). AfterAnim is the way back and undoes both the
 * block and the overlay. The two must stay paired, because LController::isEnabled is static and
 * would otherwise stay false.
 */
#include "shell/SettingPageAnim.h"

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/AboutPage.h"
#include "shell/SettingPanel.h"
#include "shell/services/UIResolutionSet.h"
#include "tutorial/HelpManager.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
constexpr engine::Vector3 kOverlayAt{0.12f, -0.269f, -8.997f};
}

SettingPageAnim::SettingPageAnim() {
  // ShowMgPage calls showmg by this string, so the two spellings must match.
  expose("showmg", &SettingPageAnim::showmg);
  expose("HideAll", &SettingPageAnim::HideAll);
}

bool SettingPageAnim::freeCoinsShown() { return engine::PlayerPrefs::getInt(StoreManager::FBLOGIN_FIRSTTIME, 0) == 0; }

void SettingPageAnim::awake() {
  if (TargetBoard* board = TargetBoard::obj.get()) {
    board->setSounds();
    board->SetHintAndNotification();
  }
  obj = this;
  // The pages start inactive; start then sends the container to its closed place.
  HideAll();
}

void SettingPageAnim::start() {
  slide(kClosedX);
  engine::setActive(FreeCoinsImg, freeCoinsShown());
  if (gameConfigs::IsFBLoggedIn)
    if (GameObject* login = GameObject::find("LoginText"))
      if (auto* t = login->getComponent<engine::TextMesh>()) t->text = "Disconnect";
}

void SettingPageAnim::onDestroy() {
  // Cleared only while it still points here, so a newer instance keeps its registration.
  if (obj.get() == this) obj = nullptr;
}

void SettingPageAnim::HideAll() {
  for (auto* g : {&AboutPage, &SettingPage, &MoreGamePage, &MgCamera, &HelpCam}) engine::setActive(*g, false);
}

void SettingPageAnim::slide(float x) {
  // The pages ride with the map's camera: their places are in its view.
  TweenEngine::moveLocal(gameObject(), {UIResolutionSet::newPosX(x), kY, 0}, kSlideSeconds).setAxes(true, true, false);
}

void SettingPageAnim::open() {
  LController::isEnabled = false;
  if (TargetBoard* board = TargetBoard::obj.get())
    if (GameObject* black = board->BlackImage.get()) {
      black->setActive(true);
      black->transform()->setLocalPosition(kOverlayAt);
      TweenEngine::fade(black, 1, 1);
    }
  // Clears whatever page was up, so callers activate their own page after open, not before.
  HideAll();
}

void SettingPageAnim::ShowSettingPage() {
  open();
  engine::setActive(SettingPage, true);
  slide(0);
  engine::setActive(FreeCoinsImg, freeCoinsShown());
  LController::isEnabled = false;
}

void SettingPageAnim::ShowAboutPage() {
  open();
  if (GameObject* page = AboutPage.get()) {
    // The leading :: is needed because the member AboutPage hides the class of that name. The page
    // is marked before it is activated.
    if (auto* about = page->getComponent<::AboutPage>()) about->markShown();
    page->setActive(true);
  }
  slide(0);
}

void SettingPageAnim::ShowMgPage() {
  open();
  // The delay equals the slide time, 0.5 s, so the page and its camera come on as the container
  // arrives.
  invoke("showmg", kMoreGamesAfter);
  slide(0);
}

void SettingPageAnim::showmg() {
  engine::setActive(MoreGamePage, true);
  engine::setActive(MgCamera, true);
}

void SettingPageAnim::AfterAnim() {
  if (TargetBoard* board = TargetBoard::obj.get()) board->HideBlackImage();
  LController::isEnabled = true;
  slide(kClosedX);
  // The pages go inactive at once, without waiting for the slide to end.
  HideAll();
}

void SettingPageAnim::HideAboutPage() { AfterAnim(); }
void SettingPageAnim::HideMgPage() { AfterAnim(); }

void SettingPageAnim::ShowHelp() {
  // Must come first: it ends in HideAll, which would switch HelpCam off again.
  AfterAnim();
  engine::setActive(HelpCam, true);
  if (HelpManager* help = HelpManager::Instance()) help->StartHelp(SettingPanel::kHelpList, true);
}
