#include "goals/GoalHintPopup.h"

#include <algorithm>
#include <array>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/render/TextMesh.h"
#include "goals/HudGoalBoards.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/AudioClipManager.h"
#include "shell/SETTINGUTILS.h"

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
  return level >= unlocked && engine::PlayerPrefs::getInt("LFC" + std::to_string(level), 0) == 0;
}

void hideDarkLayer(WinningConditions& wc) {
  if (GameManager* gm = wc.gm.get())
    if (GameObject* bg = gm->transparentBg.get()) bg->setActive(false);
}

}  // namespace

void GoalHintPopup::awake() { mee = this; }

void GoalHintPopup::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

std::string GoalHintPopup::helpIdsFor(int showhelp, bool& needBG) {
  needBG = showhelp == 25;
  if (showhelp < 2 || showhelp > 25) return "";
  if (showhelp == 17) return firstTryOfNewestLevel() ? "32" : "";
  return kHelpIds[static_cast<size_t>(showhelp - 2)];
}

std::vector<GoalHintPopup::Entry> GoalHintPopup::entriesFor(WinningConditions& wc) {
  GameManager* gm = wc.gm.get();
  std::vector<Entry> out;
  std::vector<WinningConditions*> all;
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    for (const auto& ref : boards->GmWConditionsList)
      if (ref) all.push_back(ref.get());
  if (all.empty()) all.push_back(&wc);
  const bool colours = std::any_of(all.begin(), all.end(), [](WinningConditions* w) { return w->isGetTypesGame; });
  for (int k = 0; colours && k < std::min(gm ? gm->NumOfActiveType : 0, 6); ++k) {
    int sum = 0;
    for (WinningConditions* w : all)
      if (k < static_cast<int>(w->numToGet.size()) && w->numToGet[static_cast<size_t>(k)] > 0)
        sum += w->numToGet[static_cast<size_t>(k)];
    if (sum > 0)
      out.push_back({HudGoalBoards::pieceSkin(gm, 0, k), TeskLevelParserXML::isanimalRescueGame ? "" : std::to_string(sum)});
  }
  if (wc.isGetPowerUpTypesGame)
    for (int n : wc.numOfPowerupToGet)
      if (n > 0) out.push_back({"", std::to_string(n)});
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  if (vo.HiddenCandiesCount > 0) out.push_back({"", std::to_string(vo.HiddenCandiesCount)});
  if (WinningConditions::TotalRocks > 0)
    out.push_back({HudGoalBoards::panelSkin(gm, 4), std::to_string(WinningConditions::TotalRocks)});
  for (size_t j = 0; j < 6; ++j)
    if (int n = WinningConditions::TotalColorBlockerCount[j]; n > 0)
      out.push_back({HudGoalBoards::panelSkin(gm, 9 + static_cast<int>(j)), std::to_string(n)});
  if (wc.isTreasureGame)
    out.push_back({HudGoalBoards::pieceSkin(gm, 6, 0), " " + std::to_string(wc.numOfTreasures - wc.treasuresCollected)});
  for (auto [n, kind] : {std::pair{WinningConditions::TotalLocks, 3}, {WinningConditions::TotalFrozons, 2},
                         {WinningConditions::TotalChocolates, 15}})
    if (n > 0) out.push_back({HudGoalBoards::panelSkin(gm, kind), std::to_string(n)});
  if (wc.isCharGame) out.push_back({HudGoalBoards::pieceSkin(gm, 7, wc.charToCome), std::to_string(wc.numOfChar), false});
  if (wc.ismergeGame) out.push_back({HudGoalBoards::pieceSkin(gm, 0, 11), std::to_string(wc.numOfmerges), false});
  if (vo.BearCount > 0) out.push_back({HudGoalBoards::panelSkin(gm, 8), std::to_string(vo.BearCount)});
  if (wc.isClearShadedGame && WinningConditions::TotalShadedPanels > 0)
    out.push_back({HudGoalBoards::panelSkin(gm, 5), std::to_string(WinningConditions::TotalShadedPanels)});
  return out;
}

void GoalHintPopup::setTargetPosition(GameObject* img, GameObject* number, int count, int total) {
  const bool firstRow = count <= 1;
  const float x = firstRow ? 3.5f * static_cast<float>(count) : 3.6f * static_cast<float>(count) - 1.8f * static_cast<float>(total);
  if (img) img->transform()->setLocalPosition({x, firstRow ? -0.5f : -3.7f, -1.5f});
  if (number) number->transform()->setLocalPosition({x, firstRow ? -2.1f : -5.3f, -2});
}

std::string GoalHintPopup::sentenceFor(const WinningConditions& wc, bool collect) {
  // No language table yet: a key reads as itself.
  const std::string limit = wc.isTimerGame
                                ? std::to_string(static_cast<int>(wc.TimeGiven)) + " sec"
                                : std::to_string(WinningConditions::allowedMoves) + (collect ? "  moves" : " moves");
  std::string s = "score " + std::to_string(wc.scoreToReach) + " in " + limit;
  if (collect) s += "\nand clctObj";
  return s;
}

void GoalHintPopup::buildSentence(const WinningConditions& wc, int last) {
  engine::TextMesh* t = CollectAllText.get();
  if (!t) return;
  if (wc.scoreToReach != 0) {
    t->text = sentenceFor(wc, wc.IscollectObjectMode);
    t->transform()->setLocalPosition({0, last >= 0 ? 1.2f : 0, -4});
    return;
  }
  t->text = TeskLevelParserXML::isanimalRescueGame ? "收集小鱼给熊猫" : "收集目标 ";
  t->transform()->setLocalPosition({0, 1.2f, -4});
}

int GoalHintPopup::buildEntries(WinningConditions& wc) {
  GameObject* holder = HintTargetHolder.get();
  if (!holder) return -1;
  const std::vector<Entry> entries = entriesFor(wc);
  totalTargets += static_cast<int>(entries.size());
  int c = -1;
  for (const Entry& e : entries) {
    if (e.collect) wc.IscollectObjectMode = true;
    GameObject* img = e.icon.empty() ? nullptr : engine::instantiate(e.icon);
    if (img) img->transform()->setParent(holder->transform(), false);
    auto* number = GameObject::create("HintNumber");
    number->transform()->setParent(holder->transform(), false);
    auto* t = number->addComponent<engine::TextMesh>();
    t->text = e.number;
    t->anchor = engine::TextAnchor::MiddleCenter;
    t->alignment = engine::TextAlignment::Center;
    setTargetPosition(img, number, c, totalTargets);
    ++c;
  }
  const engine::Vector3 at = holder->transform()->localPosition();
  holder->transform()->setLocalPosition({c <= 2 ? 3 - 1.5f * static_cast<float>(c) : 0, at.y, at.z});
  return c;
}

void GoalHintPopup::ShowHintTarget(WinningConditions& wc) {
  open_ = true;
  buildSentence(wc, buildEntries(wc));
  GameManager::gamePaused = true;
  if (GameObject* parent = TargetHintParent.get()) parent->setActive(true);
  swingIn();
  // The configuration object lives across scenes; without one the popup runs its own closing.
  engine::Component* host = gameConfigs::mee.get();
  if (!host || !host->gameObject()->activeInHierarchy()) host = this;
  host->startRoutine(hidehintTarget(this, &wc));
}

void GoalHintPopup::swingIn() {
  if (GameObject* parent = TargetHintParent.get()) {
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    TweenEngine::moveLocalX(parent, 0, 1).setDelay(1).setEase(engine::Ease::OutExpo);
    TweenEngine::rotateLocal(parent, {0, 0, 0}, 1).setDelay(1).setEase(engine::Ease::OutExpo);
  }
  if (GameObject* tint = TargetTint.get()) {
    tint->setActive(true);
    TweenEngine::stop(tint);
    TweenEngine::moveX(tint, 0, 0.1f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::fade(tint, 1, 0.1f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
  }
}

void GoalHintPopup::swingOut() {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::SlideOut);
  if (GameObject* parent = TargetHintParent.get()) {
    TweenEngine::moveLocalX(parent, 25, 1.2f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::rotateLocal(parent, {0, 0, -180}, 0.9f).setEase(engine::Ease::InBack);
  }
  if (GameObject* tint = TargetTint.get()) {
    TweenEngine::fade(tint, 0, 0.5f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::scale(tint, {0, 0, 1}, 1).setDelay(1.1f).setEase(engine::Ease::OutExpo);
  }
}

bool GoalHintPopup::helpRuns(WinningConditions& wc) {
  return TeskLevelParserXML::currentLevelVo().showhelp >= 2 && TeskLevelParserXML::Dummies_ShowHelp &&
         SETTINGUTILS::Hint && WinningConditions::inPlay() == &wc && startHelp;
}

void GoalHintPopup::startLevel(WinningConditions& wc, bool timer) {
  wc.ShowUIElements();
  if (timer)
    if (WinningConditions* goals = WinningConditions::inPlay()) goals->StartTimer();
  GameManager::gamePaused = false;
  hideDarkLayer(wc);
}

engine::Routine GoalHintPopup::hidehintTarget(engine::Ref<GoalHintPopup> popup, engine::Ref<WinningConditions> wc) {
  co_await engine::wait(3);
  if (!popup || !wc) co_return;  // the scene was left
  popup->swingOut();
  co_await engine::wait(1);
  if (!popup || !wc) co_return;
  const int showhelp = TeskLevelParserXML::currentLevelVo().showhelp;
  if (!helpRuns(*wc)) {
    startLevel(*wc, showhelp >= 2);
    co_await engine::wait(1);
  } else {
    co_await engine::wait(0.5f);
    if (!popup || !wc) co_return;
    bool needBG = false;
    const std::string ids = helpIdsFor(showhelp, needBG);
    hideDarkLayer(*wc);
    if (ids.empty()) {
      startLevel(*wc, true);
    } else {
      startHelp(ids, needBG);
    }
    co_await engine::wait(1);
  }
  if (!popup) co_return;
  if (GameObject* parent = popup->TargetHintParent.get()) parent->setActive(false);
  popup->open_ = false;
}
