/*
 * Runs the newer level map: it sizes and numbers the button blocks, scrolls the camera with the
 * pointer, and decides what opens when the player arrives. The arrival begins when the cover's
 * tween reaches 0 in FillAmountValue, which gives the turn to one of the reward, the lives page,
 * an offer or BoosterUnlock. After "next", BoosterUnlock leads on to MoveToNextLevel,
 * checkCloudAnimation, moveProfilePic, showUnlockEffect and OpenTargetPopup, joined by tweens and
 * timers that name their method by string. IsNextClicked blocks the drag while it is set, and the
 * saved unlocked level is read afresh at the steps that need it.
 */
#include "level_map/LevelsController.h"

#include <algorithm>
#include <cmath>

#include "board/TeskLevelParserXML.h"
#include "economy/BuyLives.h"
#include "economy/DownLoadReward.h"
#include "economy/BoosterPopups.h"
#include "economy/counts/StoreManager.h"
#include "effects/Scenery.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "goals/WinningConditions.h"
#include "level_map/ChallengeModePanel.h"
#include "level_map/CreateScrollElements.h"
#include "level_map/LoadLevel.h"
#include "level_screens/LevelFail.h"
#include "level_screens/TargetPopup.h"
#include "services/inhouse/PloverSdkManager.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BGSoundManager.h"
#include "shell/SettingPanel.h"
#include "shell/services/commonData.h"
#include "shell/loadingHelp.h"
#include "social/FBMainMenu.h"
#include "social/FriendAvatars.h"
#include "shell/services/Notice.h"
#include "social/GSConfig.h"
#include "social/PlayFabHandler.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;
using engine::Vector3;

namespace {
constexpr float kCoverSeconds = 0.5f;
// Shared by the camera and the avatar, so both moves take the same time.
constexpr float kMoveSeconds = 1.5f;
// The avatar's place on a level button, while standing and after a move.
constexpr Vector3 kAvatarStand{0.1f, 1, -1};
constexpr Vector3 kAvatarMoved{0, 0.9f, 0};

void setCoverSize(engine::Image* cover, float size) {
  if (!cover) return;
  if (auto* rect = cover->gameObject()->getComponent<engine::UIRect>()) rect->sizeDelta = {size, size};
}

// The cloud cover of a block: its child "Clouds", gone at once or faded away.
GameObject* clouds(GameObject* block) {
  if (!block) return nullptr;
  engine::Transform* t = block->transform()->find("Clouds");
  return t ? t->gameObject() : nullptr;
}
// Null for a block with a single cover; that is how the two kinds of cloud are told apart below.
lvlCloudsAnim* cloudLayers(GameObject* block) { return block ? block->getComponent<lvlCloudsAnim>() : nullptr; }
void hideClouds(GameObject* block) {
  if (lvlCloudsAnim* layers = cloudLayers(block)) layers->hideClouds();
  if (GameObject* c = clouds(block)) c->setActive(false);
  // A reached block shows its scenery at once.
  if (auto* theme = block ? block->getComponent<themeObjsAnimation>() : nullptr) theme->scaleObjs(0.1f, 0.1f);
}
// For reveals the player watches; hideClouds is the instant form. Clouds already switched off are
// skipped, so a repeated refresh doesn't play the effect again.
void animateCloudsAway(GameObject* block, float seconds) {
  GameObject* c = clouds(block);
  if (!c || !c->activeSelf()) return;
  // A block with two cloud layers parts them; a single cover fades away upwards.
  if (lvlCloudsAnim* layers = cloudLayers(block)) {
    layers->showCloudAnimation(seconds, 0);
  } else {
    TweenEngine::fade(c, 0, seconds).setIncludeChildren().setEase(engine::Ease::Linear);
    TweenEngine::moveLocalY(c, c->transform()->localPosition().y + 3, seconds).setEase(engine::Ease::Linear);
  }
  // The lambda runs after the delay, when the block may be gone, so it holds a Ref and tests it.
  const engine::Ref<GameObject> ref(c);
  // This tween moves nothing and serves as a timer: for a 2 second effect it switches the clouds
  // off after 2.2 seconds, when the effect has ended.
  TweenEngine::value(c, 0.0f, 1.0f, seconds + 0.2f).setOnComplete([ref] {
    if (GameObject* g = ref.get()) g->setActive(false);
  });
}
}  // namespace

LevelsController::LevelsController() {
  // These strings are what invoke, setOnUpdate and setOnComplete use, so they must match the names
  // given there.
  expose("FillAmountValue", &LevelsController::FillAmountValue);
  expose("playLoadOut", &LevelsController::playLoadOut);
  expose("playDelay", &LevelsController::playDelay);
  expose("BoosterUnlock", &LevelsController::BoosterUnlock);
  expose("moveProfilePic", &LevelsController::moveProfilePic);
  expose("showUnlockEffect", &LevelsController::showUnlockEffect);
  expose("OpenTargetPopup", &LevelsController::OpenTargetPopup);
  expose("ChangeScrollValue", &LevelsController::ChangeScrollValue);
}

// Searches the scene when nothing is stored yet, so callers that come before awake still get the
// map.
LevelsController* LevelsController::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<LevelsController>(true);
  return instance_.get();
}

void LevelsController::awake() { instance_ = this; }

void LevelsController::onDestroy() {
  // Leaves the pointer alone when another map has already taken it over.
  if (instance_.get() == this) instance_ = nullptr;
}

void LevelsController::resetStatics() {
  instance_ = nullptr;
  TotalLevels = 0;
  TotalChallengeLevels = 0;
  IsChallengeMode = false;
  IsNextClicked = false;
  ShouldOpenNextPopup = false;
  IsLoadedFromMenu = false;
  DiscCount = 0;
  LevelSelectionIndex = 0;
}

// The fallback counts only while nothing is saved. Callers pass 0 where "none yet" matters and 1
// where the first level should stand in.
int LevelsController::unlockedLevel(int fallback) {
  return PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, fallback);
}

// ---- geometry ----

int LevelsController::buttonCount(int totalLevels, int initial, int perBlock) {
  // Rounds up to whole blocks. With 32 levels, 15 in the first block and 10 in the others, (32 -
  // 15) % 10 = 7, so 32 + 10 - 7 = 35 buttons. Below 15 levels the remainder is zero or negative
  // and the total comes back unchanged; start() then raises it to the first block's size.
  const int total = std::max(totalLevels, 1);
  const int r = perBlock > 0 ? (total - initial) % perBlock : 0;
  return r >= 1 ? total + perBlock - r : total;
}

int LevelsController::blockCount(int buttons, int initial, int perBlock) {
  // Continuing with 35 buttons: (35 - 15) / 10 + 1 = 3 blocks, the first one included.
  return perBlock > 0 ? std::max(1, (buttons - initial) / perBlock + 1) : 1;
}

float LevelsController::blockOffset(int a, int initial, int perBlock, int blockHeight) {
  if (a < initial || perBlock <= 0) return 0;
  // The division is on integers, so buttons of one block share an offset. With 15 first, 10 per
  // block and a height of 20, index 27 gives 12 / 10 = 1, then 20 + 9.7 = 29.7.
  return static_cast<float>((a - initial) / perBlock * blockHeight) + 10 - 0.3f;
}

int LevelsController::clampedIndex(int levelIndex) const {
  // An empty list gives 0, which button() still answers with null. The inner max keeps the upper
  // bound from falling below the lower one.
  return std::clamp(levelIndex, 0, std::max(0, static_cast<int>(Levels.size()) - 1));
}

LoadLevel* LevelsController::button(int levelIndex) const {
  if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= Levels.size()) return nullptr;
  return Levels[static_cast<size_t>(levelIndex)].get();
}

// Adds the button's place inside its block, held by its parent, to the block's offset: 29.7 plus a
// parent at x 3 gives 32.7. The result isn't limited to Min and Max; callers do that.
float LevelsController::cameraXOf(int levelIndex) const {
  const int a = clampedIndex(levelIndex);
  float x = blockOffset(a, initialLevels, levelsInPrefab, blockHeight);
  if (LoadLevel* b = button(a))
    if (engine::Transform* parent = b->transform()->parent()) x += parent->localPosition().x;
  return x;
}

// ---- map start ----

void LevelsController::start() {
  commonData::isPopupOpened = false;
  prevOpenCount = PlayerPrefs::getInt("prevOpenCount", 1);
  gameOpenCount = PlayerPrefs::getInt("gameOpenCount", 1);
  firstTime = true;
  // At least one level, so the map isn't empty and the star string gets a valid length.
  if (TotalLevels <= 0) TotalLevels = 1;
  // Fewer levels than the first block holds still get the whole first block: its surplus buttons stay
  // locked, past the last level.
  createdLevelsNo = std::max(buttonCount(TotalLevels, initialLevels, levelsInPrefab), initialLevels);
  // The list needs its full size before SetUpLevelDetails runs, as that method writes by index and
  // stops at the list's end.
  Levels.assign(static_cast<size_t>(createdLevelsNo), {});
  lvlNumbers = 1;
  // Taken now, because SetUpLevelDetails counts createdLevelsNo down as it hands out numbers.
  noOfScrollElements = blockCount(createdLevelsNo, initialLevels, levelsInPrefab);
  if (!scrollViews.empty())
    if (CreateScrollElements* view = scrollViews.front().get()) view->PopulateList(0);
  Min = -0.5f;
  // With 3 blocks of height 20 this is 40 - 0.5 + 3 = 42.5.
  Max = static_cast<float>(blockHeight * (noOfScrollElements - 1)) - 0.5f + 3;
  setActive(DialyChallengeIcon, unlockedLevel(0) >= DIALYCHALLENGEUNLOCKLEVELS);
  GSConfig::CheckAchievments();
  setActive(LoadingBar, false);
  // Starts the closing cover, whose last tween step sets off the arrival chain.
  ShowLoading();
  if (!IsLoadedFromMenu) {
    BGSoundManager::Instance()->fadeVolume(1, 0.5f, 0.5f);
    AudioClipManager::Instance()->Play(LevelSelectionSounds::BG);
  }
  // Cleared after use, so the next arrival starts the map's music unless the menu sets it again.
  IsLoadedFromMenu = false;
  StarsStringSet();
  PloverSdkManager* sdk = PloverSdkManager::instance();
  setActive(moreGameButton, !(sdk && sdk->isXiaoMi()));
}

// Called block by block, with lvlNumbers carrying the next number across the calls, so the order
// of calls fixes the numbering. Level n goes to index n - 1, and buttons beyond the list stay
// unnumbered.
void LevelsController::SetUpLevelDetails(GameObject* block) {
  if (!block) return;
  for (LoadLevel* b : block->getComponentsInChildren<LoadLevel>(true)) {
    if (lvlNumbers > static_cast<int>(Levels.size())) break;
    b->CurrentLevelNo = lvlNumbers;
    b->SetLockStatus();
    Levels[static_cast<size_t>(lvlNumbers - 1)] = b;
    if (engine::Transform* parent = b->transform()->parent()) parent->gameObject()->name = "Level" + std::to_string(lvlNumbers);
    ++lvlNumbers;
    --createdLevelsNo;
  }
}

void LevelsController::checkNhideClouds(GameObject* block) {
  // Compares the next number to be handed out with the unlocked level. At 16 against 16 the clouds
  // go at once, except after "next": then they stay, so checkCloudAnimation can part them in view.
  const int u = unlockedLevel(1);
  const int f = lvlNumbers;
  if (f < u || (f == u && !IsNextClicked)) hideClouds(block);
}

// With keepWorld the avatar changes its parent but not its place on screen, and local is ignored;
// moveProfilePic can then glide it over from the old button. Without it the avatar jumps to local.
void LevelsController::placeAvatar(int levelIndex, Vector3 local, float scale, bool keepWorld) {
  GameObject* avatar = ProfilePic.get();
  LoadLevel* b = button(levelIndex);
  if (!avatar || !b) return;
  avatar->transform()->setParent(b->transform(), keepWorld);
  if (!keepWorld) avatar->transform()->setLocalPosition(local);
  avatar->transform()->setLocalScale({scale, scale, scale});
}

// levelNo counts from 1. A refresh with isWithFB keeps the stored camera height and depth and
// doesn't read them again from the camera.
void LevelsController::SetPlayerCurrentLevel(int levelNo, bool isWithFB) {
  const int a = clampedIndex(levelNo - 1);
  GameObject* cam = LevelsCamera.get();
  if (cam && !isWithFB) defaultCameraPos = cam->transform()->localPosition();
  defaultCameraPos.x = cameraXOf(a);
  if (cam) {
    Vector3 at = defaultCameraPos;
    // While Max isn't above 0 there is no upper limit yet, so the wanted x serves as its own
    // bound.
    at.x = std::clamp(at.x, Min, std::max(Min, Max > 0 ? Max : at.x));
    cam->transform()->setLocalPosition(at);
  }
  placeAvatar(a, kAvatarStand, 0.9f, false);
  if (gameConfigs::IsFBLoggedIn) {
    FriendAvatars::showOwnPicture(ProfilePic.get());
    ShowFriendsProfilesPlayfab();
  }
}

void LevelsController::ShowFriendsProfilesPlayfab() {
  // FriendAvatars asks by level number from 1, while button() takes an index from 0; a level
  // without a button answers null.
  FriendAvatars::place([this](int level) { return button(level - 1) ? button(level - 1)->transform() : nullptr; },
                       unlockedLevel(1), TotalLevels);
}

// Locks are renewed first, then camera and avatar, then clouds, each from the saved progress as it
// stands now.
void LevelsController::SetUpLevelsWithFB() {
  for (auto& b : Levels)
    if (b) b->SetLockStatus();
  SetPlayerCurrentLevel(unlockedLevel(0), true);
  const int i = clampedIndex(unlockedLevel(0) - 1);
  if (i > 0) checkNhideCloudsWithFB(i);
}

// For index 27 with 15 in the first block, v is 12 and b is 1: block 2 parts its clouds in view,
// while block 1, passed on the way, loses them at once. The fixed 10 agrees with blockCount only
// when levelsInPrefab is 10 too.
void LevelsController::checkNhideCloudsWithFB(int lvlIndex) {
  const int v = lvlIndex - initialLevels;
  const int b = v / 10;
  if (static_cast<size_t>(b + 1) < instantiatedObj.size()) animateCloudsAway(instantiatedObj[static_cast<size_t>(b + 1)].get(), 2);
  if (v >= 10)
    for (int k = 1; k <= b && static_cast<size_t>(k) < instantiatedObj.size(); ++k)
      hideClouds(instantiatedObj[static_cast<size_t>(k)].get());
}

void LevelsController::StarsStringSet() {
  const std::string stars = PlayerPrefs::getString(StoreManager::levelstarsStr);
  // A string that is long enough ends here, so the backend is written to only when padding was
  // needed.
  if (static_cast<int>(stars.size()) >= TotalLevels) return;
  std::string padded = stars;
  padded.resize(static_cast<size_t>(TotalLevels), '0');
  PlayerPrefs::setString(StoreManager::levelstarsStr, padded);
  if (PlayFabHandler* backend = PlayFabHandler::Instance()) backend->SetPlayerData({StoreManager::levelstarsStr}, {padded});
}

void LevelsController::showLvlTopImg() { setActive(lvlTopImg, true); }
void LevelsController::hideLvlTopImg() { setActive(lvlTopImg, false); }

engine::Routine LevelsController::playPageAnimSound(float waitTime, int index) {
  // Waits first; an index other than 0 or 1 then plays nothing.
  co_await engine::wait(waitTime);
  if (index == 1) AudioClipManager::Instance()->Play(LevelSelectionSounds::Loading);
  if (index == 0) AudioClipManager::Instance()->Play(LevelSelectionSounds::SlideOut);
}

void LevelsController::showMoreGame() {
  if (PloverSdkManager* sdk = PloverSdkManager::instance()) sdk->showMoreGame();
  // The publisher's more-games page has no counterpart in this edition: the player is told so.
  Notice::show(kNoMoreGamesKey, kNoMoreGamesEnglish);
}

// ---- drag ----

void LevelsController::update() {
  const bool down = engine::Input::getMouseButtonDown(0);
  const bool held = engine::Input::getMouseButton(0);
  const bool up = engine::Input::getMouseButtonUp(0);
  dragStep(down, held, up, engine::Input::mousePosition().x);
}

void LevelsController::dragStep(bool down, bool held, bool up, float pointerX) {
  (void)held;
  // While a popup is open or the move to the next level runs, the drag stands still, and offset
  // keeps its value for later.
  if (commonData::isPopupOpened || FBMainMenu::IsFBPopupOpened || IsNextClicked) return;
  if (down) {
    pressed = true;
    // On the frame of the press xdiff therefore comes out as 0, which stops a glide still running.
    initX = pointerX;
  }
  if (up) {
    pressed = false;
    offset *= 0.7f;
  } else if (pressed) {
    xdiff = pointerX - initX;
    initX = pointerX;
    // With a smoothFactor of 0.02, 8 units of pointer movement give 8 * 0.5 * 0.02 = 0.08, and the
    // camera goes back by that much. After release it fades to 0.056, then about 0.039.
    offset = xdiff * 0.5f * smoothFactor;
  } else {
    offset *= 0.7f;
  }
  GameObject* cam = LevelsCamera.get();
  if (!cam) return;
  Vector3 at = cam->transform()->localPosition();
  at.x = std::clamp(at.x - offset, Min, std::max(Min, Max));
  cam->transform()->setLocalPosition(at);
  // Tested on the offset and not on the camera's real movement, so a pull at the end of the map
  // also stops counting as a tap.
  if (std::fabs(offset) > 0.05f) directClick = false;
}

// ---- the cover ----

void LevelsController::ShowLoading() {
  if (engine::Image* cover = LoadingBG.get()) cover->setEnabled(true);
  invoke("playLoadOut", 0.25f);
  if (loadingHelp* help = loadingHelp::Instance()) help->showTitleOnly();
  setCoverSize(LoadingBG.get(), kCoverSize);
  if (GameObject* image = loadingImage.get()) image->transform()->setLocalScale({0.7f, 0.7f, 0.7f});
  // Two cover tweens running together would set the size against each other, so the earlier one is
  // stopped.
  TweenEngine::stop(coverTween_);
  coverTween_ = TweenEngine::value(gameObject(), kCoverSize, 0.0f, kCoverSeconds)
                    .setEase(engine::Ease::Linear)
                    .setOnUpdate("FillAmountValue")
                    .id();
  if (GameObject* image = loadingImage.get())
    TweenEngine::scale(image, {0, 0, 0}, 0.1f).setDelay(0.2f).setEase(engine::Ease::Linear).setAxes(true, true, false);
}

void LevelsController::ShowLoadingBG() {
  setActive(LoadingPanel, true);
  if (engine::Image* cover = LoadingBG.get()) cover->setEnabled(true);
  invoke("playDelay", 0.25f);
  if (loadingHelp* help = loadingHelp::Instance()) {
    const int tips = static_cast<int>(help->helpPrefabs.size());
    // Every tip may come up, the last one too.
    loadingHelp::helpIndex = tips > 0 ? engine::Random::range(0, tips) : 0;
    help->showHelp();
  }
  // A closing tween left running would still reach 0 and set off the arrival chain behind the
  // growing cover.
  TweenEngine::stop(coverTween_);
  // Starts at 0.1 and not 0, because FillAmountValue takes 0 as "uncovered" and would open the
  // arrival's pages.
  coverTween_ = TweenEngine::value(gameObject(), 0.1f, kCoverSize, kCoverSeconds)
                    .setEase(engine::Ease::Linear)
                    .setOnUpdate("FillAmountValue")
                    .id();
  if (GameObject* image = loadingImage.get()) {
    // Ends the shrinking that ShowLoading may have left on the image before it grows again.
    TweenEngine::stop(image);
    TweenEngine::scale(image, {0.7f, 0.7f, 0.7f}, 0.1f).setDelay(0.3f).setEase(engine::Ease::Linear).setAxes(true, true, false);
  }
}

void LevelsController::playLoadOut() { AudioClipManager::Instance()->Play(LevelSelectionSounds::SlideOut); }
void LevelsController::playDelay() { AudioClipManager::Instance()->Play(LevelSelectionSounds::Loading); }

// Sets the cover's size at each tween step. Above 0 that is all; the step at 0 hides the cover and
// gives the arrival to the first taker, in the order reward, lives, offer, booster chain.
void LevelsController::FillAmountValue(float currentVal) {
  engine::Image* cover = LoadingBG.get();
  setCoverSize(cover, currentVal);
  if (currentVal > 0) return;
  if (cover) cover->setEnabled(false);
  setActive(LoadingBar, true);
  setActive(LoadingPanel, false);
  // An arrival that opens the first-visit reward opens nothing else.
  if (DownLoadReward::OpenIfDue()) {
    // The reward holds this arrival's turn.
  } else if (LevelFail::OpenBuyLivesPopup) {
    BuyLives::OpenPage();
    if (SettingPanel* s = SettingPanel::Instance()) s->HideLevelSelectionButtons();
    // Cleared once used, so the lives page doesn't open again on the next arrival.
    LevelFail::OpenBuyLivesPopup = false;
  } else if (!openArrivalOffer()) {
    BoosterUnlock();
  }
  // Raised after the choice, so whatever opened above still saw the count of earlier arrivals.
  ++DiscCount;
}

// ---- the return chain ----

void LevelsController::BoosterUnlock() {
  if (CheckBoosterUnlocked()) return;
  if (ShouldOpenNextPopup)
    OpenNextLevel();
  else if (IsNextClicked)
    MoveToNextLevel();
}

// Goes on with the chain half a second later.
void LevelsController::BoosterUnlockWithDelay() { invoke("BoosterUnlock", 0.5f); }

// Returns true when an announcement has opened and the chain must wait. A saved key marks a
// booster as dealt with. For an unlock level of 8, a player at 9 gets the announcement, one at 12
// only gets the key, and one at 8 is left for later.
bool LevelsController::CheckBoosterUnlocked() {
  const int u = unlockedLevel(0);
  for (size_t i = 0; i < StoreManager::BoosterUnlockLevels.size() && i < StoreManager::BoosterUnlockStrings.size(); ++i) {
    const int L = StoreManager::BoosterUnlockLevels[i];
    const std::string& K = StoreManager::BoosterUnlockStrings[i];
    // Boosters with level 0 are open from the beginning and get their key without an announcement.
    if (L == 0) PlayerPrefs::setInt(K, 1);
    if (PlayerPrefs::hasKey(K)) continue;
    if (u == L + 1) {
      // Saved before the panel opens, so the check that follows its closing passes this booster
      // by.
      PlayerPrefs::setInt(K, 1);
      // The announcement holds the turn: closing it goes on with the chain. Without one the chain goes on.
      BoosterUnlockPanel* panel = BoosterUnlockPanel::Instance();
      if (panel) panel->Open(static_cast<int>(i));
      return panel != nullptr;
    }
    if (u > L + 1) PlayerPrefs::setInt(K, 1);
  }
  return false;
}

void LevelsController::OpenNextLevel() {
  if (IsChallengeMode) {
    if (ChallengeModePanel* list = ChallengeModePanel::Instance()) list->OpenLevel(TeskLevelParserXML::currentLevel + 1);
  } else {
    ++TeskLevelParserXML::currentLevel;
    if (TargetPopup* popup = TargetPopup::Instance()) startRoutine(popup->Open(0.0f));
  }
  // Cleared so that the next run of the chain doesn't open a further level.
  ShouldOpenNextPopup = false;
}

// In challenge mode the list opens the challenge directly: an unlocked challenge 4 becomes level
// 1004. Otherwise camera and avatar set out for the new button, and the popup follows at the end
// of the chain.
void LevelsController::MoveToNextLevel() {
  if (IsChallengeMode) {
    if (ChallengeModePanel* list = ChallengeModePanel::Instance())
      list->OpenLevel(ChallengeModePanel::unlockedChallenge() + 1000);
    return;
  }
  const int b = clampedIndex(unlockedLevel(0) - 1);
  GameObject* cam = LevelsCamera.get();
  if (cam) defaultCameraPos = cam->transform()->localPosition();
  // Limited here, because the tween below moves the camera straight to this value without passing
  // through the drag's clamp.
  defaultCameraPos.x = std::clamp(cameraXOf(b), Min, std::max(Min, Max));
  // keepWorld leaves the avatar where it was seen, as the starting point for moveProfilePic.
  placeAvatar(b, {}, 0.7f, true);
  if (cam) TweenEngine::moveLocalX(cam, defaultCameraPos.x, kMoveSeconds);
  // Set before the chain goes on, so the number is in place when OpenTargetPopup opens the popup.
  TeskLevelParserXML::currentLevel = unlockedLevel(0);
  startRoutine(checkCloudAnimation(b, 1.6f), "checkCloudAnimation");
}

engine::Routine LevelsController::checkCloudAnimation(int lvlIndex, float waitTime) {
  co_await engine::nextFrame();
  const int v = lvlIndex - initialLevels;
  // A remainder means the level lies inside a block already reached, so nothing is to be revealed.
  // With 15 in the first block, index 17 gives 2 and the avatar moves at once; index 25 gives 0,
  // the first button of a new block.
  if (v % 10 != 0) {
    if (GameObject* cam = LevelsCamera.get()) TweenEngine::moveLocalX(cam, defaultCameraPos.x, kMoveSeconds);
    moveProfilePic();
    co_return;
  }
  // MoveToNextLevel passes 1.6 seconds, just over the camera's 1.5, so the clouds part after the
  // camera has arrived.
  co_await engine::wait(waitTime);
  // Index 15 gives 0 / 10 + 1 = 1, the block after the first; index 25 gives 2.
  const size_t block = static_cast<size_t>(v / 10 + 1);
  GameObject* opened = block < instantiatedObj.size() ? instantiatedObj[block].get() : nullptr;
  if (opened) animateCloudsAway(opened, 2);
  // The reveal's end moves the avatar on; a block with nothing to reveal moves it at once, so the map is
  // never left locked with IsNextClicked set.
  auto* theme = opened ? opened->getComponent<themeObjsAnimation>() : nullptr;
  if (theme && !theme->objList.empty())
    theme->scaleObjs(0.5f, 1.5f, LevelsCamera.get(), defaultCameraPos.x);
  else
    moveProfilePic();
}

// The target is local to the new button, which is already the avatar's parent, so the avatar
// glides there from its old place. Its arrival calls showUnlockEffect.
void LevelsController::moveProfilePic() {
  GameObject* avatar = ProfilePic.get();
  if (!avatar) return;
  TweenEngine::moveLocal(avatar, kAvatarMoved, kMoveSeconds).setOnComplete(gameObject(), "showUnlockEffect");
}

void LevelsController::showUnlockEffect() {
  if (LoadLevel* b = button(unlockedLevel(0) - 1)) b->showUnlcokEffect();
  // Leaves 0.9 seconds for the effect before the button is unlocked and the popup opens.
  invoke("OpenTargetPopup", 0.9f);
}

void LevelsController::OpenTargetPopup() {
  // The level-up the win left pending is shown now.
  WinningConditions::Maxlevelplayed = false;
  if (LoadLevel* b = button(unlockedLevel(0) - 1)) b->Unlock();
  if (TargetPopup* popup = TargetPopup::Instance()) startRoutine(popup->Open(0.5f));
}

// ---- background colour, culling, scrollbar mode ----

engine::Color LevelsController::SetColor(engine::Color current, engine::Color target, float progress) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  return {current.r + (target.r - current.r) * t, current.g + (target.g - current.g) * t,
          current.b + (target.b - current.b) * t, current.a + (target.a - current.a) * t};
}

// Colours repeat every L2. With limits 60, 120, 180 and a block height of 20, v = 70 leaves 10 and
// is halfway from colour 0 to 1, v = 130 halfway from 1 to 2, and v = 190 halfway from 2 back to
// 0. Each blend takes one block height, then the colour holds. The limits must rise and be above
// zero, since they divide.
engine::Color LevelsController::FindColor(float currentVal) {
  const float h = static_cast<float>(std::max(blockHeight, 1));
  const float v = currentVal - Min + h;
  // Updated even when there are too few colours. With v = 45, height 20 and 3 blocks it is |3 - 2|
  // = 1.
  LevelSelectionIndex = std::abs(noOfScrollElements - static_cast<int>(v) / std::max(blockHeight, 1));
  // The blends need three colours; with fewer, white is returned and the background keeps its
  // colour.
  if (BGColors.size() < 3) return engine::Color::white();
  const float L0 = static_cast<float>(themeLimits[0]), L1 = static_cast<float>(themeLimits[1]),
              L2 = static_cast<float>(themeLimits[2]);
  engine::Color from = BGColors[0], to = BGColors[0];
  float b = 0;
  if (v >= L0) {
    b = std::fmod(v, L2);
    if (b >= L1) {
      b = std::fmod(b, L1);
      if (b >= L0) {
        b = std::fmod(b, L0);
        from = BGColors[0], to = BGColors[1];
      } else {
        from = BGColors[1], to = BGColors[2];
      }
    } else if (b >= L0) {
      b = std::fmod(b, L0);
      from = BGColors[0], to = BGColors[1];
    } else {
      from = BGColors[2], to = BGColors[0];
    }
  }
  // Below the first limit the first colour stands without a blend, so the map's start doesn't fade
  // in from the last one.
  const engine::Color c = v < L0 ? BGColors[0] : SetColor(from, to, b < h ? b / h : 1);
  if (engine::SpriteRenderer* bg = BG.get()) bg->color = c;
  return c;
}

// Scrollbar counterpart of SetPlayerCurrentLevel: index 30 with 4 blocks sets the bar to 30 / 15 /
// 4 = 0.5. The max avoids a division by zero before the blocks are counted.
void LevelsController::SetPlayerPositon() {
  const int b = clampedIndex(unlockedLevel(0) - 1);
  if (engine::Slider* bar = LevelsScrollbar.get())
    bar->setValue(static_cast<float>(b) / 15.0f / static_cast<float>(std::max(noOfScrollElements, 1)));
  placeAvatar(b, {0, 0, 1}, 1, false);
}

void LevelsController::ChangeScrollValue(float val) {
  if (engine::Slider* bar = LevelsScrollbar.get()) bar->setValue(val);
}
