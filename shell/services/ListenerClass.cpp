/*
 * Receives named messages on one long-lived object and turns them into label updates or log lines.
 * The static sendEventTypeOf passes a name and value to the object in mygobj, and the names
 * exposed in the constructor lead to the handlers. awake fills mygobj and onDestroy empties it, so
 * a message sent outside that span is dropped.
 */
#include "shell/services/ListenerClass.h"

#include <array>

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "shell/services/ZorbEvents.h"

using engine::GameObject;

ListenerClass::ListenerClass() {
  expose(ZorbEvents::COINS_UPDATED, &ListenerClass::coinsupdatedfun);
  expose(ZorbEvents::MOVES_BUY_STATUS, &ListenerClass::movesbuystatusfun);
  expose(ZorbEvents::LIFE_BUY_STATUS, &ListenerClass::lifebuystatusfun);
  expose(ZorbEvents::TIME_BUY_STATUS, &ListenerClass::timebuystatusfun);
  expose(ZorbEvents::BOOSTER_BUY_STATUS, &ListenerClass::boosterbuystatusfun);
  expose(ZorbEvents::POWERUP_BUY_STATUS, &ListenerClass::powerupbuystatusfun);
}

void ListenerClass::awake() {
  mygobj = gameObject();
  // Only an object without a parent is kept across scene loads here; a relay placed under another
  // object shares the fate of its parent.
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void ListenerClass::onDestroy() {
  // A newer relay may have taken mygobj over in its awake; the older one going away must not clear
  // that.
  if (mygobj.get() == gameObject()) mygobj = nullptr;
}

ListenerClass* ListenerClass::ensure() {
  if (GameObject* relay = mygobj.get())
    if (auto* l = relay->getComponent<ListenerClass>()) return l;
  return GameObject::create("ListenerClass")->addComponent<ListenerClass>();
}

void ListenerClass::sendEventTypeOf(const std::string& eventType, const engine::Value& value) {
  if (GameObject* relay = mygobj.get()) relay->sendMessage(eventType, value);
}

void ListenerClass::coinsupdatedfun() {
  // The count comes from the saved preferences, not from the message, so a sender has to store the
  // new amount before announcing it.
  const int coins = engine::PlayerPrefs::getInt(StoreManager::KEY_COINS, 0);
  engine::log::info("coins: " + std::to_string(coins));
  if (GameObject* label = GameObject::find("totalcoins"))
    if (auto* text = label->getComponent<engine::TextMesh>()) text->text = std::to_string(coins);
}

namespace {
void logStatus(const std::string& message, bool status) { engine::log::info(message + " " + (status ? "true" : "false")); }
}  // namespace

void ListenerClass::movesbuystatusfun(bool status) { logStatus(ZorbEvents::MOVES_BUY_STATUS, status); }
void ListenerClass::lifebuystatusfun(bool status) { logStatus(ZorbEvents::LIFE_BUY_STATUS, status); }
void ListenerClass::timebuystatusfun(bool status) { logStatus(ZorbEvents::TIME_BUY_STATUS, status); }
void ListenerClass::boosterbuystatusfun(bool status) { logStatus(ZorbEvents::BOOSTER_BUY_STATUS, status); }

void ListenerClass::powerupbuystatusfun(std::string productId) {
  engine::log::info(ZorbEvents::POWERUP_BUY_STATUS + " " + productId);
  if (!GameObject::find("BoosterPanel")) {
    engine::log::info("No Booster Panel in the Scene..");
    return;
  }
  // The position in this list is the index showBoosterCount receives, so the order must match what
  // the installed function expects: a productId equal to ROCKET_V calls showBoosterCount(3). An id
  // that is not listed refreshes nothing.
  const std::array<const std::string*, 8> packs = {
      &StoreManager::LOLYPOP,        &StoreManager::MAGICBALL,  &StoreManager::ROCKET_H,
      &StoreManager::ROCKET_V,       &StoreManager::CHOCO_PLUS_PWR, &StoreManager::FREESWITCH,
      &StoreManager::CHOCOGRID,      &StoreManager::COLORCHANGER};
  for (size_t i = 0; i < packs.size(); ++i) {
    if (*packs[i] != productId || !showBoosterCount) continue;
    showBoosterCount(i);
  }
}
