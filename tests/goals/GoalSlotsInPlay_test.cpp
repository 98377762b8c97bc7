// The goal slots as a player meets them: the level opened from the map through the real start-up, its goal
// slots up on the goal panel once play begins, each slot where the scene keeps its goal boards, and no board
// made for a goal the level does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/counts/StoreManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/WinningConditions.h"
#include "goals/targetAnim.h"
#include "support/AssembledGame.h"

namespace {

using engine::GameObject;
using harness::AssembledGame;

std::vector<std::string> childNames(const GameObject* g) {
  std::vector<std::string> names;
  for (const engine::Transform* t : g->transform()->children()) names.push_back(t->gameObject()->name);
  return names;
}

struct LevelSlots {
  int level;
  // The goals the level shows, one slot each, in slot order: what each slot's counter reads ("" for a slot
  // whose number stands on its strip).
  std::vector<std::string> counters;
  const char* goals;
};

class GoalSlotsInPlay : public ::testing::TestWithParam<LevelSlots> {};

TEST_P(GoalSlotsInPlay, TheLevelsGoalsStandOnTheGoalPanelAndNoOtherSlotIsMade) {
  const LevelSlots& row = GetParam();
  SCOPED_TRACE(row.goals);
  const int level = row.level;
  AssembledGame game(1, [level](engine::Engine&) {
    if (level > 1) engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, level);
  });
  ASSERT_TRUE(game.toLevel());
  ASSERT_TRUE(game.levelBegun());
  game.advance(2);  // the goal panel down at its place
  WinningConditions* wc = WinningConditions::inPlay();
  ASSERT_NE(wc, nullptr);
  const int n = static_cast<int>(row.counters.size());
  ASSERT_EQ(wc->slotCount, n);
  EXPECT_EQ(wc->goalSlotsMade().size(), row.counters.size()) << "a slot is made only for a goal the level has";

  // The slots stand in number order among the panel's children, between the word row and the counters the
  // scene keeps, each with its strip, icon holder and counter holder.
  GameObject* panel = wc->CollectGamePael.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  std::vector<std::string> expected = {"placeholderPanel", "textHolder", "textHolder3", "wordObjBoard"};
  for (int i = 0; i < n; ++i) expected.push_back("CollectObjBoard" + std::to_string(i));
  for (const char* name : {"MergeText", "treasureText", "PowerupMergePlaceHolder"}) expected.push_back(name);
  std::vector<std::string> names = childNames(panel);
  ASSERT_GE(names.size(), expected.size());
  names.resize(expected.size());
  EXPECT_EQ(names, expected);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const GoalSlot& slot = wc->goalSlot(i);
    GameObject* board = slot.board.get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform()->parent(), panel->transform());
    EXPECT_EQ(board, panel->transform()->getChild(4 + i)->gameObject());
    EXPECT_TRUE(board->activeInHierarchy());
    ASSERT_NE(board->getComponent<targetAnim>(), nullptr);
    EXPECT_NEAR(board->getComponent<targetAnim>()->targetPosY, WinningConditions::goalBoardPosition(n, i).y, 1e-4);
    ASSERT_NE(slot.backStrip.get(), nullptr);
    EXPECT_EQ(slot.backStrip->transform()->parent(), board->transform());
    EXPECT_EQ(slot.backStrip->transform()->getChild(0)->gameObject()->name, "IconHolder");
    ASSERT_NE(slot.textHolder.get(), nullptr);
    EXPECT_EQ(slot.textHolder->name, "TextHolder");
    EXPECT_EQ(slot.textHolder->transform()->parent(), board->transform());
    // What the player reads on the slot.
    std::vector<std::string> shown;
    for (engine::TextMesh* t : board->getComponentsInChildren<engine::TextMesh>())
      if (!t->text.empty()) shown.push_back(t->text);
    ASSERT_FALSE(shown.empty()) << "every slot shows its number";
    if (!row.counters[static_cast<size_t>(i)].empty()) {
      auto* counter = slot.textHolder->getComponentInChildren<engine::TextMesh>();
      ASSERT_NE(counter, nullptr);
      EXPECT_EQ(counter->text, row.counters[static_cast<size_t>(i)]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GoalSlotsInPlay,
                         ::testing::Values(LevelSlots{1, {""}, "the score alone"},
                                           LevelSlots{88, {"", "12"}, "the score and frost"}),
                         [](const ::testing::TestParamInfo<LevelSlots>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
