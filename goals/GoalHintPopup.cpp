/*
 * Builds the goal popup from the level's data, swings it in while the game is paused and, from a
 * timed routine, swings it out and starts the help or the play. The list from hintEntries feeds
 * both the count in totalTargets and the icons built, so findTotalTargets has to run before
 * ShowHintTarget for the second row to be centred. Boards share the popup: closing it reaches its
 * scene objects through hud(), while the closing routine is kept by the goal checker of the board
 * in play. closeHintNow cuts that routine short.
 */
#include "goals/GoalHintPopup.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/commonData.h"
#include "shell/services/languageSetup.h"
#include "board/ScreenCalls.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {

// Help ids for help numbers 2 to 25 (16 and 17 are decided apart).
constexpr std::array<const char*, 24> kHelpIds = {"18", "19", "20", "21", "22", "23", "24", "25",
                                                  "26", "17", "27", "28", "29", "30", "",   "",
                                                  "33", "34", "35", "36", "31", "37", "38", "39#1"};

// Help 32 is for the first try of the newest level only.
bool firstTryOfNewestLevel() {
  const int level = TeskLevelParserXML::currentLevel;
  const int unlocked = engine::PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
  // Both values default to 0 when nothing is stored, so a player without saved progress passes
  // both tests.
  return level >= unlocked && engine::PlayerPrefs::getInt("LFC" + std::to_string(level), 0) == 0;
}

// The text of a key in the player's language; without the language service the key reads as itself.
std::string T(const char* key) {
  if (auto* l = languageSetup::langObj.get()) return l->getNsetText(key);
  return key;
}

void hideDarkLayer(WinningConditions& wc) {
  GameManager* g = wc.gm.get();
  if (!g) g = BrixUtils::gm.get();
  if (g)
    if (GameObject* bg = g->transparentBg.get()) bg->setActive(false);
}

// The goal checker of the board in play (entry ActiveBoard of the board list), else this one.
WinningConditions* activeGoals(WinningConditions* self) {
  WinningConditions* active = WinningConditions::activeEntry();
  return active ? active : self;
}

}  // namespace

std::string GoalHintPopup::helpIdsFor(int showhelp, bool& needBG) {
  // Set before the range check, so the caller's flag is written on every path.
  needBG = showhelp == 25;
  if (showhelp < 2 || showhelp > 25) return "";
  if (showhelp == 17) return firstTryOfNewestLevel() ? "32" : "";
  // The table starts at help number 2: number 2 reads entry 0, "18", and number 25 reads entry 23,
  // the joined pair "39#1". Number 16 reads an empty entry and so asks for no help.
  return kHelpIds[static_cast<size_t>(showhelp - 2)];
}

// ---- the entries ----

std::vector<GoalHintPopup::HintEntry> GoalHintPopup::hintEntries() {
  // The order of the pushes is the order on screen, as setTargetPosition places entries by their
  // running number.
  std::vector<HintEntry> out;
  WinningConditions& goals = *wc_;
  const HudGoalBoards& look = icons();
  using Level = WinningConditions;
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const auto all = look.levelGoalCheckers();
  // Answers where the entry's number text is to be kept, or null when the list is too short; such
  // an entry is still shown, but its text is not kept. The pointers lead into the lists
  // themselves, so these must not be resized before the entries are built.
  const auto text = [](std::vector<engine::Ref<engine::TextMesh>>& list, size_t n) {
    return n < list.size() ? &list[n] : nullptr;
  };
  std::vector<engine::Ref<engine::TextMesh>>& numbers = goals.hintTargetText;
  if (look.anyColourGoal())
    for (int k = 0; k < static_cast<int>(goals.numToGet.size()); ++k) {
      if (!look.colourShown(k)) continue;
      // A colour's number is the sum over the level's boards: boards asking for 10 and 15 show 25.
      // The lists can differ in length, hence the check for each board.
      int sum = 0;
      for (WinningConditions* w : all)
        if (k < static_cast<int>(w->numToGet.size()) && w->numToGet[static_cast<size_t>(k)] > 0)
          sum += w->numToGet[static_cast<size_t>(k)];
      out.push_back({look.pieceSkin(kinds::kNormalPiece, k), nullptr, TeskLevelParserXML::isanimalRescueGame ? "" : std::to_string(sum),
                     text(numbers, static_cast<size_t>(k)), 0, 2.5f, true, true});
    }
  if (goals.isGetPowerUpTypesGame)
    for (size_t j = 0; j < goals.numOfPowerupToGet.size(); ++j)
      if (goals.numOfPowerupToGet[j] > 0)
        out.push_back({j < look.PowerupTargetsPrefabs.size() ? look.PowerupTargetsPrefabs[j] : "", nullptr,
                       std::to_string(goals.numOfPowerupToGet[j]), text(hintTargetPowerupText, j), 0, 2, false, true});
  GameManager* g = goals.manager();
  // This icon is copied from a scene object instead of a template. It takes the fixed scale 0.75,
  // since a fit of 0 switches fitting off.
  if (vo.HiddenCandiesCount > 0)
    out.push_back({"", g && g->FindingCandies.size() > 1 ? g->FindingCandies[1].get() : nullptr,
                   std::to_string(vo.HiddenCandiesCount), text(numbers, 9), 0.75f, 0, true, true});
  if (Level::TotalRocks > 0)
    out.push_back(
        {look.panelSkinAt(kinds::kRockPanel, 2), nullptr, std::to_string(Level::TotalRocks), text(numbers, 6), 0, 2, true, true});
  // The index picks the count, the panel kind and the text slot alike, so the six colour blocker
  // kinds must keep consecutive values from kColorBlockerOne.
  for (size_t j = 0; j < 6; ++j)
    if (int n = Level::TotalColorBlockerCount[j]; n > 0)
      out.push_back({look.panelSkin(kinds::kColorBlockerOne + static_cast<int>(j)), nullptr, std::to_string(n), text(colorPanelTargetTxt, j),
                     0, 1.5f, true, true});
  // Shows what is still to be collected: 5 treasures with 2 collected read 3.
  if (goals.isTreasureGame)
    out.push_back({look.pieceSkin(kinds::kTreasurePiece, 0), nullptr, " " + std::to_string(goals.numOfTreasures - goals.treasuresCollected),
                   text(numbers, 7), 1.55f, 0, true, true});
  for (auto [n, kind, slot] : {std::tuple{Level::TotalLocks, kinds::kLockedPanel, size_t{8}}, {Level::TotalFrozons, kinds::kFrostPanel, size_t{9}},
                               {Level::TotalChocolates, kinds::kChocolatePanel, size_t{15}}})
    if (n > 0) out.push_back({look.panelSkin(kind), nullptr, std::to_string(n), text(numbers, slot), 0, 2, true, true});
  // The false before the log line keeps this entry from switching on the collect mode, and with it
  // the sentence's second line; the merge entry does the same.
  if (goals.isCharGame)
    out.push_back({look.pieceSkin(kinds::kPell_charpiece, goals.charToCome), nullptr, std::to_string(goals.numOfChar), text(numbers, 13),
                   1.8f, 0, true, false, "--------- show hint ischarGame"});
  if (goals.ismergeGame)
    out.push_back(
        {look.pieceSkin(kinds::kNormalPiece, 11), nullptr, std::to_string(goals.numOfmerges), text(numbers, 14), 0, 2, true, false});
  if (vo.BearCount > 0)
    out.push_back({look.panelSkin(kinds::kdummyFrostPanel), nullptr, std::to_string(vo.BearCount), text(numbers, 10), 0, 2, true, true});
  if (goals.isClearShadedGame && Level::TotalShadedPanels > 0)
    out.push_back({look.panelSkinAt(kinds::kShadedPanel, 2), nullptr, std::to_string(Level::TotalShadedPanels), text(numbers, 12), 0, 2,
                   true, true});
  return out;
}

void GoalHintPopup::findTotalTargets() {
  if (icons().anyColourGoal()) wc_->IscollectObjectMode = true;
  // Added to the old value, so each further call counts the entries again and shifts the second
  // row to the left.
  totalTargets += static_cast<int>(hintEntries().size());
}

void GoalHintPopup::setTargetPosition(GameObject* icon, GameObject* number, int count) const {
  const bool firstRow = count <= 1;
  // Counts -1, 0 and 1 give x = -3.5, 0 and 3.5. From count 2 on, the row is centred by the total:
  // with 5 entries, counts 2 and 3 give 7.2 - 9 = -1.8 and 10.8 - 9 = 1.8. The number sits 1.6
  // below its icon in both rows.
  const float x = firstRow ? 3.5f * static_cast<float>(count)
                           : 3.6f * static_cast<float>(count) - 1.8f * static_cast<float>(totalTargets);
  if (icon) icon->transform()->setLocalPosition({x, firstRow ? -0.5f : -3.7f, -1.5f});
  if (number) number->transform()->setLocalPosition({x, firstRow ? -2.1f : -5.3f, -2});
}

int GoalHintPopup::buildHintEntries() {
  GameObject* holder = HintTargetHolder.get();
  int c = -1;
  if (!holder) return c;
  for (const HintEntry& e : hintEntries()) {
    // Must happen before buildHintSentence, which reads the mode to decide on the line about the
    // goals.
    if (e.collect) wc_->IscollectObjectMode = true;
    if (e.logLine) engine::log::info(e.logLine);
    GameObject* icon = HudGoalBoards::copyIcon(e.templateName, e.original);
    // Without an icon the entry still gets its number and uses up its position, so the later
    // entries stay where totalTargets expects them.
    if (icon) {
      icon->setActive(true);
      icon->transform()->setParent(holder->transform(), false);
      HudGoalBoards::onHudLayer(icon, e.layer5, HudGoalBoards::kHintIconOrder);
      if (e.fit > 0) HudGoalBoards::fitIcon(icon, e.fit);
      else icon->transform()->setLocalScale({e.scale, e.scale, e.scale});
      img = icon;
    }
    GameObject* number = nullptr;
    if (engine::TextMesh* tmpl = wc_->textHolder2.get()) {
      number = engine::instantiate(tmpl->gameObject());
      number->setActive(true);
      number->transform()->setParent(holder->transform(), false);
      auto* t = number->getComponent<engine::TextMesh>();
      t->text = e.number;
      // Hands the new text to the goal checker's or this popup's named slot, replacing what the
      // slot held.
      if (e.text) *e.text = t;
    }
    setTargetPosition(icon, number, c);
    ++c;
  }
  const engine::Vector3 at = holder->transform()->localPosition();
  // Moves a short first row towards the middle: one entry at -3.5 shifts by 3 to -0.5, two at -3.5
  // and 0 shift by 1.5 to -2 and 1.5, and three stay put. Longer lists also stay, their second row
  // being centred already.
  holder->transform()->setLocalPosition({c <= 2 ? 3 - 1.5f * static_cast<float>(c) : 0, at.y, at.z});
  return c;
}

std::string GoalHintPopup::hintSentence(bool collect) const {
  const WinningConditions& goals = *wc_;
  // The cast drops fractions of a second. With the keys read as themselves, 5000 points and 20
  // moves give "score 5000 in 20 moves"; collect widens the gap before "moves" and adds the second
  // line.
  const std::string limit = goals.isTimerGame
                                ? std::to_string(static_cast<int>(goals.TimeGiven)) + " " + T("sec")
                                : std::to_string(WinningConditions::allowedMoves) + (collect ? "  " : " ") + T("moves");
  std::string s = T("score") + " " + std::to_string(goals.scoreToReach) + " " + T("in") + " " + limit;
  if (collect) s += "\n" + T("and") + " " + T("clctObj");
  return s;
}

void GoalHintPopup::buildHintSentence(int last) {
  engine::TextMesh* tmpl = CollectAllText.get();
  GameObject* parent = TargetHintParent.get();
  if (!tmpl) return;
  const auto copy = [&] {
    GameObject* g = engine::instantiate(tmpl->gameObject());
    g->setActive(true);
    if (parent) g->transform()->setParent(parent->transform(), false);
    return g->getComponent<engine::TextMesh>();
  };
  if (wc_->scoreToReach != 0) {
    engine::TextMesh* t = copy();
    t->text = hintSentence(wc_->IscollectObjectMode);
    // A last of -1 means there are no icons, so the sentence can take the middle instead of the
    // place above them.
    t->transform()->setLocalPosition({0, last >= 0 ? 1.2f : 0, -4});
  }
  // The template's own text heads the popup when there is a score target.
  collectTargetTxt = copy();
  if (wc_->scoreToReach == 0) {
    // In the player's language: the Chinese table gives "收集小鱼给熊猫" and "收集目标".
    collectTargetTxt->text = TeskLevelParserXML::isanimalRescueGame ? T("rescuefish") : T("clctobj") + " ";
    collectTargetTxt->transform()->setLocalPosition({0, 1.2f, -4});
  }
}

// ---- opening and closing ----

void GoalHintPopup::ShowHintTarget() {
  if (PopUpSoundAnim* sound = PopUpSoundAnim::Instance()) wc_->startRoutine(sound->playPageAnimSound(1, 1));
  GameManager::gamePaused = true;
  // The closing is kept by the board in play, which need not be the board that builds the popup
  // here.
  WinningConditions* closerGoals = activeGoals(wc_);
  GoalHintPopup& closer = of(*closerGoals);
  // The configuration object lives across scenes; without one the goal checker runs the closing itself.
  engine::Component* host = gameConfigs::mee.get();
  if (!host || !host->gameObject()->activeInHierarchy()) host = closerGoals;
  // The host is kept beside the handle because closeHintNow has to stop the routine on the object
  // that started it.
  closer.hintHost_ = host;
  // Started before the popup is filled; its first wait of 3 s leaves time for that. The swing in
  // ends after 2 s, so the popup rests for about a second before the swing out begins.
  closer.hintClosing_ = host->startRoutine(closer.hidehintTarget());
  buildHintSentence(buildHintEntries());
  if (GameObject* parent = TargetHintParent.get()) parent->setActive(true);
  hintShown_ = true;
  swingHintIn();
}

void GoalHintPopup::swingHintIn() {
  if (GameObject* parent = TargetHintParent.get()) {
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    TweenEngine::moveLocalX(parent, 0, 1).setDelay(1).setEase(engine::Ease::OutExpo);
    TweenEngine::rotateLocal(parent, {0, 0, 0}, 1).setDelay(1).setEase(engine::Ease::OutExpo);
  }
  if (GameObject* tint = wc_->TargetTint.get()) {
    tint->setActive(true);
    // Ends tweens left from an earlier closing, which would otherwise go on fading or shrinking
    // the tint.
    TweenEngine::stop(tint);
    TweenEngine::moveX(tint, 0, 0.1f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::fade(tint, 1, 0.1f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
  }
}

void GoalHintPopup::swingHintOut() {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::SlideOut);
  // The objects to move are those of the checker that hud() names, as this board's own may not be
  // the ones on screen.
  WinningConditions* owner = wc_->hud();
  if (GameObject* parent = of(*owner).TargetHintParent.get()) {
    TweenEngine::moveLocalX(parent, 25, 1.2f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::rotateLocal(parent, {0, 0, -180}, 0.9f).setEase(engine::Ease::InBack);
  }
  if (GameObject* tint = owner->TargetTint.get()) {
    TweenEngine::fade(tint, 0, 0.5f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::scale(tint, {0, 0, tint->transform()->localScale().z}, 1).setDelay(1.1f).setEase(engine::Ease::OutExpo);
  }
}

bool GoalHintPopup::helpRuns() const {
  // A help needs a number from 2 up, both help switches on, this board in play and something to
  // run it: the startHelp hook or the scene's help manager. If one is missing, play starts
  // directly.
  return TeskLevelParserXML::currentLevelVo().showhelp >= 2 && TeskLevelParserXML::Dummies_ShowHelp &&
         SETTINGUTILS::Hint && WinningConditions::inPlay() == wc_ &&
         (startHelp || (ScreenCalls::helpManagerHere && ScreenCalls::helpManagerHere()));
}

void GoalHintPopup::startPlayAfterHint(bool timer) {
  wc_->ShowUIElements();
  if (timer) wc_->StartTimer();
  GameManager::gamePaused = false;
  hideDarkLayer(*wc_);
}

// Runs on the configuration object, which outlives the scene: the goal checker is checked after each wait.
engine::Routine GoalHintPopup::hidehintTarget() {
  // This popup is a member of the goal checker, so once the reference reads null no member may be
  // touched; each wait is therefore followed by a check.
  const engine::Ref<WinningConditions> self(wc_);
  co_await engine::wait(3);
  if (!self) co_return;
  swingHintOut();
  co_await engine::wait(1);
  if (!self) co_return;
  const int showhelp = TeskLevelParserXML::currentLevelVo().showhelp;
  if (!helpRuns()) {
    // With help numbers 0 and 1 the timer is not started from here.
    startPlayAfterHint(showhelp >= 2);
    // The slide out takes 1.7 s from its start, delay included. This second wait brings the total
    // to 2 s, so finishHint does not switch the popup off in mid-flight.
    co_await engine::wait(1);
  } else {
    co_await engine::wait(0.5f);
    if (!self) co_return;
    if (GameObject* help = helpManagerObj.get()) help->setActive(true);
    bool needBG = false;
    // Can be empty although helpRuns agreed, as with number 16, or with 17 on a level already
    // tried.
    const std::string ids = helpIdsFor(showhelp, needBG);
    // A help keeps the dark layer for its steps and hides it itself; without one play starts in the clear.
    if (ids.empty()) {
      hideDarkLayer(*wc_);
      commonData::isPopupOpened = false;
      GameManager::gamePaused = false;
      // Play is started on the board active now, which can differ from the one that began the
      // closing.
      if (WinningConditions::obj) of(*activeGoals(wc_)).startPlayAfterHint(true);
    } else {
      // The hook goes before the scene's help manager. The manager is asked for again because half
      // a second has passed since helpRuns.
      if (startHelp)
        startHelp(ids, needBG);
      else if (ScreenCalls::helpManagerHere && ScreenCalls::helpManagerHere())
        ScreenCalls::startHelp(ids, needBG);
    }
    co_await engine::wait(1);
  }
  if (!self) co_return;
  finishHint();
}

void GoalHintPopup::finishHint() {
  GoalHintPopup& owner = of(*wc_->hud());
  if (GameObject* parent = owner.TargetHintParent.get()) parent->setActive(false);
  // Both flags are cleared since hintOpen reads the shared checker's flag and falls back to this
  // one when there is no shared checker.
  owner.hintShown_ = false;
  hintShown_ = false;
  hintClosing_ = {};
}

bool GoalHintPopup::hintOpen() const {
  const WinningConditions* owner = WinningConditions::obj.get();
  return owner ? of(*owner).hintShown_ : hintShown_;
}

void GoalHintPopup::closeHintNow(bool startPlay) {
  // The closing may be held by another board's checker than the one called, so each board of the
  // level is searched for a running one. Left alive, it would swing the popup out and start play a
  // second time.
  for (WinningConditions* wc : icons().levelGoalCheckers()) {
    const GoalHintPopup& hint = of(*wc);
    if (hint.hintClosing_.running())
      if (engine::Component* host = hint.hintHost_.get()) host->stopRoutine(hint.hintClosing_);
  }
  WinningConditions* owner = wc_->hud();
  // A tween still running would keep moving the popup after it is taken down.
  if (GameObject* parent = of(*owner).TargetHintParent.get()) TweenEngine::stop(parent);
  if (GameObject* tint = owner->TargetTint.get()) {
    TweenEngine::stop(tint);
    TweenEngine::fade(tint, 0, 0);
  }
  // Runs for each board so that no checker keeps a stale shown flag or closing handle.
  for (WinningConditions* wc : icons().levelGoalCheckers()) of(*wc).finishHint();
  hideDarkLayer(*wc_);
  if (startPlay) of(*activeGoals(wc_)).startPlayAfterHint(TeskLevelParserXML::currentLevelVo().showhelp >= 2);
}

const HudGoalBoards& GoalHintPopup::icons() const { return wc_->hudBoards_; }

GoalHintPopup& GoalHintPopup::of(WinningConditions& goals) { return goals.hint_; }

const GoalHintPopup& GoalHintPopup::of(const WinningConditions& goals) { return goals.hint_; }

// Copies just the references to scene objects and the named text slots. The owner, the entry count
// and the state of a running popup stay this board's own.
void GoalHintPopup::takeSceneValues(const GoalHintPopup& from) {
  TargetHintParent = from.TargetHintParent;
  HintTargetHolder = from.HintTargetHolder;
  helpManagerObj = from.helpManagerObj;
  CollectAllText = from.CollectAllText;
  hintTargetPowerupText = from.hintTargetPowerupText;
  colorPanelTargetTxt = from.colorPanelTargetTxt;
}
