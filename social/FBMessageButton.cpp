/*
 * Shows the number of waiting requests on up to two labels and, when tapped, opens the requests
 * list through the social layer, or a notice when there is no network to reach.
 */
#include "social/FBMessageButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Text.h"
#include "shell/services/Notice.h"
#include "social/FBMainMenu.h"

FBMessageButton::FBMessageButton() { expose("openRequests", &FBMessageButton::openRequests); }

void FBMessageButton::GotMessages() {
  // Uses existing rather than Instance so that reading the count never creates the layer; without
  // one the labels show 0.
  FBMainMenu* layer = FBMainMenu::existing();
  const std::string count = std::to_string(layer ? layer->NoOfRequests() : 0);
  if (engine::TextMesh* t = CounterTxt.get()) t->text = count;
  if (engine::Text* t = MessagesCountText.get()) t->text = count;
}

void FBMessageButton::start() {
  GotMessages();
  FBMainMenu::Instance()->RefreshRequests();
}

void FBMessageButton::onMouseUpAsButton() {
  engine::TweenEngine::punchScale(gameObject(), {0.5f, 0.5f, 0}, 0.5f);
  invoke("openRequests", 0.3f);
}

void FBMessageButton::openRequests() {
  // Checked after the 0.3 s delay, so a second tap queued meanwhile does nothing once a popup is
  // open.
  if (FBMainMenu::IsFBPopupOpened) return;
  FBMainMenu* layer = FBMainMenu::Instance();
  // Requests come from friends on a social network; with none there is no list to show.
  if (!FBMainMenu::IsLoggedIn && !layer->hasSocialServer()) {
    Notice::show(FBMainMenu::kNoSocialKey, FBMainMenu::kNoSocialEnglish);
    return;
  }
  layer->ShowRequests();
}

void AskLives::ask() {
  if (!AskLifeEvent.empty()) AskLifeEvent();
}
