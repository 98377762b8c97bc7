#pragma once
// The goal hint of a board's goal checker: when a level opens it swings in over the paused level with every
// goal as an icon and its number and a sentence about the score and the limits, stays three seconds and
// swings out; then the level's help runs or the HUD slides in and play begins.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class GameObject;
class TextMesh;
}  // namespace engine

class HudGoalBoards;
class WinningConditions;

class GoalHintPopup {
 public:
  explicit GoalHintPopup(WinningConditions& owner) : wc_(&owner) {}
  GoalHintPopup(WinningConditions& owner, const GoalHintPopup& from) : GoalHintPopup(from) { wc_ = &owner; }
  GoalHintPopup& operator=(const GoalHintPopup&) = delete;

  // Counts the popup's entries into totalTargets.
  void findTotalTargets();
  // Builds and opens the goal popup, paused, and starts its closing.
  void ShowHintTarget();
  // Entry `count` (from -1): three in the first row, the rest centred in the second.
  void setTargetPosition(engine::GameObject* icon, engine::GameObject* number, int count) const;
  // Closes the popup after 3 s, then runs the level's help or slides the HUD in.
  engine::Routine hidehintTarget();
  // The popup is up (shown and not yet closed).
  bool hintOpen() const;
  // The popup taken down at once (its closing dropped). startPlay: play begins as when it closes without a
  // help (the HUD in, the board in play's loops, the clock); otherwise the level waits, paused, for
  // ShowUIElements.
  void closeHintNow(bool startPlay);
  // The help ids a help number asks for, empty for none; needBG is set for the pair that wants it.
  static std::string helpIdsFor(int showhelp, bool& needBG);
  // What the popup says about the score and the limits; collect adds the line about the goals.
  std::string hintSentence(bool collect) const;
  // The scene objects of the scene's board (for a board copy).
  void takeSceneValues(const GoalHintPopup& from);

  // Scene objects: the swinging popup, the row holder of its entries, the help manager's object shown
  // before a help, and the sentence template.
  engine::Ref<engine::GameObject> TargetHintParent;
  engine::Ref<engine::GameObject> HintTargetHolder;
  engine::Ref<engine::GameObject> helpManagerObj;
  engine::Ref<engine::TextMesh> CollectAllText;
  std::vector<engine::Ref<engine::TextMesh>> hintTargetPowerupText = std::vector<engine::Ref<engine::TextMesh>>(15);
  std::vector<engine::Ref<engine::TextMesh>> colorPanelTargetTxt = std::vector<engine::Ref<engine::TextMesh>>(9);
  engine::Ref<engine::TextMesh> collectTargetTxt;
  // The icon made last.
  engine::Ref<engine::GameObject> img;
  // Entries of the popup; it places the second row.
  int totalTargets = 0;
  // Takes the help manager's place when set: help ids joined by '#' and whether it wants its background.
  // Unset, the scene's help manager runs the help (without one, the level starts when the popup closes).
  static inline std::function<void(const std::string&, bool)> startHelp;

 private:
  GoalHintPopup(const GoalHintPopup&) = default;
  // One popup entry: the icon, its number and the named text that keeps it.
  struct HintEntry {
    std::string templateName;
    const engine::GameObject* original = nullptr;
    std::string number;
    engine::Ref<engine::TextMesh>* text = nullptr;
    float scale = 0;
    float fit = 0;
    bool layer5 = true;
    bool collect = true;
    // Written to the log as the entry is made.
    const char* logLine = nullptr;
  };
  std::vector<HintEntry> hintEntries();
  // Answers the position after the last entry (entries minus one).
  int buildHintEntries();
  void buildHintSentence(int last);
  void swingHintIn();
  void swingHintOut();
  bool helpRuns() const;
  void startPlayAfterHint(bool timer);
  void finishHint();
  // The goal HUD's icon and kind helpers.
  const HudGoalBoards& icons() const;
  // The goal hint of another board's goal checker.
  static GoalHintPopup& of(WinningConditions& goals);
  static const GoalHintPopup& of(const WinningConditions& goals);
  WinningConditions* wc_;
  // The popup's closing routine and the object that runs it.
  engine::RoutineHandle hintClosing_;
  engine::Ref<engine::Component> hintHost_;
  bool hintShown_ = false;
};
