#include "level_screens/TargetPopup.h"

#include "board/TeskLevelParserXML.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "goals/WinningConditions.h"

void TargetPopup::Resettarget() {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  vo.score = 0;
  vo.timebase = 0;
  vo.moves = 200;
  vo.showhelp = 0;
  vo.BearCount = 0;
  vo.isGlassToBreak = false;
  vo.starsScoreNumber = 0;
  vo.collectPowerupTargets.reset();
  vo.PowerupFallTarget = makeSharedInts(15);
  vo.PowerupFallPercentage = makeSharedInts(15);
  vo.eliminatePreStartMatch = true;
  vo.HiddenCandiesCount = 0;
  vo.FourCandiesCount = 0;
  vo.TwoCandiesCount = 0;
  vo.IsWordGame = false;
  WinningConditions::givenWord.clear();
  WinningConditions::trimWord.clear();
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
