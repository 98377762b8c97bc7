#pragma once
// The promotion image of the exit popup: its picture address and link come from the configuration
// document; a tap reports the promotion to "H_Scroller". The link itself is not opened.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Pictures.h"

namespace engine {
class WebRequest;
}

class ExitPageImage : public engine::Component {
 public:
  static inline engine::Ref<ExitPageImage> obj;
  static inline std::string linkToTryMe, linkToTryMeImageLink;
  // The downloaded picture, shown by the UI image on this object; none until a download brings a picture
  // (till then, and after a failure, the popup keeps its own image).
  std::optional<engine::Picture> picture;

  ExitPageImage();
  void awake() override;
  void onDestroy() override;
  void init();
  void onTapped() { invoke("clickStep", 0); }
  void clickStep();

  static void resetStatics();

 private:
  std::shared_ptr<engine::WebRequest> download_;
};
