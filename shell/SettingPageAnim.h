#pragma once
// The older map's sliding settings container: one of its three pages (settings, about, more games) slides
// in from the right over the board's dark overlay and slides back out; the help pages start from it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class SettingPageAnim : public engine::Component {
 public:
  static inline engine::Ref<SettingPageAnim> obj;
  static constexpr float kClosedX = 5.93f;
  static constexpr float kY = 1;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kMoreGamesAfter = 0.5f;
  static inline const char* const kHelpList = "1#2#7#3#8#11#4#9#5#9#6#10#14#15#16";

  engine::Ref<engine::GameObject> SettingPage, AboutPage, MoreGamePage, MgCamera, HelpCam, FreeCoinsImg;

  SettingPageAnim();
  void awake() override;
  void start() override;
  void onDestroy() override;

  void HideAll();
  void ShowSettingPage();
  void ShowAboutPage();
  void ShowMgPage();
  void HideSettingPage() { AfterAnim(); }
  void AfterAnim();
  void HideAboutPage();
  void HideMgPage();
  void showmg();
  void ShowHelp();
  void HideHelp() { HideAll(); }

  // The free-coins badge shows until the first social login has paid.
  static bool freeCoinsShown();

 private:
  void open();
  void slide(float x);
};
