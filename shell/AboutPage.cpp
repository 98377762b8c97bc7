/*
 * Opens and closes the about page together with its side effects: opening turns LController off
 * and shows the board's dark image, and both closing paths undo that. The board and the sound
 * player are optional.
 */
#include "shell/AboutPage.h"

#include "engine/core/GameObject.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "shell/services/RPlayer.h"

AboutPage::AboutPage() {
  expose("wait", &AboutPage::wait);
  expose("HideAboutPage", &AboutPage::HideAboutPage);
}

void AboutPage::start() {
  // wait() or markShown() before this first start keeps the page open; otherwise it begins hidden.
  if (!shown_) gameObject()->setActive(false);
}

void AboutPage::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void AboutPage::wait() {
  shown_ = true;
  LController::isEnabled = false;
  if (TargetBoard* board = TargetBoard::obj.get()) board->ShowBlackImage();
  gameObject()->setActive(true);
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(0, 1000);
}

void AboutPage::HideAboutPage() {
  LController::isEnabled = true;
  gameObject()->setActive(false);
  if (TargetBoard* board = TargetBoard::obj.get()) board->HideBlackImage();
}

void AboutPage::AfterAnim() {
  gameObject()->setActive(false);
  if (TargetBoard* board = TargetBoard::obj.get()) board->HideBlackImage();
  LController::isEnabled = true;
}
