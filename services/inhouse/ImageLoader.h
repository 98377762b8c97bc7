#pragma once
// The loading screen of the first scene: loads the menu scene behind a progress bar and a percent text,
// and carries the menu ad that the configuration document can ask for. Whatever the menu-ad step finds,
// the menu scene is always asked for, so the game never stays on this screen.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
struct AsyncOperation;
class GameObject;
class Text;
}  // namespace engine

class ImageLoader : public engine::Component {
 public:
  static inline engine::Ref<ImageLoader> mee;

  // ---- settings ----
  std::string menuLevelName = "EnterUrMenupageName";
  int menuLevelLoadTime = 1;
  std::string gamePackageName = "YouPackageName";
  bool isPortraitGame = false;
  engine::Ref<engine::GameObject> menuImg;
  bool closeButtonIsLeftSide = false;
  engine::Ref<engine::GameObject> ProgressBar;
  engine::Ref<engine::Text> ProgressStatusText;

  // ---- run-time state ----
  std::shared_ptr<engine::AsyncOperation> AsyncOperationObj;
  float progressVal = 0;
  engine::Vector3 defaultProgressBarPos{};
  float distanceProgressbar = 0;
  bool isShowingMenuAd = false;

  ImageLoader();
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void loadmenusomedelay();
  void loadImageForMenuAd(const std::string& menuAdVal, const std::string& imageToLoad);
  void menuClickFun();
  // A primary-pointer release at a screen position inside the menu ad's on-screen rectangle.
  void menuAdTapped();

  struct Rect {
    int x, y, w, h;
  };
  // The close button's place on a screen `screenWidth` pixels wide.
  static Rect closeButtonRect(int screenWidth, bool leftSide);
  // What the bar and text show for a load progress, given the shown value so far (it never goes back).
  static float shownProgress(float shownSoFar, float loadProgress);
  static std::string percentText(float shown);

  static void resetStatics() { mee = nullptr; }

 private:
  void askForMenuAfterDelay();
  void showProgress();
};
