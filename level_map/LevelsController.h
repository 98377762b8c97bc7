#pragma once
// The level map: a horizontal strip of level buttons in blocks, seen through a camera the player drags.
// At the start of the scene it builds one button per level of the level document (the last block filled
// up), locks and stars them, puts the camera and the avatar on the current level, pads the stars string and
// opens the loading cover, whose end runs the chain of pending popups: the first-visit reward, the lives
// popup, a booster announcement, and the move to the next level after a won newest level.
// Its statics are the level road's shared state: the level counts, the challenge flag and the next flag.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/services/GameFlags.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Slider;
}  // namespace engine

class CreateScrollElements;
class LoadLevel;

class LevelsController : public engine::Component {
 public:
  static inline int& TotalLevels = GameFlags::TotalLevels;
  static inline int& TotalChallengeLevels = GameFlags::TotalChallengeLevels;
  // The level being started or played is a daily challenge (1000 + k).
  static inline bool& IsChallengeMode = GameFlags::IsChallengeMode;
  // The player left a won newest level with the next button: the map moves on to the new level.
  static inline bool IsNextClicked = false;
  static inline bool ShouldOpenNextPopup = false;
  static inline bool IsLoadedFromMenu = false;
  // Times the map's cover has opened in this run.
  static inline int DiscCount = 0;
  static constexpr int DIALYCHALLENGEUNLOCKLEVELS = 0;
  // The block near the visible position (the background colour's).
  static inline int LevelSelectionIndex = 0;
  // The cover's full size.
  static constexpr float kCoverSize = 1050;

  // Settings (scene values).
  int initialLevels = 10;
  int levelsInPrefab = 10;
  int blockHeight = 15;
  int hillsGap = 40;
  float smoothFactor = 0.005f;
  std::array<int, 3> themeLimits{2280, 4560, 6840};
  std::vector<engine::Color> BGColors;

  // Scene references.
  std::vector<engine::Ref<CreateScrollElements>> scrollViews;
  // [0] the sprite of an open button, [1] of a locked one.
  std::array<std::string, 2> levelLock{"map_level_open", "map_level_locked"};
  engine::Ref<engine::GameObject> LevelsCamera;
  engine::Ref<engine::GameObject> ProfilePic;
  engine::Ref<engine::GameObject> DialyChallengeIcon;
  engine::Ref<engine::GameObject> lvlTopImg;
  // Template of the unlock effect.
  std::string lvlUnlockEffect = "MapUnlockEffect";
  engine::Ref<engine::GameObject> moreGameButton;
  engine::Ref<engine::SpriteRenderer> BG;
  engine::Ref<engine::Slider> LevelsScrollbar;
  // The cover: a UI image sized by the cover value, the tips panel, the bar and the emblem.
  engine::Ref<engine::Image> LoadingBG;
  engine::Ref<engine::GameObject> LoadingBar;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> loadingImage;

  // Run-time state.
  std::vector<engine::Ref<LoadLevel>> Levels;
  int createdLevelsNo = 0;
  int lvlNumbers = 1;
  int noOfScrollElements = 0;
  float Min = -0.5f;
  float Max = 0;
  std::vector<engine::Ref<engine::GameObject>> instantiatedObj;
  float objNxtPosX = 0;
  float hillsNxtPosX = 0;
  bool firstTime = true;
  engine::Vector3 defaultCameraPos;
  bool pressed = false;
  float initX = 0, xdiff = 0, offset = 0;
  bool directClick = true;
  int gameOpenCount = 1, prevOpenCount = 1;

  LevelsController();

  // The controller of the loaded map scene, or null.
  static LevelsController* Instance();

  // ---- geometry (pure) ----
  // Buttons for a level count: raised to fill the last block.
  static int buttonCount(int totalLevels, int initial, int perBlock);
  // Blocks holding that many buttons (at least the first).
  static int blockCount(int buttons, int initial, int perBlock);
  // x of the block holding level index a (level number - 1), relative to the strip.
  static float blockOffset(int a, int initial, int perBlock, int blockHeight);
  float cameraXOf(int levelIndex) const;
  int clampedIndex(int levelIndex) const;

  // ---- the map ----
  void SetUpLevelDetails(engine::GameObject* block);
  void checkNhideClouds(engine::GameObject* block);
  void SetPlayerCurrentLevel(int levelNo, bool isWithFB);
  void ShowFriendsProfilesPlayfab();
  void SetUpLevelsWithFB();
  void checkNhideCloudsWithFB(int lvlIndex);
  // Pads the stars string with "0" to TotalLevels characters, stores and uploads it when it was shorter.
  static void StarsStringSet();
  void showLvlTopImg();
  void hideLvlTopImg();
  engine::Routine playPageAnimSound(float waitTime, int index);
  void showMoreGame();
  static constexpr const char* kNoMoreGamesKey = "nomoregames";
  static constexpr const char* kNoMoreGamesEnglish = "More games are not in this edition.";
  // The unlocked level as the map reads it (0 when missing).
  static int unlockedLevel(int fallback = 0);

  // ---- drag (one frame) ----
  // Applies one frame of the drag rule; the pointer is read by update.
  void dragStep(bool down, bool held, bool up, float pointerX);

  // ---- cover and the return chain ----
  void ShowLoading();
  void ShowLoadingBG();
  void FillAmountValue(float currentVal);
  void playLoadOut();
  void playDelay();
  void BoosterUnlock();
  void BoosterUnlockWithDelay();
  bool CheckBoosterUnlocked();
  void OpenNextLevel();
  void MoveToNextLevel();
  engine::Routine checkCloudAnimation(int lvlIndex, float waitTime);
  void moveProfilePic();
  void showUnlockEffect();
  void OpenTargetPopup();

  // ---- conditional popup openers: each checks its own condition and opens its popup (true when it did) ----
  bool OpenDiscountPopup();
  bool OpenRatePopup();
  bool OpenSharePopup();
  bool OpenRemoveAdsPopup();
  bool OpenSubscribePopup();
  bool OpenConnectPopup();
  bool OpenFreeGamePopup();
  // An arrival's offer: the map discount on its push or turn (or on an odd app start), else the subscription
  // or the free game at their listed levels. True when one opened; the chain goes on when it closes.
  bool openArrivalOffer();
  void useOpenTurn();
  void showRatePopup();

  // ---- background colour, culling, scrollbar mode ----
  // The background colour at a scroll position (also sets LevelSelectionIndex).
  engine::Color FindColor(float currentVal);
  static engine::Color SetColor(engine::Color current, engine::Color target, float progress);
  void SetPlayerPositon();
  void ChangeScrollValue(float val);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void placeAvatar(int levelIndex, engine::Vector3 local, float scale, bool keepWorld);
  LoadLevel* button(int levelIndex) const;
  static inline engine::Ref<LevelsController> instance_;
  int64_t coverTween_ = 0;
};
