#include "level_map/onMouseDownFun.h"

#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "goals/WinningConditions.h"
#include "level_screens/PopUpNavigator.h"

void onMouseDownFun::AfterClick(const std::string& objectName) {
  if (OlderScreenClick(objectName)) return;
  PopUpNavigator* pages = PopUpNavigator::obj.get();
  if (!pages) return;
  if (objectName == kEndGame || objectName == kSkipNo) {
    pages->OkClicked(0);
  } else if (objectName == kKeepMoving) {
    pages->KeepPlayingClicked();
  } else if (objectName == kTimeKeepMoving) {
    pages->TimekeepPlayin();
  } else if (objectName == kSkipYes) {
    if (!StoreManager::GETSKIPLEVEL()) {
      pages->ShowPurchasePage();
      return;
    }
    const WinningConditions* goals = WinningConditions::obj.get();
    pages->OkClicked(goals && goals->isTimerGame ? kSkipSeconds : kSkipMoves);
  }
}

void onMouseDownFun::onMouseDown() { AfterClick(gameObject()->name); }
