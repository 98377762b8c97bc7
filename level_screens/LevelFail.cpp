#include "level_screens/LevelFail.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_screens/PopUpNavigator.h"
#include "shell/SETTINGUTILS.h"

LevelFail::LevelFail() {
  expose("GoToMap", &LevelFail::GoToMap);
  expose("PlayAgain", &LevelFail::PlayAgain);
}

void LevelFail::awake() {
  const engine::Ref<LevelFail> self(this);
  if (engine::Button* b = mapButton.get())
    b->onClick.addListener("LevelFail", [self] {
      if (self) self->GoToMap();
    });
  if (engine::Button* b = replayButton.get())
    b->onClick.addListener("LevelFail", [self] {
      if (self) self->PlayAgain();
    });
}

void LevelFail::GoToMap() {
  if (WinningConditions* wc = WinningConditions::inPlay()) wc->ShowLoadingBG(kLeaveDelay, "LevelSelection");
}

void LevelFail::PlayAgain() {
  const bool hasLife = engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, PopUpNavigator::kMaxLives) >= 1;
  if (WinningConditions* wc = WinningConditions::inPlay())
    wc->ShowLoadingBG(kLeaveDelay, hasLife ? "InGame" : "LevelSelection");
}
