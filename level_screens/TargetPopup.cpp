/*
 * Prepares a chosen level, shows its goal and starts it. Both Open overloads run prepare, which
 * resets the level record and loads the board, then MoveIntoCamera, which opens the popup, and
 * last the button reveal, which puts it on the back-key stack. From there control goes either to
 * PlayThisLevel, which loads the game scene, or to a close, where followUp restores the map's
 * controls. Two flags guard the overlaps: revealing_ lets an interrupted reveal be taken up again,
 * and levelLoading_ blocks closing once a level is loading.
 */
#include "level_screens/TargetPopup.h"

#include "level_map/LoadThisLevel.h"

#include "board/TeskLevelParserXML.h"
#include "economy/BoosterStatus.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/counts/StoreManager.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_map/ChallengeModePanel.h"
#include "level_map/LevelsController.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BGSoundManager.h"
#include "shell/ProgressBar.h"
#include "shell/SettingPanel.h"
#include "shell/services/languageSetup.h"
#include "social/FriendsList.h"
#include "social/SliderControlHorizontal.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
std::string text(const std::string& key) {
  const languageSetup* l = languageSetup::langObj.get();
  // Without a language object the label is empty, so the lines built from it still appear, with
  // only their number.
  return l ? l->getNsetText(key) : std::string{};
}

void setSprite(GameObject* g, const std::string& sprite) {
  if (!g) return;
  // The sprite may sit on a scene renderer or on a UI image; whichever component the object has is
  // updated.
  if (auto* r = g->getComponent<engine::SpriteRenderer>()) r->sprite = sprite;
  if (auto* i = g->getComponent<engine::Image>()) i->sprite = sprite;
}

// A button's entrance: from nothing over 0.2 s, then a springy punch.
void popButton(GameObject* b) {
  // The tween made with from() ends at the scale the button has when it is made, so full size is
  // set first.
  b->transform()->setLocalScale({1, 1, 1});
  b->transform()->setLocalEulerAngles({0, 0, 0});
  b->setActive(true);
  TweenEngine::scale(b, {0, 0, 1}, 0.2f).setAxes(true, true, false).setEase(engine::Ease::Linear).from();
  TweenEngine::punchScale(b, {-0.2f, 0.2f, 0}, 1.2f).setDelay(0.25f).setOverwrite(false);
}

void hideSideButtons() {
  if (SettingPanel* s = SettingPanel::Instance()) s->HideLevelSelectionButtons();
}
}  // namespace

TargetPopup::TargetPopup() : Popup(popupStyles::TargetPopup) {
  expose("PlayThisLevel", &TargetPopup::PlayThisLevel);
  expose("MoveIntoCamera", &TargetPopup::MoveIntoCamera);
}

TargetPopup* TargetPopup::Instance() {
  // Unlike the quit board, this popup is only looked up and not created, so the result is null in
  // a scene that has none.
  if (!instance_) instance_ = GameObject::findObjectOfType<TargetPopup>(true);
  return instance_.get();
}

void TargetPopup::awake() {
  instance_ = this;
  LevelStars = engine::PlayerPrefs::getString(StoreManager::levelstarsStr);
  Popup::awake();
}

void TargetPopup::onDestroy() {
  Popup::onDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void TargetPopup::resetStatics() {
  instance_ = nullptr;
  PregameValues.reset();
}

void TargetPopup::Resettarget() {
  // This is a reference to the shared record of the current level, so the assignments below change
  // what other code reads at once.
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  vo.score = 0;
  vo.timebase = 0;
  vo.moves = 200;
  vo.showhelp = 0;
  vo.BearCount = 0;
  vo.isGlassToBreak = false;
  vo.starsScoreNumber = 0;
  vo.collectPowerupTargets.reset();
  // New lists replace the old ones instead of being zeroed in place, so a holder of the earlier
  // shared list does not see its values change.
  vo.PowerupFallTarget = makeSharedInts(15);
  vo.PowerupFallPercentage = makeSharedInts(15);
  vo.eliminatePreStartMatch = true;
  vo.HiddenCandiesCount = 0;
  vo.FourCandiesCount = 0;
  vo.TwoCandiesCount = 0;
  vo.IsWordGame = false;
  WinningConditions::givenWord.clear();
  WinningConditions::trimWord.clear();
  // Each per-board list gets one entry for every board slot, so indexing by slot stays in range
  // even for boards the level does not use.
  const size_t n = LevelVO::kBoardSlots;
  for (auto* list : {&vo.FrozenCount, &vo.lockCount, &vo.rockCount, &vo.ShaddedpanelCount, &vo.ChocolateCount,
                     &vo.treasuresCount, &vo.treasuresonStage})
    list->assign(n, 0);
  vo.ColorBlockerCount.assign(n, {0, 0, 0, 0, 0, 0});
  vo.collectTargets.assign(n, {});
  ExtraPack::Switchfreely = false;
  Extrapack_btns::selectedPowerIs.clear();
  TeskLevelParserXML::ResetAllVals();
}

void TargetPopup::prepare() {
  // The reset comes before the load further down; the other way round it would put the record back
  // to its blank values, score 0 included, and the target line would lose its number.
  Resettarget();
  ResetBoosters();
  ResetStars();
  onLevelClick = true;
  // This has to be false before MoveIntoCamera runs. Left true by an interrupted reveal, it would
  // make that method start a reveal with the previous level's star count.
  revealing_ = false;
  // Opening a level again lifts the block that PlayThisLevel puts on closing.
  levelLoading_ = false;
  PregameValues = TeskLevelParserXML::getMyBoardColumnsData(TeskLevelParserXML::currentLevel);
  if (!PregameValues)
    engine::log::warning("level " + std::to_string(TeskLevelParserXML::currentLevel) +
                         ": no level document is loaded, so the level has no board");
  LevelStars = engine::PlayerPrefs::getString(StoreManager::levelstarsStr);
}

void TargetPopup::Open(int StarsGot) {
  // The preparation comes first because MoveIntoCamera and the reveal depend on the flags it
  // resets.
  prepare();
  MoveIntoCamera();
  // Refused (another popup holds the open mark): no reveal, so nothing registers for a hidden popup.
  if (isOpen()) startRoutine(ShowButtonAnimation(kButtonsWait, StarsGot), "reveal");
  SetLevelData();
  hideSideButtons();
}

engine::Routine TargetPopup::Open(float waitTime) {
  prepare();
  // The texts are filled before the wait, so they are already right when the popup appears.
  SetLevelData();
  hideSideButtons();
  co_await engine::wait(waitTime);
  engine::Ref<TargetPopup> self(this);
  MoveIntoCamera();
  // The reference is tested after MoveIntoCamera, so no routine is started on a popup that has
  // gone away in the meantime.
  if (self && isOpen()) startRoutine(ShowButtonAnimation(kButtonsWait, 0), "reveal");
  // The flag is cleared even when the opening was refused, so a refusal does not leave it set.
  LevelsController::IsNextClicked = false;
}

void TargetPopup::ResetBoosters() {
  // The picks live in memory from the tap to the next start: a new start begins with none.
  for (int i = 0; i < preLevel::kBoosters; ++i) preLevel::setPicked(i, false);
  // The status check follows the clearing of the picks, so each booster button refreshes from the
  // new state.
  for (BoosterStatus* b : BoosterStatus::all()) b->CheckStatus();
}

void TargetPopup::ResetStars() {
  for (auto& s : Stars) setSprite(s.get(), StarSprites[1]);
}

void TargetPopup::MoveIntoCamera() {
  if (GameObject* p = particles.get()) {
    engine::Vector3 at = p->transform()->localPosition();
    // followUp parks the particles at x 100 when the popup closes; this brings them back, and only
    // x is touched.
    at.x = 3.6f;
    p->transform()->setLocalPosition(at);
  }
  Popup::Open();
  // Back from a popup that hid it while its buttons were still coming in: they come in now, and the popup
  // takes the back key and its close again.
  if (revealing_ && isOpen()) startRoutine(ShowButtonAnimation(0, revealStars_), "reveal");
}

void TargetPopup::opened() {
  if (GameObject* panel = PopupPanel.get()) {
    panel->transform()->setLocalEulerAngles({0, 0, 0});
    panel->transform()->setLocalScale({0.8f, 0.8f, 1});
  }
  // A close's motion still under way ends here: the strip comes in again from its place.
  stopRoutine("closing");
  if (GameObject* strip = FBStrip.get()) {
    TweenEngine::stop(strip);
    // Stopping the tween comes first, otherwise it would go on moving the strip away from the
    // place set here.
    strip->transform()->setLocalPosition(stripHome());
    strip->setActive(false);
  }
  AudioClipManager::Instance()->Play(LevelSelectionSounds::Loading);
  if (LevelsController* map = LevelsController::Instance()) map->showLvlTopImg();
}

void TargetPopup::ActiveTint() {
  if (GameObject* strip = FBStrip.get()) {
    const engine::Vector3 home = stripHome();
    // The strip starts 100 units above its resting place and falls onto it.
    strip->transform()->setLocalPosition(home + engine::Vector3{0, 100, 0});
    strip->setActive(true);
    TweenEngine::moveLocal(strip, home, 0.3f).setEase(engine::Ease::OutBounce);
  }
  // The friends' scores are asked for once an open, not again when the popup comes back.
  if (onLevelClick) SliderControlHorizontal::ShowingFriendsProfiles(true);
  Popup::ActiveTint();
  // The flag goes down only after the scores were requested; prepare raises it again for the next
  // level.
  onLevelClick = false;
}

engine::Routine TargetPopup::ShowButtonAnimation(float waitTime, int starsGot) {
  // The flag and the star count are stored before the first wait. If the popup is hidden during
  // the reveal, MoveIntoCamera finds them and starts the routine again with the same stars and no
  // initial wait.
  revealing_ = true;
  revealStars_ = starsGot;
  for (auto& b : Buttons)
    if (b) b->setActive(false);
  if (GirlCharactor) GirlCharactor->setActive(false);
  co_await engine::wait(waitTime);
  if (GameObject* girl = GirlCharactor.get()) {
    girl->setActive(true);
    TweenEngine::scale(girl, {0, 0, 0}, 2).setEase(engine::Ease::OutElastic).from();
  }
  // A count of 2 lights the first two images and leaves the others as ResetStars set them; a count
  // above the number of images is cut off by the first condition.
  for (size_t i = 0; i < Stars.size() && static_cast<int>(i) < starsGot; ++i) setSprite(Stars[i].get(), StarSprites[0]);
  const size_t n = Buttons.size();
  // The last two buttons are left for the choice below. With five buttons and the usual wait, the
  // first three pop at 0.25, 0.45 and 0.65 s and the chosen one at 0.85 s. Writing i + 2 < n
  // avoids the subtraction n - 2, which would wrap to a huge unsigned number for a list shorter
  // than two.
  for (size_t i = 0; i + 2 < n; ++i) {
    if (GameObject* b = Buttons[i].get()) popButton(b);
    co_await engine::wait(kButtonGap);
  }
  if (n >= 2) {
    // The logged-in and logged-out alternatives: the friends' board, or connect.
    const bool loggedIn = gameConfigs::IsFBLoggedIn;
    // Logged in, the last button is shown and the one before it hidden; logged out, the reverse.
    GameObject* shown = Buttons[loggedIn ? n - 1 : n - 2].get();
    if (GameObject* hidden = Buttons[loggedIn ? n - 2 : n - 1].get()) hidden->setActive(false);
    if (shown) popButton(shown);
  }
  // Registration waits until the buttons are in, and revealing_ drops only afterwards, so a reveal
  // cut short before this point is still repeated in full.
  registerOnStack();
  revealing_ = false;
}

void TargetPopup::SetLevelData() {
  if (engine::Text* t = LevelText.get())
    t->text = levelLine(TeskLevelParserXML::currentLevel, LevelsController::IsChallengeMode);
  // This reads the score from the level record, so it must run after prepare.
  if (engine::Text* t = TargetText.get()) t->text = targetLine(TeskLevelParserXML::currentLevelVo().score);
}

std::string TargetPopup::levelLine(int level, bool challenge) {
  // Challenge levels are numbered from 1000 upwards internally: level 1007 reads as 7, while an
  // ordinary level 42 stays 42.
  return text("lvl") + " " + std::to_string(challenge ? level - 1000 : level);
}

std::string TargetPopup::targetLine(float score) {
  // A level with a positive score target shows that number without its fraction, so 2500.5 becomes
  // 2500; a score of 0 means the goal is to collect objects.
  if (score > 0) return text("reachscr") + " " + std::to_string(static_cast<long long>(score)) + " ";
  return text("clctobj");
}

void TargetPopup::PlayThisLevel() {
  // A press that arrives when the popup is not open must not start a level.
  if (!isOpen()) return;
  if (SliderControlHorizontal* strip = SliderControlHorizontal::mee.get()) strip->HideMe();
  BeatenFriends::CurrentPlayerLevelBestScore = 0;
  // The first levels' scripted steps follow the level last started, from either map.
  LoadThisLevel::lvlnum = TeskLevelParserXML::currentLevel;
  BGSoundManager::Instance()->fadeVolume(0, 1);
  if (LevelsController* map = LevelsController::Instance()) map->ShowLoadingBG();
  // From here both Close overloads return at once, which keeps the popup and its loading routine
  // alive.
  levelLoading_ = true;
  // A second press during the 0.6 s wait restarts the wait instead of leaving two routines that
  // would each load the scene.
  stopRoutine("loadNextScene");
  startRoutine(loadNextScene(kPlaySceneDelay, "InGame"), "loadNextScene");
}

// The scene name is taken by value because the routine resumes long after the caller's string may
// be gone.
engine::Routine TargetPopup::loadNextScene(float waitTime, std::string sceneName) {
  co_await engine::wait(waitTime);
  auto load = engine::SceneManager::loadSceneAsync(sceneName);
  // The load handle is moved to the progress bar, which takes over its ownership from this
  // routine.
  if (ProgressBar* bar = ProgressBar::Instance()) bar->AsyncOperationObj = std::move(load);
}

void TargetPopup::Close() {
  // Play was pressed: the level loads under the map's cover from this popup's routine, which a close would
  // end with the popup's hiding, leaving the map covered with nothing to press.
  if (levelLoading_) return;
  Popup::Close();
}

void TargetPopup::Close(bool isManualClose) {
  if (levelLoading_) return;
  // Only a close by hand takes the full path through Popup::Close; the other hides the popup and
  // keeps its place on the stack, so it can come back.
  if (isManualClose)
    Popup::Close();
  else
    hideKeepingStack();
}

engine::Vector3 TargetPopup::stripHome() {
  // The position is stored on the first call, which therefore has to happen while the strip is at
  // rest; opened asks for it before any motion of this popup's own begins. With no strip the
  // stored place is the zero vector.
  if (!stripHome_) {
    const GameObject* strip = FBStrip.get();
    stripHome_ = strip ? strip->transform()->localPosition() : engine::Vector3{};
  }
  return *stripHome_;
}

bool TargetPopup::hideInOwnWay() {
  engine::Ref<GameObject> strip = FBStrip;
  // A strip that is not showing has nothing to animate, but the routine below still runs, because
  // it also shrinks and hides the popup.
  if (GameObject* s = strip.get(); s && s->activeSelf())
    TweenEngine::moveLocal(s, stripHome() + engine::Vector3{0, kStripRise, 0}, kStripRiseSeconds)
        .setEase(engine::Ease::InBack);
  // The name matters: opened stops the routine called "closing", so reopening during the rise does
  // not let the old close hide the strip again.
  startRoutine(Deactive(strip, kStripRiseSeconds), "closing");
  return true;
}

engine::Routine TargetPopup::Deactive(engine::Ref<GameObject> strip, float wait) {
  // Tweens still running on the popup's own object are ended before the panel's shrink begins.
  TweenEngine::stop(gameObject());
  if (GameObject* panel = PopupPanel.get())
    TweenEngine::scale(panel, {0, 0, 0}, kPanelShrinkSeconds).setAxes(true, true, false).setEase(engine::Ease::InBack);
  co_await engine::wait(wait);
  if (GameObject* s = strip.get()) {
    TweenEngine::stop(s);
    s->setActive(false);
    // The strip goes back to its resting place only after it is hidden, so the jump down from the
    // raised position is not seen.
    s->transform()->setLocalPosition(stripHome());
  }
  // The hiding of the popup itself is scheduled by name and comes after the strip's wait, giving
  // the 0.4 s shrink of the panel time to finish.
  invoke("Deactive", kHideAfterClose);
}

void TargetPopup::followUp() {
  if (GameObject* p = particles.get()) {
    engine::Vector3 at = p->transform()->localPosition();
    // The particles are moved far to the side and stay active; MoveIntoCamera fetches them back.
    at.x = 100;
    p->transform()->setLocalPosition(at);
  }
  AudioClipManager::Instance()->Play(LevelSelectionSounds::Button);
  LevelsController* map = LevelsController::Instance();
  if (map) map->hideLvlTopImg();
  if (LevelsController::IsChallengeMode) {
    // The mode is switched off before the list returns, so an ordinary level picked next is not
    // labelled as a challenge.
    LevelsController::IsChallengeMode = false;
    // The list comes back on the map's object: it outlives this popup's hiding.
    if (ChallengeModePanel* list = ChallengeModePanel::Instance(); list && map)
      map->startRoutine(list->Open(kChallengeReopen));
  } else if (SettingPanel* s = SettingPanel::Instance()) {
    // Outside the challenge mode the side buttons hidden by Open come back here.
    s->ShowLevelSelectionButtons();
  }
}
