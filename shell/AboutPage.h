#pragma once
// The about page of the older settings container: shown and hidden on its own over the dark overlay.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class AboutPage : public engine::Component {
 public:
  static inline engine::Ref<AboutPage> obj;
  engine::Ref<engine::GameObject> CloseBtn;

  AboutPage();
  void awake() override { obj = this; }
  void start() override;
  void onDestroy() override;
  void ShowAboutPage() { wait(); }
  void wait();
  void HideAboutPage();
  void AfterAnim();
  // The container opened this page before its first frame: that frame must not hide it again.
  void markShown() { shown_ = true; }

 private:
  bool shown_ = false;
};
