// The goal hint of the goal checker: when a level opens it swings in over the paused level with every goal
// as an icon and its number and a sentence about the score and the limits, stays three seconds and swings
// out; then the level's help runs or the HUD slides in and play begins.
#include <algorithm>
#include <array>
#include <tuple>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/AudioClipManager.h"
#include "shell/PopUpSoundAnim.h"
#include "shell/SETTINGUTILS.h"
#include "shell/commonData.h"
#include "shell/languageSetup.h"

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

// The text of a key in the player's language; without the language service the key reads as itself.
std::string T(const char* key) {
  if (auto* l = languageSetup::langObj.get()) return l->getNsetText(key);
  return key;
}

void hideDarkLayer(WinningConditions& wc) {
  GameManager* g = wc.gm.get();
  if (!g) g = GameManager::mee.get();
  if (g)
    if (GameObject* bg = g->transparentBg.get()) bg->setActive(false);
}

// The goal checker of the board in play (entry ActiveBoard of the board list), else this one.
WinningConditions* activeGoals(WinningConditions* self) {
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    if (WinningConditions* wc = boards->activeConditions()) return wc;
  return self;
}

}  // namespace

std::string WinningConditions::helpIdsFor(int showhelp, bool& needBG) {
  needBG = showhelp == 25;
  if (showhelp < 2 || showhelp > 25) return "";
  if (showhelp == 17) return firstTryOfNewestLevel() ? "32" : "";
  return kHelpIds[static_cast<size_t>(showhelp - 2)];
}

// ---- the entries ----

std::vector<WinningConditions::HintEntry> WinningConditions::hintEntries() {
  std::vector<HintEntry> out;
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const auto all = levelGoalCheckers();
  const auto text = [](std::vector<engine::Ref<engine::TextMesh>>& list, size_t n) {
    return n < list.size() ? &list[n] : nullptr;
  };
  if (anyColourGoal())
    for (int k = 0; k < static_cast<int>(numToGet.size()); ++k) {
      if (!colourShown(k)) continue;
      int sum = 0;
      for (WinningConditions* w : all)
        if (k < static_cast<int>(w->numToGet.size()) && w->numToGet[static_cast<size_t>(k)] > 0)
          sum += w->numToGet[static_cast<size_t>(k)];
      out.push_back({pieceSkin(kinds::kNormalPiece, k), nullptr, TeskLevelParserXML::isanimalRescueGame ? "" : std::to_string(sum),
                     text(hintTargetText, static_cast<size_t>(k)), 0, 2.5f, true, true});
    }
  if (isGetPowerUpTypesGame)
    for (size_t j = 0; j < numOfPowerupToGet.size(); ++j)
      if (numOfPowerupToGet[j] > 0)
        out.push_back({j < PowerupTargetsPrefabs.size() ? PowerupTargetsPrefabs[j] : "", nullptr,
                       std::to_string(numOfPowerupToGet[j]), text(hintTargetPowerupText, j), 0, 2, false, true});
  GameManager* g = manager();
  if (vo.HiddenCandiesCount > 0)
    out.push_back({"", g && g->FindingCandies.size() > 1 ? g->FindingCandies[1].get() : nullptr,
                   std::to_string(vo.HiddenCandiesCount), text(hintTargetText, 9), 0.75f, 0, true, true});
  if (TotalRocks > 0)
    out.push_back({panelSkinAt(kinds::kRockPanel, 2), nullptr, std::to_string(TotalRocks), text(hintTargetText, 6), 0, 2, true, true});
  for (size_t j = 0; j < 6; ++j)
    if (int n = TotalColorBlockerCount[j]; n > 0)
      out.push_back({panelSkin(kinds::kColorBlockerOne + static_cast<int>(j)), nullptr, std::to_string(n), text(colorPanelTargetTxt, j), 0,
                     1.5f, true, true});
  if (isTreasureGame)
    out.push_back({pieceSkin(kinds::kTreasurePiece, 0), nullptr, " " + std::to_string(numOfTreasures - treasuresCollected),
                   text(hintTargetText, 7), 1.55f, 0, true, true});
  for (auto [n, kind, slot] : {std::tuple{TotalLocks, kinds::kLockedPanel, size_t{8}}, {TotalFrozons, kinds::kFrostPanel, size_t{9}},
                               {TotalChocolates, kinds::kChocolatePanel, size_t{15}}})
    if (n > 0) out.push_back({panelSkin(kind), nullptr, std::to_string(n), text(hintTargetText, slot), 0, 2, true, true});
  if (isCharGame)
    out.push_back({pieceSkin(kinds::kPell_charpiece, charToCome), nullptr, std::to_string(numOfChar), text(hintTargetText, 13), 1.8f, 0,
                   true, false, "--------- show hint ischarGame"});
  if (ismergeGame)
    out.push_back({pieceSkin(kinds::kNormalPiece, 11), nullptr, std::to_string(numOfmerges), text(hintTargetText, 14), 0, 2, true, false});
  if (vo.BearCount > 0)
    out.push_back({panelSkin(kinds::kdummyFrostPanel), nullptr, std::to_string(vo.BearCount), text(hintTargetText, 10), 0, 2, true, true});
  if (isClearShadedGame && TotalShadedPanels > 0)
    out.push_back({panelSkinAt(kinds::kShadedPanel, 2), nullptr, std::to_string(TotalShadedPanels), text(hintTargetText, 12), 0, 2, true,
                   true});
  return out;
}

void WinningConditions::findTotalTargets() {
  if (anyColourGoal()) IscollectObjectMode = true;
  totalTargets += static_cast<int>(hintEntries().size());
}

void WinningConditions::setTargetPosition(GameObject* icon, GameObject* number, int count) const {
  const bool firstRow = count <= 1;
  const float x = firstRow ? 3.5f * static_cast<float>(count)
                           : 3.6f * static_cast<float>(count) - 1.8f * static_cast<float>(totalTargets);
  if (icon) icon->transform()->setLocalPosition({x, firstRow ? -0.5f : -3.7f, -1.5f});
  if (number) number->transform()->setLocalPosition({x, firstRow ? -2.1f : -5.3f, -2});
}

int WinningConditions::buildHintEntries() {
  GameObject* holder = HintTargetHolder.get();
  int c = -1;
  if (!holder) return c;
  for (const HintEntry& e : hintEntries()) {
    if (e.collect) IscollectObjectMode = true;
    if (e.logLine) engine::log::info(e.logLine);
    GameObject* icon = copyIcon(e.templateName, e.original);
    if (icon) {
      icon->setActive(true);
      icon->transform()->setParent(holder->transform(), false);
      onHudLayer(icon, e.layer5, kHintIconOrder);
      if (e.fit > 0) fitIcon(icon, e.fit);
      else icon->transform()->setLocalScale({e.scale, e.scale, e.scale});
      img = icon;
    }
    GameObject* number = nullptr;
    if (engine::TextMesh* tmpl = textHolder2.get()) {
      number = engine::instantiate(tmpl->gameObject());
      number->setActive(true);
      number->transform()->setParent(holder->transform(), false);
      auto* t = number->getComponent<engine::TextMesh>();
      t->text = e.number;
      if (e.text) *e.text = t;
    }
    setTargetPosition(icon, number, c);
    ++c;
  }
  const engine::Vector3 at = holder->transform()->localPosition();
  holder->transform()->setLocalPosition({c <= 2 ? 3 - 1.5f * static_cast<float>(c) : 0, at.y, at.z});
  return c;
}

std::string WinningConditions::hintSentence(bool collect) const {
  const std::string limit = isTimerGame ? std::to_string(static_cast<int>(TimeGiven)) + " " + T("sec")
                                        : std::to_string(allowedMoves) + (collect ? "  " : " ") + T("moves");
  std::string s = T("score") + " " + std::to_string(scoreToReach) + " " + T("in") + " " + limit;
  if (collect) s += "\n" + T("and") + " " + T("clctObj");
  return s;
}

void WinningConditions::buildHintSentence(int last) {
  engine::TextMesh* tmpl = CollectAllText.get();
  GameObject* parent = TargetHintParent.get();
  if (!tmpl) return;
  const auto copy = [&] {
    GameObject* g = engine::instantiate(tmpl->gameObject());
    g->setActive(true);
    if (parent) g->transform()->setParent(parent->transform(), false);
    return g->getComponent<engine::TextMesh>();
  };
  if (scoreToReach != 0) {
    engine::TextMesh* t = copy();
    t->text = hintSentence(IscollectObjectMode);
    t->transform()->setLocalPosition({0, last >= 0 ? 1.2f : 0, -4});
  }
  // The template's own text heads the popup when there is a score target.
  collectTargetTxt = copy();
  if (scoreToReach == 0) {
    collectTargetTxt->text = TeskLevelParserXML::isanimalRescueGame ? "收集小鱼给熊猫" : "收集目标 ";
    collectTargetTxt->transform()->setLocalPosition({0, 1.2f, -4});
  }
}

// ---- opening and closing ----

void WinningConditions::ShowHintTarget() {
  if (PopUpSoundAnim* sound = PopUpSoundAnim::Instance()) startRoutine(sound->playPageAnimSound(1, 1));
  GameManager::gamePaused = true;
  WinningConditions* closer = activeGoals(this);
  // The configuration object lives across scenes; without one the goal checker runs the closing itself.
  engine::Component* host = gameConfigs::mee.get();
  if (!host || !host->gameObject()->activeInHierarchy()) host = closer;
  closer->hintHost_ = host;
  closer->hintClosing_ = host->startRoutine(closer->hidehintTarget());
  buildHintSentence(buildHintEntries());
  if (GameObject* parent = TargetHintParent.get()) parent->setActive(true);
  hintShown_ = true;
  swingHintIn();
}

void WinningConditions::swingHintIn() {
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

void WinningConditions::swingHintOut() {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::SlideOut);
  WinningConditions* owner = hud();
  if (GameObject* parent = owner->TargetHintParent.get()) {
    TweenEngine::moveLocalX(parent, 25, 1.2f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::rotateLocal(parent, {0, 0, -180}, 0.9f).setEase(engine::Ease::InBack);
  }
  if (GameObject* tint = owner->TargetTint.get()) {
    TweenEngine::fade(tint, 0, 0.5f).setDelay(0.5f).setEase(engine::Ease::OutExpo);
    TweenEngine::scale(tint, {0, 0, tint->transform()->localScale().z}, 1).setDelay(1.1f).setEase(engine::Ease::OutExpo);
  }
}

bool WinningConditions::helpRuns() const {
  return TeskLevelParserXML::currentLevelVo().showhelp >= 2 && TeskLevelParserXML::Dummies_ShowHelp &&
         SETTINGUTILS::Hint && inPlay() == this && startHelp;
}

void WinningConditions::startPlayAfterHint(bool timer) {
  ShowUIElements();
  if (timer) StartTimer();
  GameManager::gamePaused = false;
  hideDarkLayer(*this);
}

// Runs on the configuration object, which outlives the scene: the goal checker is checked after each wait.
engine::Routine WinningConditions::hidehintTarget() {
  const engine::Ref<WinningConditions> self(this);
  co_await engine::wait(3);
  if (!self) co_return;
  swingHintOut();
  co_await engine::wait(1);
  if (!self) co_return;
  const int showhelp = TeskLevelParserXML::currentLevelVo().showhelp;
  if (!helpRuns()) {
    startPlayAfterHint(showhelp >= 2);
    co_await engine::wait(1);
  } else {
    co_await engine::wait(0.5f);
    if (!self) co_return;
    if (GameObject* help = helpManagerObj.get()) help->setActive(true);
    bool needBG = false;
    const std::string ids = helpIdsFor(showhelp, needBG);
    hideDarkLayer(*this);
    if (ids.empty()) {
      commonData::isPopupOpened = false;
      GameManager::gamePaused = false;
      if (obj) activeGoals(this)->startPlayAfterHint(true);
    } else {
      startHelp(ids, needBG);
    }
    co_await engine::wait(1);
  }
  if (!self) co_return;
  finishHint();
}

void WinningConditions::finishHint() {
  WinningConditions* owner = hud();
  if (GameObject* parent = owner->TargetHintParent.get()) parent->setActive(false);
  owner->hintShown_ = false;
  hintShown_ = false;
  hintClosing_ = {};
}

bool WinningConditions::hintOpen() const {
  const WinningConditions* owner = obj.get();
  if (!owner) owner = this;
  return owner->hintShown_;
}

void WinningConditions::closeHintNow(bool startPlay) {
  for (WinningConditions* wc : levelGoalCheckers())
    if (wc->hintClosing_.running())
      if (engine::Component* host = wc->hintHost_.get()) host->stopRoutine(wc->hintClosing_);
  WinningConditions* owner = hud();
  if (GameObject* parent = owner->TargetHintParent.get()) TweenEngine::stop(parent);
  if (GameObject* tint = owner->TargetTint.get()) {
    TweenEngine::stop(tint);
    TweenEngine::fade(tint, 0, 0);
  }
  for (WinningConditions* wc : levelGoalCheckers()) wc->finishHint();
  hideDarkLayer(*this);
  if (startPlay) activeGoals(this)->startPlayAfterHint(TeskLevelParserXML::currentLevelVo().showhelp >= 2);
}
