#pragma once
// Developer screen, in developer builds only: points the level download at another address, sets the coins
// and the highest unlocked level, and starts the app again from the configuration scene. The address is
// taken only as an absolute http or https address, as every download address is; the level loader still
// takes the downloaded document only when it reads whole.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class InputField;
}

class TestXMLURL : public engine::Component {
 public:
  engine::Ref<engine::InputField> coinsCount;
  engine::Ref<engine::InputField> leveUnlock;
  engine::Ref<engine::InputField> address;

  TestXMLURL();
  void start() override;
  // The address field's text; stops at the first text that is not what it must be.
  void setDynamicXML(engine::InputField* inp);
  // The scene's button: the screen's own address field.
  void apply() { setDynamicXML(address.get()); }
  // What setDynamicXML does with three texts and the time since start; false where it stopped.
  static bool applyTexts(const std::string& url, const std::string& coins, const std::string& level, double seconds);
};
