/*
 * Builds the further boards of a level as copies of the scene's board and hands play from one to
 * the next. Scheduled calls of CreateNewBoard append each copy to GmList and its goal checker to
 * GmWConditionsList, so one index names the same board in both. ChangeActiveBoard hands over the
 * logic, while MoveToTheBoard runs the visible slide and changeBackground the scenery behind it.
 * BoardOver is held through the opening of a multi-board level and through each slide.
 */
#include "goals/MultiGameManager.h"

#include "board/BoardLayout.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "board/VisualizedGrid.h"
#include "economy/inlevel/ExtraPack.h"
#include "effects/CustomAnimations.h"
#include "engine/tween/TweenEngine.h"
#include "goals/GoalTweens.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioClipManager.h"
#include "board/BoardCodes.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
// The backdrop and the blurred covers fade at the tweening library's default ease.
void fadeTo(GameObject* g, float alpha, float time, float delay = 0) {
  if (g) TweenEngine::fade(g, alpha, time).setDelay(delay).setEase(goals::kDefaultEase);
}

template <class T>
void switchComponent(GameObject* board, bool on) {
  if (T* c = board->getComponent<T>()) c->setEnabled(on);
}

template <class T>
void destroyComponent(GameObject* board) {
  if (T* c = board->getComponent<T>()) engine::destroy(c);
}
}  // namespace

MultiGameManager::MultiGameManager() {
  expose("CreateNewBoard", &MultiGameManager::CreateNewBoard);
  expose("activeFunctions", &MultiGameManager::activeFunctions);
}

// ActiveBoard and currentBoard are static and outlive a scene, so they are put back before start
// schedules the copies. currentBoard begins at 1 because CreateNewBoard raises it before reading:
// the first copy gets the data of board 2.
void MultiGameManager::awake() {
  mee = this;
  fadeTo(blurBG1.get(), 0, 0.1f);
  fadeTo(blurBG2.get(), 0, 0.1f);
  fadeTo(blurBG3.get(), 0, 0.1f);
  fadeTo(backBlackpatch.get(), 0.7f, 0.1f);
  bgMoveCount = 0;
  ActiveBoard = 0;
  TeskLevelParserXML::currentBoard = 1;
}

void MultiGameManager::start() { setUp(); }

void MultiGameManager::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void MultiGameManager::setUp() {
  // Three boards give two calls, at 0.1 s and 0.4 s; a single board gives none.
  for (int i = 0; i + 1 < TeskLevelParserXML::totalBrds; ++i)
    invoke("CreateNewBoard", 0.1f + 0.3f * static_cast<float>(i));
  if (TeskLevelParserXML::totalBrds >= 2)
    startRoutine(moveBoardsFromScene(0, 0, WinningConditions::delayTimeToStart));
}

engine::Routine MultiGameManager::moveBoardsFromScene(int, float, float delay) {
  BoardOver = true;
  co_await engine::wait(delay);
  BoardOver = false;
}

void MultiGameManager::activeFunctions() {
  if (GameObject* blur = blurBG1.get()) {
    // The fade to 0 begun in awake may still be running and would work against this one.
    TweenEngine::stop(blur);
    fadeTo(blur, 1, 0.1f);
  }
  startRoutine(ChangeActiveBoard(0, 0.1f));
}

void MultiGameManager::CreateNewBoard() {
  GameObject* original = GameManager.get();
  if (!original) return;
  // The number and the cell values are set before the copy is made, so they already describe the
  // new board once it exists.
  ++TeskLevelParserXML::currentBoard;
  PregameBoard::values = TeskLevelParserXML::getMyBoardColumnsData(TeskLevelParserXML::currentLevel);
  // Copies stand on the first board's place; only the board in play shows.
  const engine::Vector3 at = original->transform()->position();
  GameObject* copy = !boardTemplate.empty() && engine::Engine::current().hasTemplate(boardTemplate)
                         ? engine::instantiate(boardTemplate, at)
                         : engine::instantiate(original, at);
  if (!copy) return;
  // Scene references survive a copy of a scene object; a template copy takes them from the original.
  if (auto* to = copy->getComponent<WinningConditions>())
    if (auto* from = original->getComponent<WinningConditions>()) to->takeSceneValues(*from);
  if (auto* to = copy->getComponent<VisualManager>())
    if (auto* from = original->getComponent<VisualManager>()) to->takeSceneValues(*from);
  if (auto* to = copy->getComponent<CustomAnimations>())
    if (auto* from = original->getComponent<CustomAnimations>()) to->takeSceneValues(*from);
  copy->name += std::to_string(TeskLevelParserXML::currentBoard);
  // Both lists grow together even when the copy has no goal checker: the null entry keeps later
  // indexes aligned.
  GmList.push_back(copy);
  GmWConditionsList.push_back(copy->getComponent<WinningConditions>());
  copy->setActive(true);
  copy->transform()->setParent(original->transform()->parent());
  if (boardMade) boardMade(copy);
}

// The index is checked after the wait, against the boards that exist by then. ActiveBoard is not
// written here, so activeConditions goes on answering for whatever index it holds.
engine::Routine MultiGameManager::ChangeActiveBoard(int _index, float _delay) {
  co_await engine::wait(_delay);
  if (_index < 0 || _index >= static_cast<int>(GmList.size())) co_return;
  GameObject* board = GmList[static_cast<size_t>(_index)].get();
  if (!board) co_return;
  auto* gm = board->getComponent<::GameManager>();
  auto* wc = board->getComponent<WinningConditions>();
  if (gm) {
    gm->canMove = true;
    BrixUtils::setBoardInPlay(gm);
  }
  board->setActive(true);
  enableBoardComponents(board, true);
  // The first board's loops start from its own start and when its goal hint closes; later boards here.
  if (_index != 0) {
    WinningConditions* previous = GmWConditionsList[static_cast<size_t>(_index - 1)].get();
    if (previous) previous->StopRoutineCheck();
    if (wc) {
      // Due at 0.3 s and 0.15 s, so checkNumsOfTypeTarget runs before StartRoutineCheck although
      // it is scheduled second.
      wc->invoke("StartRoutineCheck", 0.3f);
      wc->invoke("checkNumsOfTypeTarget", 0.15f);
      // The level clock goes on where the previous board left it, on this board's own time loop.
      if (previous && wc->isTimerGame) wc->timeKeeper = previous->timeKeeper;
      // Must follow the copy of timeKeeper: if the previous board left it at 42, this board's loop
      // starts from 42.
      wc->StartTimer();
    }
    if (auto* layout = board->getComponent<BoardLayout>()) layout->SetMovingBlockList();
    if (gm) startRoutine(gm->BoardCheckStart(0.1f));
  }
  if (auto* vm = board->getComponent<VisualManager>()) vm->startGUIUpdate();
  // Switched off last, because the previous board's routines and timeKeeper were still needed
  // above. The loop covers every other board, as CreateNewBoard leaves its copies active.
  for (size_t i = 0; i < GmList.size(); ++i) {
    GameObject* other = GmList[i].get();
    if (!other || static_cast<int>(i) == _index) continue;
    enableBoardComponents(other, false);
    other->setActive(false);
  }
}

void MultiGameManager::enableBoardComponents(GameObject* board, bool on) {
  switchComponent<::GameManager>(board, on);
  switchComponent<WinningConditions>(board, on);
  switchComponent<BoardLayout>(board, on);
  switchComponent<VisualizedGrid>(board, on);
  switchComponent<VisualManager>(board, on);
  switchComponent<CustomAnimations>(board, on);
  switchComponent<ExtraPack>(board, on);
}

// Unlike DisableBoard this cannot be undone: the components are destroyed. The object keeps its
// place in GmList, so the indexes of the other boards do not shift.
void MultiGameManager::StopBoardWork(int boardNumber) {
  if (boardNumber < 0 || boardNumber >= static_cast<int>(GmList.size())) return;
  GameObject* board = GmList[static_cast<size_t>(boardNumber)].get();
  if (!board) return;
  destroyComponent<::GameManager>(board);
  destroyComponent<WinningConditions>(board);
  destroyComponent<BoardLayout>(board);
  destroyComponent<VisualizedGrid>(board);
  destroyComponent<VisualManager>(board);
  destroyComponent<CustomAnimations>(board);
  destroyComponent<ExtraPack>(board);
}

void MultiGameManager::DisableBoard(int boardNumber) {
  if (boardNumber < 0 || boardNumber >= static_cast<int>(GmList.size())) return;
  if (GameObject* board = GmList[static_cast<size_t>(boardNumber)].get()) enableBoardComponents(board, false);
}

// boardNumb must be at least 1, since the board before it slides out. A bad index returns before
// BoardOver is raised, so nothing stays held. With a delay of 1 the finished board leaves from 1
// to 1.5 s, the next enters from 3 to 4 s and BoardOver drops at 4 s.
engine::Routine MultiGameManager::MoveToTheBoard(int boardNumb, float, float delay) {
  if (boardNumb < 1 || boardNumb >= static_cast<int>(GmList.size())) co_return;
  // Held as references and asked again after the waits, because a board can be destroyed in
  // between.
  const engine::Ref<GameObject> finished = GmList[static_cast<size_t>(boardNumb - 1)];
  const engine::Ref<GameObject> next = GmList[static_cast<size_t>(boardNumb)];
  BoardOver = true;
  fadeTo(backBlackpatch.get(), 0, 0.1f);
  goals::tweenMusicVolume(0, 0.4f);
  co_await engine::wait(delay);
  if (GameObject* g = finished.get()) {
    TweenEngine::moveX(g, -100, 0.5f).setEase(engine::Ease::InBack);
    TweenEngine::scale(g, {0, 0, g->transform()->localScale().z}, 0.5f)
        .setEase(engine::Ease::InBack)
        .setAxes(true, true, false);
  }
  for (GameObject* blur : {blurBG1.get(), blurBG2.get(), blurBG3.get()}) fadeTo(blur, 0, 0.5f);
  co_await engine::wait(0.5f);
  AudioClipManager::Instance()->Play(InGameSounds::boardMove);
  if (GameObject* g = finished.get()) g->setActive(false);
  changeBackground();
  co_await engine::wait(1.5f);
  if (GameObject* g = next.get()) {
    // Shown, still idle: ChangeActiveBoard switches its components on.
    g->setActive(true);
    // Read before the board is put at x 100, since this is where the slide must end; the
    // one-second tween matches the wait below.
    const engine::Vector3 home = g->transform()->position();
    g->transform()->setPosition({100, home.y, home.z});
    TweenEngine::moveX(g, home.x, 1).setEase(engine::Ease::Linear);
  }
  co_await engine::wait(1);
  if (WinningConditions* wc = GmWConditionsList[static_cast<size_t>(boardNumb)].get())
    wc->ShowMultiBoardUIElements();
  goals::tweenMusicVolume(1, 0.5f);
  fadeTo(backBlackpatch.get(), 0.7f, 0.1f);
  BoardOver = false;
}

// Starts tweens and returns at once. The first move swaps bg1 for bg2, later ones bg2 for bg3.
// With timeStep at 2 and the call coming 0.5 s after MoveToTheBoard's delay, the layers move until
// 2.5 s and the blurred cover fades in until 3 s, just as the slide ends.
void MultiGameManager::changeBackground() {
  const bool first = bgMoveCount == 0;
  GameObject* out = first ? bg1.get() : bg2.get();
  GameObject* in = first ? bg2.get() : bg3.get();
  const float inY = first ? -9.1f : -9.3f;
  if (out) {
    const engine::Vector3 s = out->transform()->localScale();
    TweenEngine::scale(out, {s.x + 3, s.y + 3, s.z}, timeStep).setEase(engine::Ease::Linear).setAxes(true, true, false);
    TweenEngine::moveY(out, out->transform()->localPosition().y - 30, timeStep).setEase(engine::Ease::Linear);
  }
  if (in) {
    TweenEngine::scale(in, {3, 3, in->transform()->localScale().z}, timeStep)
        .setEase(engine::Ease::Linear)
        .setAxes(true, true, false);
    TweenEngine::moveY(in, inY, timeStep).setEase(engine::Ease::Linear);
    // Brings the x angle to 0 half a second before the other moves finish, so timeStep has to be
    // more than 0.5.
    TweenEngine::rotate(in, {0, in->transform()->eulerAngles().y, in->transform()->eulerAngles().z}, timeStep - 0.5f)
        .setEase(engine::Ease::Linear)
        .setAxes(true, false, false);
  }
  fadeTo(first ? blurBG2.get() : blurBG3.get(), 1, 0.5f, timeStep);
  ++bgMoveCount;
}

// ActiveBoard is a public static, not tied to the list's length, so its range is checked before
// use.
GameObject* MultiGameManager::activeBoardObject() const {
  return ActiveBoard >= 0 && ActiveBoard < static_cast<int>(GmList.size())
             ? GmList[static_cast<size_t>(ActiveBoard)].get()
             : nullptr;
}

WinningConditions* MultiGameManager::activeConditions() const {
  return ActiveBoard >= 0 && ActiveBoard < static_cast<int>(GmWConditionsList.size())
             ? GmWConditionsList[static_cast<size_t>(ActiveBoard)].get()
             : nullptr;
}

// Clears the static state only; the lists and bgMoveCount belong to the instance.
void MultiGameManager::resetStatics() {
  mee = nullptr;
  ActiveBoard = 0;
  BoardOver = false;
}
