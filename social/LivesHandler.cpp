/*
 * Passes a press of the button on to the requests popup's layer, and picks the button's picture
 * and word from the tab open there.
 */
#include "social/LivesHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/FBMainMenu.h"

LivesHandler::LivesHandler() { expose("Click", &LivesHandler::Click); }

void LivesHandler::start() { instance_ = this; }

void LivesHandler::SetTexture() {
  LivesHandler* me = instance_.get();
  if (!me) return;
  const int tab = FBMainMenu::ActiveRequestsList;
  if (me->SendAcceptSprites.size() > 1 && tab >= 0 && static_cast<size_t>(tab) < me->SendAcceptSprites.size())
    if (auto* image = me->gameObject()->getComponent<engine::Image>())
      image->sprite = me->SendAcceptSprites[static_cast<size_t>(tab)];
  // Tab 0 reads as send and any other value as accept, even when no picture matched the tab.
  if (engine::Text* t = me->ButtonText.get()) t->text = tab != 0 ? kAccept : kSend;
}

void LivesHandler::Click() {
  if (FBMainMenu* layer = FBMainMenu::Instance()) layer->SendOrAcceptLives();
}
