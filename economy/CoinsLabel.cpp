/*
 * Writes the coin count into a text, once on enabling and again at each CoinsUpdateEvent.
 */
#include "economy/CoinsLabel.h"

#include <string>

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/inhouse/GameConfigs2015.h"

void CoinsLabel::show() {
  engine::Text* text = label ? label.get() : gameObject()->getComponent<engine::Text>();
  if (text) text->text = std::to_string(StoreManager::SHOWCOINS());
}

void CoinsLabel::onEnable() {
  GameConfigs2015::CoinsUpdateEvent.add(this, &CoinsLabel::show);
  // Coins may have changed while the label was disabled and not listening.
  show();
}

void CoinsLabel::onDisable() { GameConfigs2015::CoinsUpdateEvent.remove(this, &CoinsLabel::show); }
