#pragma once
// The message relay: store and booster code announces changes by message name (ZorbEvents) to the relay
// object, whose handlers refresh the coin and booster labels of the current scene. The relay object lives
// across scene loads; without one, announcements do nothing.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {
class GameObject;
}

class ListenerClass : public engine::Component {
 public:
  static inline engine::Ref<engine::GameObject> mygobj;
  // Shows booster `index`'s live count on the level's booster label: installed by the play core when
  // the game's scenes are set up; unset, there are no labels to refresh.
  static inline std::function<void(size_t index)> showBoosterCount;

  // The relay kept from an earlier scene, or a new persistent one: a scene that holds the relay asks here,
  // so entering it again never makes a second one.
  static ListenerClass* ensure();
  // Sends the message with value to every component of the relay object.
  static void sendEventTypeOf(const std::string& eventType, const engine::Value& value = {});

  ListenerClass();

  void coinsupdatedfun();
  void movesbuystatusfun(bool status);
  void lifebuystatusfun(bool status);
  void timebuystatusfun(bool status);
  void boosterbuystatusfun(bool status);
  // A booster pack changed: its count label shows the new count.
  void powerupbuystatusfun(std::string productId);

  void awake() override;
  void onDestroy() override;
};
