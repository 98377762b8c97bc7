#include "goals/MultiGameManager.h"

#include "board/BoardLayout.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "goals/WinningConditions.h"
#include "level_screens/TargetPopup.h"

using engine::GameObject;

namespace {
// Boards wait this long after the level starts before a hand-over may run.
constexpr float kStartDelay = 0.5f;
}  // namespace

MultiGameManager::MultiGameManager() { expose("CreateNewBoard", &MultiGameManager::CreateNewBoard); }

void MultiGameManager::awake() {
  mee = this;
  ActiveBoard = 0;
  TeskLevelParserXML::currentBoard = 1;
}

void MultiGameManager::start() { setUp(); }

void MultiGameManager::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void MultiGameManager::setUp() {
  for (int i = 0; i + 1 < TeskLevelParserXML::totalBrds; ++i)
    invoke("CreateNewBoard", 0.1f + 0.3f * static_cast<float>(i));
  if (TeskLevelParserXML::totalBrds >= 2) startRoutine(holdBoardOver(kStartDelay));
}

engine::Routine MultiGameManager::holdBoardOver(float delay) {
  BoardOver = true;
  co_await engine::wait(delay);
  BoardOver = false;
}

void MultiGameManager::CreateNewBoard() {
  GameObject* original = GameManager.get();
  if (!original) return;
  ++TeskLevelParserXML::currentBoard;
  TargetPopup::PregameValues = TeskLevelParserXML::getMyBoardColumnsData(TeskLevelParserXML::currentLevel);
  // Copies stand on the first board's place; only the board in play shows.
  const engine::Vector3 at = original->transform()->position();
  GameObject* copy = !boardTemplate.empty() && engine::Engine::current().hasTemplate(boardTemplate)
                         ? engine::instantiate(boardTemplate, at)
                         : engine::instantiate(original, at);
  if (!copy) return;
  copy->name += std::to_string(TeskLevelParserXML::currentBoard);
  GmList.push_back(copy);
  GmWConditionsList.push_back(copy->getComponent<WinningConditions>());
  copy->setActive(true);
  copy->transform()->setParent(original->transform()->parent());
}

engine::Routine MultiGameManager::ChangeActiveBoard(int _index, float _delay) {
  co_await engine::wait(_delay);
  if (_index < 0 || _index >= static_cast<int>(GmList.size())) co_return;
  GameObject* board = GmList[static_cast<size_t>(_index)].get();
  if (!board) co_return;
  board->setActive(true);
  if (auto* gm = board->getComponent<::GameManager>()) {
    gm->canMove = true;
    BrixUtils::gm = gm;
    // The first board's loops start when its goal hint closes; later boards start here.
    if (_index != 0) startRoutine(gm->BoardCheckStart(0.1f));
  }
  if (auto* wc = board->getComponent<WinningConditions>()) BrixUtils::wc = wc;
  if (_index != 0)
    if (auto* layout = board->getComponent<BoardLayout>()) layout->SetMovingBlockList();
  for (size_t i = 0; i < GmList.size(); ++i)
    if (GameObject* other = GmList[i].get(); other && static_cast<int>(i) != _index) other->setActive(false);
}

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

void MultiGameManager::resetStatics() {
  mee = nullptr;
  ActiveBoard = 0;
  BoardOver = false;
}
