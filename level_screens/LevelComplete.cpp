#include "level_screens/LevelComplete.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"

LevelComplete::LevelComplete() {
  expose("GoToMap", &LevelComplete::GoToMap);
  expose("PlayAgain", &LevelComplete::PlayAgain);
}

void LevelComplete::awake() {
  const engine::Ref<LevelComplete> self(this);
  if (engine::Button* b = mapButton.get())
    b->onClick.addListener("LevelComplete", [self] {
      if (self) self->GoToMap();
    });
  if (engine::Button* b = replayButton.get())
    b->onClick.addListener("LevelComplete", [self] {
      if (self) self->PlayAgain();
    });
}

void LevelComplete::onEnable() { WinningConditions::ConsecutiveFailures = 0; }

void LevelComplete::GoToMap() {
  if (WinningConditions* wc = WinningConditions::inPlay()) wc->ShowLoadingBG(kLeaveDelay, "LevelSelection");
}

void LevelComplete::PlayAgain() {
  if (WinningConditions* wc = WinningConditions::inPlay()) wc->ShowLoadingBG(kLeaveDelay, "InGame");
}
