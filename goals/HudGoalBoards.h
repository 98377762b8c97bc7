#pragma once
// The goal slots of the HUD: one goal board per goal of the level (an icon with its counter beneath),
// built once per level by the last board made, and laid out for one to five slots.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
class WinningConditions;
class GameManager;

class HudGoalBoards : public engine::Component {
 public:
  // The most slots a level can ask for: the score, twelve power-ups, six colours, six colour blockers and
  // one each for hidden candies, rocks, locks, frost, chocolate, bears, shaded panels, treasure, merges and
  // the climbing character.
  static constexpr size_t kMaxSlots = 34;

  static inline engine::Ref<HudGoalBoards> mee;

  // Per slot: the goal board (moved by the layout), its backing strip (first child holds the icon) and
  // the holder of its counter.
  std::vector<engine::Ref<engine::GameObject>> CollectObjBoards = std::vector<engine::Ref<engine::GameObject>>(kMaxSlots);
  std::vector<engine::Ref<engine::GameObject>> collectBoardBackStrips =
      std::vector<engine::Ref<engine::GameObject>>(kMaxSlots);
  std::vector<engine::Ref<engine::GameObject>> TextHolders = std::vector<engine::Ref<engine::GameObject>>(kMaxSlots);
  // Icons are made here first; without it the level gets no slot.
  engine::Ref<engine::GameObject> placeholderPanel;
  // The slot numbers of the colour goals, in colour order.
  std::vector<int> collectObjList;
  bool showMainChar = false;
  // The play area's background and the pictures it may show (entry WinningConditions::BGIndex).
  engine::Ref<engine::SpriteRenderer> BGPlayArea;
  std::vector<std::string> BGSprites;
  int slots = 0;

  // Builds the slots from the level's goals and writes the counters into the HUD owner wc.
  void setUpTypes(WinningConditions& wc);
  // Local position of goal board `board` when the level has `count` slots (1 to 5).
  static engine::Vector3 layoutPosition(int count, int board);
  // The level totals of the panel goals, summed over the boards of the record.
  static void countPanelTotals();
  // Template names of a kind's skin on the board manager gm, empty when there is none.
  static std::string pieceSkin(GameManager* gm, int kind, int skin);
  static std::string panelSkin(GameManager* gm, int kind);

  // Shows the background picture of BGIndex, clamped into the list; an empty list leaves it alone.
  void ChangeBGSprite();

  void awake() override;
  void onDestroy() override;

 private:
  int nextSlot();
  engine::GameObject* stripChild(int slot) const;
  engine::GameObject* makeIcon(const std::string& templateName, engine::GameObject* parent, engine::Vector3 at,
                               float fit);
  engine::Ref<engine::TextMesh> makeCounter(int slot, const std::string& text);
  // One slot with an icon on its strip and a counter; answers the counter (null when the arrays are full).
  engine::Ref<engine::TextMesh> stripSlot(const std::string& templateName, const std::string& text);
  void addColourSlots(WinningConditions& wc);
  void addPanelSlots(WinningConditions& wc);
  void layOut();
  void clearMade();
  // Icons and counters of the last build, gone when the slots are built again.
  std::vector<engine::Ref<engine::GameObject>> made_;
};
