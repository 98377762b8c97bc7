/*
 * Builds the horizontal road of level buttons and runs it. On awake, NewStart copies theme pieces
 * until the level total is covered, numbers the buttons into levels and Dclevels, sets their locks
 * from the saved progress, and puts camera and marker on the current level. After a won newest
 * level, timers take over: MoveIcon starts the flight, moveIconPos pops the new button,
 * showTargetPopup opens the board. Each frame, update runs a waiting refresh first and then feeds
 * the pointer to the drag, which shifts the camera between MinVal and MaxVal.
 */
#include "level_map/LController.h"

#include <algorithm>
#include <cmath>

#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "effects/bar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_screens/LevelComplete.h"
#include "services/inhouse/gameConfigs.h"
#include "social/FriendAvatars.h"
#include "social/GSConfig.h"
#include "social/InitializeParseUser.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;
using engine::Vector3;

namespace {
constexpr float kRaisedCaveY = 0.16f;
constexpr float kPopScale = 1.5f;
constexpr float kPopSeconds = 0.3f;

// A missing object, child or text mesh is passed over silently, so a button without the label
// still gets its number.
void setText(GameObject* g, const std::string& childName, const std::string& text) {
  engine::Transform* t = g ? g->transform()->find(childName) : nullptr;
  if (auto* mesh = t ? t->gameObject()->getComponent<engine::TextMesh>() : nullptr) mesh->text = text;
}
}  // namespace

LController::LController() {
  // The timers name their method by string, so a renamed method needs the same change here and at
  // its invoke call.
  expose("moveIconPos", &LController::moveIconPos);
  expose("showTargetPopup", &LController::showTargetPopup);
  expose("ShowPieces", &LController::ShowPieces);
  expose("HidePieces", &LController::HidePieces);
  expose("callLvlUnlockData", &LController::callLvlUnlockData);
}

// Places count from 1. With two themes, places 1 to 3 get theme 0 and 4 to 6 theme 1; place 7
// gives (7 - 1) / 3 = 2 and 2 % 2 = 0, the first theme again. In each group of three the first
// keeps its left cave and the third has its right cave raised.
LController::PieceLook LController::pieceLook(int n, int themes) {
  PieceLook look;
  // Piece 1 is the scene's own; the copies take each theme for three pieces in turn.
  look.theme = themes > 0 && n > 1 ? ((n - 1) / 3) % themes : 0;
  look.leftCave = n % 3 == 1;
  look.raiseRightCave = n % 3 == 0;
  return look;
}

int LController::unlockedLevel() { return PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0); }

// With 50 levels a stored 51 gives 50. A total of 0 sets no limit, and the stored value comes back
// unchanged.
int LController::standingLevel(int unlocked, int total) {
  // Past the last level (every level won) the marker stays on the last one.
  if (total > 0 && unlocked > total) return total;
  return unlocked;
}

int LController::buttonsUnder(GameObject* piece) {
  return piece ? static_cast<int>(piece->getComponentsInChildren<LoadThisLevel>(true).size()) : 0;
}

void LController::awake() {
  obj = this;
  unlockLvlsWithFB = false;
  // Must come before NewStart, whose road loop, star string and camera limit checks read
  // totallevels.
  totallevels = LevelsController::TotalLevels;
  // The newer result page's next button means the same as the older one's: fly on to the new level.
  if (LevelsController::IsNextClicked) {
    isnextClicked = true;
    LevelsController::IsNextClicked = false;
  }
  NewStart();
}

void LController::onDestroy() {
  // A newer map may already have stored itself in obj; the check keeps this object's end from
  // clearing it.
  if (obj.get() == this) obj = nullptr;
}

void LController::resetStatics() {
  obj = nullptr;
  totallevels = 0;
  isEnabled = true;
  lcpause = false;
  directClick = true;
  isnextClicked = false;
  ChallengeMode = false;
  lvlUnlockSetupEvent.clear();
}

// Fits one run per object: no, Dcno, PathStartVal and the button lists carry on from their present
// values, so a second run would give the same buttons higher numbers and append them again.
void LController::NewStart() {
  StarsStringSet();
  bar::StarCount = 0;
  isEnabled = true;
  // The road: copies of the theme pieces until every level has a button.
  int count = pieces.empty() ? 0 : buttonsUnder(pieces.front().get());
  // Index of the next piece whose buttons aren't counted yet; piece 0 is already in count.
  size_t j = 1;
  engine::Engine& engine = engine::Engine::current();
  while (count < totallevels && !Themes.empty()) {
    const int n = static_cast<int>(pieces.size()) + 1;
    const PieceLook look = pieceLook(n, static_cast<int>(Themes.size()));
    engine::Engine::Placement at{{PathStartVal, 0, 0}, {}, nullptr};
    GameObject* piece = engine.instantiateTemplate(Themes[static_cast<size_t>(look.theme)], &at);
    // A template that can't be made ends the road early; going on would repeat the same failing
    // step without end.
    if (!piece) break;
    pieces.emplace_back(piece);
    PathStartVal += PathDistance;
    if (look.raiseRightCave)
      if (engine::Transform* cave = piece->transform()->find("RightCave")) {
        Vector3 p = cave->localPosition();
        cave->setLocalPosition({p.x, kRaisedCaveY, p.z});
      }
    if (!look.leftCave)
      if (engine::Transform* cave = piece->transform()->find("LeftCave")) cave->gameObject()->setActive(false);
    count += j < pieces.size() ? buttonsUnder(pieces[j].get()) : 0;
    ++j;
  }
  // PathStartVal now lies one step past the last copy. With a start of 10, a distance of 10 and
  // three copies it is 40, so the camera may go as far as 30 plus CameraOccupancy.
  MaxVal = PathStartVal - PathDistance + CameraOccupancy;
  for (auto& piece : pieces) AssignLevs(piece.get());
  for (auto& group : DaillyLevels) AssignChallengeLevs(group.get());

  const int stars = std::min(static_cast<int>(levels.size()), totallevels);
  for (int i = 0; i < stars; ++i)
    if (LoadThisLevel* b = button(i + 1)) b->starSetupFun();
  const int unlocked = unlockedLevel();
  currentLevel = standingLevel(unlocked, totallevels);
  for (size_t i = 0; i < levels.size(); ++i)
    if (auto* b = levels[i] ? levels[i]->getComponent<LoadThisLevel>() : nullptr) {
      b->starSetupFun();
      // Index i holds level i + 1: with 5 unlocked, indexes 0 to 4 are open and index 5, level 6,
      // is locked.
      b->isLocked = static_cast<int>(i) >= unlocked;
      b->CheckLocks();
    }
  const int challenges = PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 0);
  for (size_t i = 0; i < Dclevels.size(); ++i)
    if (auto* b = Dclevels[i] ? Dclevels[i]->getComponent<LoadThisLevel>() : nullptr) {
      b->isLockedDcm = static_cast<int>(i) >= challenges;
      b->CheckChallengeLocks();
    }
  ShowPieces();
  StandOnLevel(currentLevel);
}

// Numbers run on from piece to piece, so pieces must come in road order for button() to find level
// n at index n - 1.
void LController::AssignLevs(GameObject* piece) {
  if (!piece) return;
  for (LoadThisLevel* b : piece->getComponentsInChildren<LoadThisLevel>(true)) {
    GameObject* g = b->gameObject();
    g->name = "Level" + std::to_string(no);
    setText(g, "Lev_No", std::to_string(no));
    b->clevel = no;
    levels.emplace_back(g);
    ++no;
  }
}

void LController::AssignChallengeLevs(GameObject* group) {
  if (!group) return;
  for (LoadThisLevel* b : group->getComponentsInChildren<LoadThisLevel>(true)) {
    GameObject* g = b->gameObject();
    g->name = "Level" + std::to_string(Dcno);
    setText(g, "Lev_No", std::to_string(Dcno));
    setText(g, "Coins", std::to_string(LevelComplete::challengeCoins(Dcno)));
    // The plain node number, without the 1000 that challengeLevel adds.
    b->clevel = Dcno;
    Dclevels.emplace_back(g);
    ++Dcno;
  }
}

// The saved string holds one character per level. A short one is padded with '0', so "312" with
// five levels becomes "31200"; a long enough one is left alone and nothing is written.
void LController::StarsStringSet() {
  std::string stars = PlayerPrefs::getString(StoreManager::levelstarsStr);
  if (static_cast<int>(stars.size()) >= totallevels) return;
  const int total = LevelsController::TotalLevels;
  if (total <= 0)
    stars.clear();
  else
    stars.resize(static_cast<size_t>(total), '0');
  PlayerPrefs::setString(StoreManager::levelstarsStr, stars);
  if (gameConfigs::IsFBLoggedIn)
    if (InitializeParseUser* record = InitializeParseUser::mee.get()) record->SetStarsFromParse();
}

LoadThisLevel* LController::button(int level) const {
  if (level < 1 || static_cast<size_t>(level) > levels.size()) return nullptr;
  GameObject* g = levels[static_cast<size_t>(level - 1)].get();
  return g ? g->getComponent<LoadThisLevel>() : nullptr;
}

// Without a button the zero point comes back, and a button lacking the label gives its own
// position. The z is replaced so the marker keeps its fixed depth.
Vector3 LController::numberPoint(int level) const {
  LoadThisLevel* b = button(std::max(level, 1));
  if (!b) return {};
  engine::Transform* t = b->transform()->find("Lev_No");
  Vector3 p = (t ? t : b->transform())->position();
  return {p.x, p.y, kMarkerZ};
}

// The camera goes by n but the marker by currentLevel, so currentLevel has to be up to date before
// the call.
void LController::StandOnLevel(int n) {
  if (n > totallevels) return;
  n = std::max(n, 1);
  LoadThisLevel* b = button(n);
  GameObject* cam = levelCam.get();
  if (b && cam) {
    Vector3 p = cam->transform()->position();
    cam->transform()->setPosition({b->transform()->position().x, p.y, p.z});
  }
  GameObject* marker = MovingIcon1.get();
  if (gameConfigs::IsFBLoggedIn) FriendAvatars::showOwnPicture(marker);
  const int c = currentLevel;
  if (c <= 1) {
    MoveIcon(marker, 1, 1, false);
    WinningConditions::Maxlevelplayed = false;
  } else if (isnextClicked && WinningConditions::Maxlevelplayed) {
    // Maxlevelplayed stays set during the flight; showTargetPopup clears it once the board is
    // shown.
    MoveIcon(marker, c - 1, c, true);
  } else {
    MoveIcon(marker, c, c, false);
    WinningConditions::Maxlevelplayed = false;
  }
  // Cleared so that a later refresh places the marker at rest and doesn't repeat the flight.
  isnextClicked = false;
}

void LController::MoveIcon(GameObject* marker, int frm_no, int to_lno, bool isnewlevel) {
  if (!marker) return;
  const Vector3 from = numberPoint(frm_no);
  const Vector3 to = numberPoint(to_lno);
  marker->transform()->setPosition(from);
  tempObj = marker;
  tmppos = to;
  if (!isnewlevel) {
    GSConfig::CheckAchievments();
    return;
  }
  // A flight from (2, 1) to (6, 3) passes (4, 2) at z -10, while both ends lie at z -4.
  const Vector3 middle{(from.x + to.x) / 2, (from.y + to.y) / 2, kFlightTopZ};
  TweenEngine::movePath(marker, {from, middle, to}, kFlightSeconds, engine::PathMode::Curve)
      .setEase(engine::Ease::OutSine);
  // The timer starts together with the 1.5 second flight, so the button pops half a second after
  // the landing.
  invoke("moveIconPos", kRevealAfter);
}

// The type of the last argument picks the overload: true or false takes the one above, a float
// this one. An int or double there is ambiguous and doesn't compile.
void LController::MoveIcon(GameObject* marker, int frm_no, int to_lno, float) {
  if (!marker) return;
  const Vector3 at = numberPoint(frm_no);
  marker->transform()->setPosition(at);
  const Vector3 to = numberPoint(to_lno);
  TweenEngine::move(marker, to, 2).setAxes(true, true, false).setDelay(1).setEase(engine::Ease::OutSine);
}

void LController::moveIconPos() {
  currentLevel = standingLevel(unlockedLevel(), totallevels);
  if (LoadThisLevel* b = button(currentLevel)) {
    // from() makes the enlarged size the start, so the button shrinks back to its own scale.
    TweenEngine::scale(b->gameObject(), {kPopScale, kPopScale, 1}, kPopSeconds)
        .setAxes(true, true, false)
        .setEase(engine::Ease::OutCirc)
        .from();
    b->CheckLocks();
  }
  invoke("showTargetPopup", kBoardAfterReveal);
  GSConfig::CheckAchievments();
}

void LController::showTargetPopup() {
  HidePieces();
  TeskLevelParserXML::currentLevel = currentLevel;
  LoadThisLevel::lvlnum = currentLevel;
  TargetBoard* board = TargetBoard::obj.get();
  // With a power-up unlock pending on the board, or no board, Maxlevelplayed stays set.
  if (board && !board->powerupUnlock) {
    board->ShowElements(currentLevel);
    WinningConditions::Maxlevelplayed = false;
  }
}

void LController::ShowPieces() {
  engine::setActive(Header, true);
  engine::setActive(Clouds, false);
  engine::setActive(MovingIcon1, true);
}

void LController::HidePieces() { engine::setActive(MovingIcon1, false); }

void LController::callLvlUnlockData() {
  // Listeners run first; the unlocked level is read again after them, so a change they store is
  // used for the marker.
  if (!lvlUnlockSetupEvent.empty()) lvlUnlockSetupEvent.raise();
  currentLevel = standingLevel(unlockedLevel(), totallevels);
  StandOnLevel(currentLevel);
  if (TargetBoard* board = TargetBoard::obj.get()) board->UnlockBoosters();
}

void LController::update() {
  GameObject* marker = MovingIcon1.get();
  // The request waits, with its flag still set, until the marker is visible and a button listens.
  if (marker && marker->activeInHierarchy() && unlockLvlsWithFB && !lvlUnlockSetupEvent.empty()) {
    callLvlUnlockData();
    unlockLvlsWithFB = false;
  }
  dragStep(engine::Input::getMouseButtonDown(0), engine::Input::getMouseButtonUp(0), engine::Input::mousePosition().x);
}

void LController::dragStep(bool down, bool up, float pointerX) {
  // While stopped, the drag state isn't stepped, so a glide under way keeps its offset and goes on
  // from it afterwards.
  if (lcpause || !isEnabled) return;
  const float offset = dragInertia::step(drag, down, up, pointerX);
  GameObject* cam = levelCam.get();
  if (!cam) return;
  Vector3 p = cam->transform()->position();
  // Subtracting makes the map follow the pointer: 10 units to the right give 0.13, and the camera
  // goes 0.13 to the left. That is above kTapLimit, so the press no longer counts as a tap, even
  // where the clamp below holds the camera still.
  p.x -= offset;
  if (std::fabs(offset) > kTapLimit) directClick = false;
  // std::clamp needs its upper bound to be no lower than the lower one, hence the max for a very
  // short road.
  p.x = std::clamp(p.x, MinVal, std::max(MinVal, MaxVal));
  cam->transform()->setPosition(p);
}
