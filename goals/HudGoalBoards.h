#pragma once
// The goal HUD of a board's goal checker: the goal slots above the board (one goal board per goal, an icon
// with its counter beneath), built once per level by the last board made and laid out for one to five
// slots; the HUD panels that slide in when play begins and out between the boards of a level; the play
// area's background. The counters and icons it makes are the goal checker's goal displays.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class WinningConditions;

// The parts of one goal slot: the goal board the layout moves (it carries a targetAnim), its backing strip
// (the first child holds most icons) and the holder of its counter. Null parts: no such slot here.
struct GoalSlot {
  engine::Ref<engine::GameObject> board;
  engine::Ref<engine::GameObject> backStrip;
  engine::Ref<engine::GameObject> textHolder;
};

// The goal slots of a scene. A level uses one to five of the dozens the goals could ask for, so a slot is
// made by the scene's maker the first time its number is asked for. Every copy of the board reads the same
// slots (there is one goal panel).
class GoalSlots {
 public:
  using Maker = std::function<GoalSlot(size_t number)>;
  GoalSlots(Maker maker, size_t room) : maker_(std::move(maker)), room_(room) {}

  // Slot `number`, made now when it was not yet; null parts from the room on.
  const GoalSlot& at(size_t number);
  // The slots made so far by number (a number not made holds null parts).
  const std::vector<GoalSlot>& made() const { return made_; }
  size_t room() const { return room_; }
  // Keeps to the first `room` slots (a scene with fewer boards than the goals could ask for).
  void keepTo(size_t room) { room_ = std::min(room_, room); }

 private:
  Maker maker_;
  size_t room_;
  std::vector<GoalSlot> made_;
  // Which numbers were made (a part gone since reads null, and is not made again).
  std::vector<bool> asked_;
};

class HudGoalBoards {
 public:
  explicit HudGoalBoards(WinningConditions& owner) : wc_(&owner) {}
  HudGoalBoards(WinningConditions& owner, const HudGoalBoards& from) : HudGoalBoards(from) { wc_ = &owner; }
  HudGoalBoards& operator=(const HudGoalBoards&) = delete;

  // Builds the goal slots from the level's goals (the last board made, once per level).
  void setUpTypes();
  // The goal hint closed: the HUD slides in, play resumes and the board in play starts its loops.
  void ShowUIElements();
  // The goal panel comes back on the next board of a multi-board level (no board start).
  void ShowMultiBoardUIElements();
  // The HUD panels hidden (when the goal checker is made).
  void HideUI();
  // The goal panel slides away before the next board.
  void HideMultiBrdUI();
  // The play area shows background picture BGIndex (clamped into BGSprites; an empty list changes nothing).
  void ChangeBGSprite();
  // Local position of goal board `board` when the level has `count` slots (1 to 5).
  static engine::Vector3 goalBoardPosition(int count, int board);
  // The scene objects, templates and settings of the scene's board (for a board copy).
  void takeSceneValues(const HudGoalBoards& from);

  // ---- icons and kinds, shared with the goal hint ----
  std::string panelSkin(int kind) const;
  std::string panelSkinAt(int kind, int skin) const;
  std::string pieceSkin(int kind, int skin) const;
  // The goal checkers of every board of the level (this one among them).
  std::vector<WinningConditions*> levelGoalCheckers() const;
  bool anyColourGoal() const;
  // Colour k has a goal somewhere in the level and this board plays that colour.
  bool colourShown(int k) const;
  static engine::GameObject* copyIcon(const std::string& templateName, const engine::GameObject* original);
  static void onHudLayer(engine::GameObject* icon, bool layer5, int order);
  static void fitIcon(engine::GameObject* icon, float size);

  // The most goal slots a level can ask for: the score, twelve power-ups, six colours, six colour blockers
  // and one each for hidden candies, rocks, locks, frost, chocolate, bears, shaded panels, treasure, merges
  // and the climbing character.
  static constexpr size_t kMaxGoalSlots = 34;
  // HUD icons draw on this sorting layer, above the board: slot icons at kHudIconOrder, popup icons at
  // kHintIconOrder (their texts one above).
  static constexpr const char* kHudSortingLayer = "HUD";
  static constexpr int kHudIconOrder = 4;
  static constexpr int kHintIconOrder = 24;

  // ---- scene objects and templates ----
  // The scene hands over how slot n is made (kMaxGoalSlots of them at most); a board copy shares them.
  void setGoalSlotMaker(GoalSlots::Maker maker);
  // Slot `number` (made now when it was not yet): null parts without a scene or past the slots there are.
  // The reference holds until a slot of a higher number is made.
  const GoalSlot& goalSlot(int number) const;
  // The slots made so far by number; empty without a scene.
  const std::vector<GoalSlot>& goalSlotsMade() const;
  // The slots a level can use here.
  size_t goalSlotRoom() const { return slots_ ? slots_->room() : kMaxGoalSlots; }
  GoalSlots* goalSlots() const { return slots_.get(); }
  // Icons are made here first; without it the level gets no slot.
  engine::Ref<engine::GameObject> placeholderPanel;
  // Text templates (hidden scene texts that are copied): HUD counters, popup numbers, the score target.
  engine::Ref<engine::TextMesh> textHolder;
  engine::Ref<engine::TextMesh> textHolder2;
  engine::Ref<engine::TextMesh> textHolder3;
  // Strip picture of the score slot and of power-up slots 4 and above.
  std::string targetScoreStrip;
  // Templates: the goal character of each colour (a targetCharAnim in its children), the icon of each
  // power-up kind.
  std::vector<std::string> targetObjList;
  std::vector<std::string> PowerupTargetsPrefabs;
  // The row of a word level's letters; the place holder that moves when the level has no slot and the
  // boards hidden when the slots are built.
  engine::Ref<engine::GameObject> wordObjBoard;
  engine::Ref<engine::GameObject> PowerupMergePlaceHolder;
  std::vector<engine::Ref<engine::GameObject>> PowerupMergeTargetBoards;
  // The HUD panels beside the goal panel CollectGamePael, the in-level character and the rescue character.
  engine::Ref<engine::GameObject> AllBoosters;
  engine::Ref<engine::GameObject> MovesPanel;
  engine::Ref<engine::GameObject> ScorePanel;
  engine::Ref<engine::GameObject> InGameChar;
  engine::Ref<engine::GameObject> FeedingCharacter;
  // The play area's background (its sprite renderer shows entry BGIndex of BGSprites).
  engine::Ref<engine::GameObject> BGPlayArea;
  std::vector<std::string> BGSprites;

  // ---- built by setUpTypes ----
  // The slot numbers of the colour goals in colour order, the power-up and treasure icons collected pieces
  // fly to, the treasure icon's world position, and whether the character shows.
  std::vector<int> collectObjList;
  std::vector<engine::Ref<engine::GameObject>> TargetPowerupRef;
  std::vector<engine::Ref<engine::GameObject>> TreasureRef;
  engine::Vector3 treasurepos;
  bool showMainChar = false;
  int slotCount = 0;

 private:
  HudGoalBoards(const HudGoalBoards&) = default;
  // One slot icon: a template by name or a scene object to copy, its name, whether it goes on drawing
  // layer 5, its scale (fit > 0: scaled so its larger side measures fit; scale 0: the template's own), and
  // whether it is made at the top of the scene rather than under placeholderPanel (the power-up icons).
  struct SlotIcon {
    std::string templateName;
    const engine::GameObject* original = nullptr;
    std::string name;
    bool layer5 = true;
    float scale = 0;
    float fit = 0;
    bool topLevel = false;
  };
  int nextGoalSlot();
  engine::GameObject* stripChild(int slot) const;
  engine::GameObject* makeSlotIcon(const SlotIcon& icon, engine::GameObject* parent, engine::Vector3 at);
  // A counter under the slot's holder: a copy of textHolder, else the text kept; text null keeps its text.
  engine::Ref<engine::TextMesh> makeCounter(int slot, const engine::Ref<engine::TextMesh>& keep, const std::string* text);
  void placeCounter(int slot, engine::TextMesh* counter, const std::string* text);
  engine::Ref<engine::TextMesh> stripSlot(const SlotIcon& icon, const engine::Ref<engine::TextMesh>& keep,
                                          const std::string* text);
  void addScoreSlot();
  void addPowerupSlots();
  void addColourSlots();
  void addHiddenItemSlots();
  void addPanelSlots();
  void addBearSlot(int bears);
  void addCollectSlots();
  void layOutGoalBoards();
  void clearGoalSlots();
  void slideCharacterIn();
  void slideFoxIn(bool fromMultiBoard);
  void slideHudIn();
  WinningConditions* wc_;
  std::shared_ptr<GoalSlots> slots_;
  // Icons and counters of the last slot build, the icon made last.
  std::vector<engine::Ref<engine::GameObject>> slotMade_;
  engine::Ref<engine::GameObject> lastIcon_;
};
