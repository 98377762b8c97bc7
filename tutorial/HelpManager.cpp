/*
 * Runs a queue of help numbers as popups while the game is paused. StartHelp parses the text into
 * currentLevelHelps and hands the head to createHelp, which slides the frame in for the first
 * number and starts showContent to place the template. HideHelpPopup removes the content, then
 * either passes the next number to createHelp or slides the frame back and resumes play.
 * CloseHelpPopup empties the queue first, so the same method takes its ending path.
 */
#include "tutorial/HelpManager.h"

#include <charconv>

#include "board/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/NormalPiece.h"
#include "kinds/PieceDefinition.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BackButton.h"
#include "shell/SettingPanel.h"
#include "shell/services/commonData.h"
#include "tutorial/Help.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {

constexpr float kSlideTime = 0.5f;

void play(InGameSounds sound) {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(sound);
}

// The goal checker of the board in play; inside a level only.
WinningConditions* activeGoals() {
  if (!WinningConditions::obj) return nullptr;
  if (MultiGameManager* boards = MultiGameManager::mee.get()) {
    const auto& list = boards->GmWConditionsList;
    const int i = MultiGameManager::ActiveBoard;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // index out of range or an empty entry falls through to the single checker below.
    if (i >= 0 && static_cast<size_t>(i) < list.size())
      if (WinningConditions* w = list[static_cast<size_t>(i)].get()) return w;
  }
  return WinningConditions::obj.get();
}

void resumeLevel() {
  if (WinningConditions* goals = activeGoals()) {
    goals->ShowUIElements();
    goals->StartTimer();
  }
}

}  // namespace

HelpManager::HelpManager() {
  // The closing slide in HideHelpPopup calls this one by its text name, so the two strings must
  // stay the same.
  expose("deActiveHelpManager", &HelpManager::deActiveHelpManager);
  expose("HideHelpPopup", &HelpManager::HideHelpPopup);
  expose("CloseHelpPopup", &HelpManager::CloseHelpPopup);
}

HelpManager* HelpManager::Instance() {
  if (HelpManager* m = instance_.get()) return m;
  instance_ = GameObject::findObjectOfType<HelpManager>();
  return instance_.get();
}

void HelpManager::resetStatics() { instance_ = nullptr; }

void HelpManager::awake() {
  if (CurrentHelpNo < 1 || CurrentHelpNo > static_cast<int>(HelpPrefabs.size())) return;
  defaultPos = transform()->localPosition();
  NormalPiece* normal = GameObject::findObjectOfType<NormalPiece>(true);
  if (!normal) return;
  piecesManager = normal->gameObject();
  PiecesTypes.clear();
  for (PieceDefinition* kind : normal->gameObject()->getComponents<PieceDefinition>()) PiecesTypes.emplace_back(kind);
}

void HelpManager::start() {
  DefaultScale = {1.9f, 1.9f, 1};
  if (GameObject* root = helpRoot()) root->setActive(false);
}

void HelpManager::onDestroy() {
  // Handlers bound to this object must go with it, or the event would still hold a destroyed
  // listener.
  BackButton::CloseCurrentPopupEvent.removeAll(this);
  if (instance_.get() == this) instance_ = nullptr;
}

GameObject* HelpManager::helpRoot() const {
  GameObject* bg = HelpBG.get();
  engine::Transform* parent = bg ? bg->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

// The root stays active during both slides, so this holds even while shown_ is 0.
bool HelpManager::inUse() const {
  const GameObject* root = helpRoot();
  return (root && root->activeSelf()) || shown_ != 0;
}

void HelpManager::StartHelp(const std::string& HelpNos, bool needHelpBG) {
  if (GameObject* root = helpRoot()) root->setActive(true);
  GameManager::gamePaused = true;
  NeedHelpBG = needHelpBG;
  size_t from = 0;
  // For "3#12" the passes cover 0 to 1 and 2 to 4, queueing 3 and 12; then from is 5, past the
  // size of 4, and the loop ends. Empty parts are skipped silently, while "7x" is logged because
  // parsing stops before its end.
  while (from <= HelpNos.size()) {
    const size_t to = std::min(HelpNos.find('#', from), HelpNos.size());
    int n = 0;
    const char* first = HelpNos.data() + from;
    const char* last = HelpNos.data() + to;
    if (to > from && std::from_chars(first, last, n).ptr == last)
      currentLevelHelps.push_back(n);
    else if (to > from)
      engine::log::warning("HelpManager: \"" + std::string(first, last) + "\" is not a help number");
    from = to + 1;
  }
  if (currentLevelHelps.empty()) return;
  const int head = currentLevelHelps.front();
  currentLevelHelps.pop_front();
  createHelp(head, true);
}

void HelpManager::createHelp(int helpNo, bool isOffHelp) {
  if (helpNo < 1 || helpNo > static_cast<int>(HelpPrefabs.size())) {
    GameManager::gamePaused = false;
    resumeLevel();
    return;
  }
  // Later numbers of a sequence find this popup already current, so it is added to the back
  // button's popups just once.
  if (BackButton::CurrentPopup() != gameObject()) {
    BackButton::Instance()->Add(gameObject());
    registerClose();
  }
  // The first number waits 0.5 s for the frame to slide in; the following ones find it in place
  // and wait 0.
  float wait = 0;
  if (isOffHelp) {
    ShowHelpPopup();
    wait = kSlideTime;
  }
  startRoutine(showContent(helpNo, wait));
}

engine::Routine HelpManager::showContent(int helpNo, float wait) {
  co_await engine::wait(wait);
  if (GameObject* tint = Tint.get()) tint->setActive(true);
  if (GameObject* content = engine::instantiate(HelpPrefabs[static_cast<size_t>(helpNo - 1)])) {
    content->transform()->setParent(transform(), false);
    content->transform()->setLocalPosition({0, 0, 0});
  }
  // Set only after the wait, so shownHelp still answers 0 while the frame slides in.
  shown_ = helpNo;
}

void HelpManager::ShowHelpPopup() {
  if (!NeedHelpBG)
    if (GameObject* bg = HelpBG.get()) bg->setActive(false);
  commonData::isPopupOpened = true;
  // To the middle of what holds it (the scene's camera), so the popup meets the player wherever the view is.
  const engine::Vector3 p = transform()->localPosition();
  TweenEngine::moveLocal(gameObject(), {0, 0, p.z}, kSlideTime).setEase(engine::Ease::Linear);
  play(InGameSounds::ShowHintTransition);
}

void HelpManager::HideHelpPopup() {
  commonData::isPopupOpened = false;
  for (Help* demo : GameObject::findObjectsOfType<Help>(true))
    if (GameObject* content = demo->gameObject()) engine::destroy(content);
  // The content without a demo goes with the rest of the popup's children.
  for (engine::Transform* c : transform()->children())
    if (c->gameObject()->name.rfind(kContentPrefix, 0) == 0) engine::destroy(c->gameObject());
  shown_ = 0;
  if (!currentLevelHelps.empty()) {
    const int head = currentLevelHelps.front();
    // Numbers 2 to 16 show the background; 1 or 17 hides it, whatever NeedHelpBG was at the start.
    if (GameObject* bg = HelpBG.get()) bg->setActive(head >= 2 && head <= 16);
    currentLevelHelps.pop_front();
    createHelp(head, false);
    play(InGameSounds::Button);
    return;
  }
  if (GameObject* tint = Tint.get()) tint->setActive(false);
  GameManager::gamePaused = false;
  play(InGameSounds::ShowHintTransition);
  // The root is switched off by the completion call rather than here, since hiding it now would
  // cut the slide short.
  TweenEngine::moveLocal(gameObject(), defaultPos, kSlideTime)
      .setEase(engine::Ease::Linear)
      .setOnComplete(gameObject(), "deActiveHelpManager");
  if (WinningConditions::obj) {
    GameManager::gamePaused = false;
    resumeLevel();
  }
  if (SettingPanel* panel = SettingPanel::Instance()) {
    panel->ShowLevelSelectionButtons();
    panel->CanvasRaycast(true);
  }
  // Removed only while it is current, so that another popup on top is not taken off in its place.
  if (BackButton::CurrentPopup() == gameObject()) {
    BackButton::Instance()->Remove();
    unregisterClose();
  }
}

void HelpManager::CloseHelpPopup() {
  // The close event is shared, so a call meant for another popup is ignored here.
  if (BackButton::CurrentPopup() != gameObject()) return;
  currentLevelHelps.clear();
  play(InGameSounds::Button);
  HideHelpPopup();
}

void HelpManager::deActiveHelpManager() {
  if (GameObject* root = helpRoot()) root->setActive(false);
}

void HelpManager::registerClose() {
  // Removing first keeps a single registration however often this runs; a second one would call
  // CloseHelpPopup twice for one event.
  BackButton::CloseCurrentPopupEvent.remove(this, &HelpManager::CloseHelpPopup);
  BackButton::CloseCurrentPopupEvent.add(this, &HelpManager::CloseHelpPopup);
}

void HelpManager::unregisterClose() { BackButton::CloseCurrentPopupEvent.remove(this, &HelpManager::CloseHelpPopup); }
