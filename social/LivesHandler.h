#pragma once
// The send or accept button of the requests popup: sends lives to the selected askers on the send tab,
// takes the selected gifts on the accept tab, and reads "Send" or "Accept" to match.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class LivesHandler : public engine::Component {
 public:
  static inline const std::string kSend = "Send";
  static inline const std::string kAccept = "Accept";

  // Pictures by request tab (the button's own image).
  std::vector<std::string> SendAcceptSprites;
  engine::Ref<engine::Text> ButtonText;

  static LivesHandler* Instance() { return instance_.get(); }
  // The look of the open request tab.
  static void SetTexture();
  void Click();

  LivesHandler();
  void awake() override { instance_ = this; }
  void start() override;
  void onMouseUpAsButton() override { Click(); }
  static void resetStatics() { instance_ = nullptr; }

 private:
  static inline engine::Ref<LivesHandler> instance_;
};
