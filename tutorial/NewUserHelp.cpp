#include "tutorial/NewUserHelp.h"

#include <array>
#include <utility>

#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "shell/services/RPlayer.h"
#include "tutorial/ButtonsHandler.h"

namespace {

// The first step of the levels whose showhelp is 1, by level number, and whether the level's voice plays.
struct LevelStep {
  int level;
  int step;
  bool voice;
};
constexpr std::array<LevelStep, 11> kLevelSteps = {{{1, 0, true},
                                                    {2, 42, true},
                                                    {3, 7, true},
                                                    {4, 38, false},
                                                    {5, 12, true},
                                                    {6, 17, false},
                                                    {7, 16, true},
                                                    {10, 18, true},
                                                    {18, 19, false},
                                                    {27, 20, false},
                                                    {105, 36, false}}};
// The step of showhelp 2 to 6, whatever the level.
constexpr std::array<int, 5> kShowhelpSteps = {26, 33, 34, 35, 36};
// The first display waits for the level to open.
constexpr float kFirstDisplayDelay = 1;

const LevelStep* levelStep(int level) {
  for (const LevelStep& s : kLevelSteps)
    if (s.level == level) return &s;
  return nullptr;
}

void playVoice() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(0, 1000);
}

void scheduleDisplay() {
  if (ButtonsHandler* script = ButtonsHandler::mee.get()) script->invoke("callnewmessage", kFirstDisplayDelay);
}

}  // namespace

int NewUserHelp::stepFor(int showhelp, int levelNumber) {
  if (showhelp >= 2 && showhelp <= 6) return kShowhelpSteps[static_cast<size_t>(showhelp - 2)];
  if (showhelp != 1) return -1;
  const LevelStep* s = levelStep(levelNumber);
  return s ? s->step : -1;
}

void NewUserHelp::awake() { mee = this; }

void NewUserHelp::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void NewUserHelp::resetStatics() {
  mee = nullptr;
  CurrenthelpNumber = 0;
}

void NewUserHelp::start() {
  // The help flag holds back the board's hint pulse, the booster lock notice and the drags while a step is
  // due; a level that selects no step has none to end it, so it leaves the flag down rather than holding
  // them back for the rest of the run.
  TargetBoard::IsHelpShowing = selectStep();
}

bool NewUserHelp::selectStep() {
  const int showhelp = TeskLevelParserXML::currentLevelVo().showhelp;
  if (showhelp >= 2 && showhelp <= 6) {
    if (showhelp == 4) engine::log::info("showhelp NO:=" + std::to_string(showhelp));
    if (showhelp == 5) engine::log::info("<<<< BOMB LEVEL HELP START >>>>");
    CurrenthelpNumber = stepFor(showhelp, LoadThisLevel::lvlnum);
    scheduleDisplay();
    return true;
  }
  if (showhelp != 1) return false;
  const LevelStep* s = levelStep(LoadThisLevel::lvlnum);
  if (!s) return false;
  if (s->voice) playVoice();
  if (s->level == 1) {
    prepareLevelOne();
    return true;
  }
  CurrenthelpNumber = s->step;
  scheduleDisplay();
  return true;
}

// Step 0 waits for the player's first press (or the board's request); the button starts shrunk to nothing.
void NewUserHelp::prepareLevelOne() {
  if (engine::GameObject* ok = okbtn.get()) {
    ok->transform()->setLocalPosition({-43.05876f, -6.76f, -1});
    if (auto* look = ok->getComponent<engine::SpriteRenderer>(); look && messageTexture.size() > 25)
      look->sprite = messageTexture[25];
    ok->transform()->setLocalScale({0, 0, 0});
  }
  CurrenthelpNumber = 0;
}
