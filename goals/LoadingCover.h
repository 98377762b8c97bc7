#pragma once
// The cover of a level: it opens over the board when the board in play starts and closes over the screen
// when the level is left, then loads the next scene. Part of a board's goal checker, whose object runs its
// tweens and routines.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class WinningConditions;

class LoadingCover {
 public:
  explicit LoadingCover(WinningConditions& owner) : wc_(&owner) {}
  // The cover of a goal checker copied with its board: the same scene objects, serving the copy.
  LoadingCover(WinningConditions& owner, const LoadingCover& from) : LoadingCover(from) { wc_ = &owner; }
  LoadingCover& operator=(const LoadingCover&) = delete;

  // Opens the cover over the board when the board in play starts.
  void ShowLoading();
  // Closes the cover over the screen, then loads sceneName ("LevelSelection" or "InGame") after waitTime.
  void ShowLoadingBG(float waitTime, const std::string& sceneName);
  // Started by ShowLoadingBG: after waitTime begins loading the scene and hands the load to the progress
  // bar. A scene the game does not have is not left: the cover opens again over the level.
  engine::Routine loadNextScene(float waitTime, std::string sceneName);
  // Each value of the cover's size tweens; at 0 or less the cover is gone and the loading screen hides.
  void FillAmountValue(float currentVal);
  // Starts the level music (called by name 1.5 s into the opening).
  static void playBG();
  // The cover shrinks from its full size to nothing in 0.5 s after delay; the emblem on it goes 0.2 s later.
  void openCover(float delay);

  // Full size of the cover's width and height.
  static constexpr float kCoverSize = 1050;
  // Scene objects: the cover (a UI image), the emblem on it, the loading screen around it and its bar.
  engine::Ref<engine::Image> LoadingBG;
  engine::Ref<engine::GameObject> LoadingBar;
  engine::Ref<engine::GameObject> loadingImage;
  engine::Ref<engine::GameObject> LoadingPanel;

 private:
  LoadingCover(const LoadingCover&) = default;
  WinningConditions* wc_;
  // The running size tween of the cover, so a new one replaces it.
  int64_t coverTween_ = 0;
};
