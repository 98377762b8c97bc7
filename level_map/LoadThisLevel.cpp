/*
 * Keeps a button of the older map in step with the stored progress and starts what it stands for.
 * LController's setup event drives the drawing: the handler reads the number from the button's
 * text, then derives lock and stars from it. Taps arrive through two delayed calls, one acting on
 * the object's name and one starting a level or a challenge. The latter works from the numbers and
 * the lock that the event left in the fields, so the event has to come before a tap. The member
 * IsChallengeMode describes this button alone, while the flags on LController and LevelsController
 * describe the level being started.
 */
#include "level_map/LoadThisLevel.h"

#include <algorithm>
#include <charconv>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "effects/bar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "level_map/LController.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadLevel.h"
#include "level_map/TargetBoard.h"
#include "level_screens/QuitBoard.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/FadeImage.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
constexpr engine::Vector3 kPunch{0.4f, 0.2f, 0};
constexpr float kPunchSeconds = 0.8f;

// True only when the next button was used and the newest level was the one played; either flag
// alone keeps the normal lock rule.
bool movePending() { return LController::isnextClicked && WinningConditions::Maxlevelplayed; }
}  // namespace

LoadThisLevel::LoadThisLevel() {
  // These names must match the strings passed to invoke in the mouse handlers.
  expose("AfterClick", &LoadThisLevel::AfterClick);
  expose("AfterClickUp", &LoadThisLevel::AfterClickUp);
  expose("CheckLocks", &LoadThisLevel::CheckLocks);
  expose("starSetupFun", &LoadThisLevel::starSetupFun);
}

bool LoadThisLevel::locked(int n, int counter, bool pending) {
  // Tested first, so a pending move shuts even number 1 when the counter is 1. With counter 5 and
  // nothing pending, 5 is open and 6 locked; with a move pending, 5 is locked as well.
  if (pending && n == counter) return true;
  return counter < n && n != 1;
}

int LoadThisLevel::shownStars(const std::string& stars, int number, int total) {
  // The range test precedes the string lookup, so leftover digits past the last level are ignored.
  // For a total of 50 and the string "312", number 2 gives 1, number 4 gives 0 and number 51 gives
  // -1.
  if (number > total) return -1;
  if (number < 1 || static_cast<size_t>(number) > stars.size()) return 0;
  const char d = stars[static_cast<size_t>(number - 1)];
  return d >= '1' && d <= '3' ? d - '0' : 0;
}

int LoadThisLevel::buttonNumber() const {
  auto* text = gameObject()->getComponentInChildren<engine::TextMesh>(true);
  if (!text) return 0;
  int n = 0;
  const std::string& s = text->text;
  // Parsing stops at the first non-digit, so "12a" reads as 12. Empty text, a leading space or a
  // value too big for int reports an error and becomes 0.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc{} ? n : 0;
}

void LoadThisLevel::awake() {
  // Each button overwrites this, so it refers to the one that woke last.
  mee = this;
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
}

void LoadThisLevel::onEnable() {
  // The flag pairs each add with one remove, so repeated enabling can't register the handler
  // twice.
  if (listening_) return;
  LController::lvlUnlockSetupEvent.add(this, &LoadThisLevel::lvlsUnlockSetupEventHandler);
  listening_ = true;
}

void LoadThisLevel::onDisable() {
  if (!listening_) return;
  LController::lvlUnlockSetupEvent.remove(this, &LoadThisLevel::lvlsUnlockSetupEventHandler);
  listening_ = false;
}

void LoadThisLevel::start() {
  bar::barDisplay = 0;
  // Gives a node its lock at once, without waiting for the setup event.
  if (IsChallengeMode) CheckChallengeLocks();
}

void LoadThisLevel::CheckLocks() {
  // Uses clevel as it stands, so the caller must have read the button's number first.
  isLocked = locked(clevel, LController::unlockedLevel(), movePending());
  engine::Transform* icon = transform()->find("Level_Icon");
  if (auto* r = icon ? icon->gameObject()->getComponent<engine::SpriteRenderer>() : nullptr)
    r->color = {1, 1, 1, isLocked ? kLockedAlpha : 1.0f};
}

void LoadThisLevel::CheckChallengeLocks() {
  // Unlike CheckLocks, this reads the number itself, which lets start call it before any event has
  // come.
  clevelDcm = buttonNumber();
  const int counter = PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 0);
  isLockedDcm = locked(clevelDcm, counter, movePending());
  if (engine::Transform* lock = transform()->find("Lock")) lock->gameObject()->setActive(isLockedDcm);
}

void LoadThisLevel::starSetupFun() {
  const int shown = shownStars(PlayerPrefs::getString(StoreManager::levelstarsStr), buttonNumber(), LController::totallevels);
  for (engine::Transform* c : transform()->children()) {
    const std::string& name = c->gameObject()->name;
    if (name != "Star1" && name != "Star2" && name != "Star3") continue;
    // The last character of the name gives a threshold of 0, 1 or 2. With 2 stars shown, Star1 and
    // Star2 are on and Star3 is off; 0 and -1 both hide all three.
    c->gameObject()->setActive(shown > name.back() - '1');
  }
}

void LoadThisLevel::lvlsUnlockSetupEventHandler() {
  if (engine::SceneManager::activeSceneName() != "LevelSelection") return;
  bar::barDisplay = 0;
  // Has to precede CheckLocks, which compares this number with the counter.
  clevel = buttonNumber();
  CheckLocks();
  if (LController::ChallengeMode || IsChallengeMode) CheckChallengeLocks();
  starSetupFun();
}

void LoadThisLevel::onMouseDown() {
  engine::TweenEngine::punchScale(gameObject(), kPunch, kPunchSeconds);
  invoke("AfterClick", kPressDelay);
  // Every press starts as a direct click; AfterClickUp drops the tap if the flag is false by then.
  LController::directClick = true;
}

void LoadThisLevel::onMouseUp() { invoke("AfterClickUp", kReleaseDelay); }

void LoadThisLevel::AfterClick() {
  // Scheduled for every press, but a button with any other name falls through without effect.
  const std::string& name = gameObject()->name;
  if (name == "OK Button") {
    if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(true);
    engine::SceneManager::loadSceneAsync("LevelSelection");
    if (gameConfigs* config = gameConfigs::mee.get()) config->showAsyncLoader();
  } else if (name == "skip") {
    TeskLevelParserXML::Dummies_ShowHelp = false;
    if (GameManager* gm = BrixUtils::gm.get()) engine::setActive(gm->transparentBg, false);
  } else if (name == "Exit") {
    if (QuitBoard* quit = QuitBoard::Instance()) quit->ShowQuitBoard();
    GameManager::gamePaused = true;
  }
}

void LoadThisLevel::AfterClickUp() {
  if (WinningConditions::Maxlevelplayed || !LController::directClick || isDisabled) return;
  // Only an open button leads to the lives page; a locked one ends silently at the next test.
  if (!isLocked && LoadLevel::lives() <= 0) {
    if (TargetBoard* board = TargetBoard::obj.get()) board->OpenLivesPage();
    return;
  }
  if (isLocked || !TeskLevelParserXML::GameIsReadyToplay) return;
  lvlnum = clevel;
  TeskLevelParserXML::currentLevel = clevel;
  LController* map = LController::obj.get();
  // Raising the counter to at least 1 lets level 1 start before any progress is stored.
  if (!IsChallengeMode && clevel <= std::max(LController::unlockedLevel(), 1)) {
    LController::ChallengeMode = false;
    LevelsController::IsChallengeMode = false;
    if (map) map->HidePieces();
    if (TargetBoard* board = TargetBoard::obj.get()) board->ShowElements(lvlnum);
    return;
  }
  if (!IsChallengeMode) return;
  const int level = LController::challengeLevel(clevelDcm);
  TeskLevelParserXML::currentLevel = level;
  if (PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 0) < clevelDcm) return;
  LController::ChallengeMode = true;
  // The end of the level knows a daily challenge by this flag, whichever map started it: its win raises
  // the challenge counter and leaves the map's progress alone.
  LevelsController::IsChallengeMode = true;
  if (map) map->HidePieces();
  if (TargetBoard* board = TargetBoard::obj.get()) board->HideChallengeMode();
  // Replaces the node's own number, stored above, with the level number its challenge maps to.
  lvlnum = level;
}
