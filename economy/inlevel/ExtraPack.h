#pragma once
// The in-level booster packs: the live counts of the eight boosters for this level, their labels on the
// strip, the free-swap flag and the colour the colour changer paints with.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class ExtraPack : public engine::Component {
 public:
  static inline engine::Ref<ExtraPack> mee;
  static inline bool Switchfreely = false;
  // Counts in the order lollipop, colour bomb, row rocket, column rocket, chocolate plus, free switch,
  // chocolate grid, colour changer.
  static inline std::vector<int> powerPacks = std::vector<int>(8, 0);
  static inline int ColorPowerNumber = 0;

  // Count labels, same order.
  std::vector<engine::Ref<engine::TextMesh>> specialPacks_txt = std::vector<engine::Ref<engine::TextMesh>>(8);
  // The colour changer's button icon, and the plain piece's sprite per colour slot that it shows.
  engine::Ref<engine::GameObject> colorchangerPwr;
  std::vector<std::string> colorSprites;

  // Every label shows its count, "+" at 0 or less.
  void updatePowerpackText();
  // Draws the colour slot for the colour changer and shows it on its button.
  void colorbomb();
  // Loads the counts from the stored array and refreshes the labels.
  void loadPacks();

  // The live count of booster `index` (0 for an index outside the counts).
  static int count(int index);
  // One fewer of booster `index`: false, and nothing changed, when none is left. A count never goes below 0.
  static bool takeOne(int index);
  // One back to booster `index` (a reserved booster that was not used after all).
  static void giveOne(int index);
  // The label of booster `index` alone: its count, "+" at 0 or less.
  static void showCount(int index);

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void resetStatics();
};
