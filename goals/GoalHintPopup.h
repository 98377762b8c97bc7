#pragma once
// The goal hint shown when a level opens: it swings in over the paused level, stays three seconds and
// swings out; then the level's help runs or the board in play starts its loops. One per InGame scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
}
class WinningConditions;

class GoalHintPopup : public engine::Component {
 public:
  // Scene objects: the swinging panel, the holder of its entries and the dark layer behind it.
  engine::Ref<engine::GameObject> TargetHintParent;
  engine::Ref<engine::GameObject> HintTargetHolder;
  engine::Ref<engine::GameObject> TargetTint;
  // The sentence under the entries.
  engine::Ref<engine::TextMesh> CollectAllText;

  static inline engine::Ref<GoalHintPopup> mee;
  // Whether a level opens with the popup (and so starts its board only when the popup closes). Drivers
  // that start the board themselves (the headless runs) leave it off.
  static inline bool openOnLevelStart = false;
  // The help manager's entry: help ids joined by '#', and whether it wants its background. Without one,
  // no help runs and the level starts when the popup closes.
  static inline std::function<void(const std::string&, bool)> startHelp;

  // The help ids a level's help number asks for, empty for none; needBG is set for the pair that wants it.
  static std::string helpIdsFor(int showhelp, bool& needBG);

  // The goals the popup lists: icon template, number, and whether it is a goal to collect.
  struct Entry {
    std::string icon;
    std::string number;
    bool collect = true;
  };
  static std::vector<Entry> entriesFor(WinningConditions& wc);
  // What the popup says about the level's limits; collect adds the line about the goals.
  static std::string sentenceFor(const WinningConditions& wc, bool collect);
  // Entry `count` (from -1) of `total`: three in the first row, the rest centred in the second.
  static void setTargetPosition(engine::GameObject* img, engine::GameObject* number, int count, int total);
  int totalTargets = 0;

  // Opens the popup for the level of goal checker wc (its board's manager is paused meanwhile).
  void ShowHintTarget(WinningConditions& wc);
  bool isOpen() const { return open_; }

  void awake() override;
  void onDestroy() override;

 private:
  // Runs on the configuration object, which outlives the scene: every scene object is looked up again
  // through a Ref after each wait.
  static engine::Routine hidehintTarget(engine::Ref<GoalHintPopup> popup, engine::Ref<WinningConditions> wc);
  static bool helpRuns(WinningConditions& wc);
  static void startLevel(WinningConditions& wc, bool timer);
  // Answers the position after the last entry (entries minus one).
  int buildEntries(WinningConditions& wc);
  void buildSentence(const WinningConditions& wc, int last);
  void swingIn();
  void swingOut();
  bool open_ = false;
};
