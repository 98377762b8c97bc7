// The HUD goal slots: one board per goal, at the places laid out for one to five slots, each with its
// counter; a level with more goals than the scene has boards keeps to the boards there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/BoardTestKit.h"
#include "engine/core/GameObject.h"
#include "support/Harness.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/targetAnim.h"
#include "goals/targetCharAnim.h"

namespace {

using engine::GameObject;

// Where a slot is expected, in local coordinates, and what its counter reads. An empty string
// means a counter object with empty text, which is not the same as having no counter at all.
struct Slot {
  float x, y;
  const char* counter;
};

// Works on the goal checker of a real 4 by 4 board run, whose level has already built its own
// slots before a test begins. A test picks goals with goals(), adjusts single fields, then calls
// setUpTypes(), which lays the slots out and may be called again on the same wc.
struct HudSlots : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  WinningConditions* wc = nullptr;

  void SetUp() override {
    kit::Level lv;
    lv.panels = "0000 / 0000 / 0000 / 0000";
    lv.colours = "0000 / 0000 / 0000 / 0000";
    lv.attrs = {{"preMatch", "0"}};
    run = std::make_unique<kit::BoardRun>(lv);
    wc = WinningConditions::obj.get();
    ASSERT_NE(wc, nullptr);
    ASSERT_TRUE(wc->placeholderPanel);
  }
  // The score, then `powerups` power-up goals, then a merge goal when asked.
  void goals(int powerups, bool merge) {
    // Gives 1 + powerups + merge slots in that order. Power-up kinds are taken from index 0, so
    // powerups may be at most 12. The goal switches and power-up counts are overwritten, so a test
    // that wants something else sets it after this call.
    wc->isScoreGame = true;
    wc->scoreToReach = 1234;
    wc->isGetPowerUpTypesGame = powerups > 0;
    wc->numOfPowerupToGet.assign(12, 0);
    for (int j = 0; j < powerups; ++j) wc->numOfPowerupToGet[static_cast<size_t>(j)] = 2;
    wc->isGetTypesGame = false;
    wc->ismergeGame = merge;
    wc->numOfmerges = 7;
    wc->isCharGame = false;
    wc->isTreasureGame = false;
  }
  GameObject* holder(int slot) { return wc->goalSlot(slot).textHolder.get(); }
  // A slot without a holder or a text gives a marker string, so the comparison fails with a
  // readable value and no null is followed.
  std::string counterOf(int slot) {
    auto* t = holder(slot) ? holder(slot)->getComponentInChildren<engine::TextMesh>(true) : nullptr;
    return t ? t->text : "<none>";
  }
  // The score number and the power-up icons hang on the strip's first child, not on the strip;
  // front() needs that child to exist.
  GameObject* stripChild(int slot) {
    return wc->goalSlot(slot).backStrip->transform()->children().front()->gameObject();
  }
};

TEST_F(HudSlots, OneToFiveGoalsStandAtTheirPlacesWithTheirCounters) {
  struct Case {
    int powerups;
    bool merge;
    std::vector<Slot> slots;
  };
  // Rows must stay in order of rising slot count. They run on one wc that keeps the slots it has
  // made, so after a five-slot row a shorter one would fail the check that no slot was made beyond
  // the goals. Slots come as score, power-ups, merge: the row {2, true} gives 1 + 2 + 1 = 4.
  const std::vector<Case> cases = {
      {0, false, {{0, -8.5f, "1234"}}},
      {0, true, {{-4.19f, -8.11f, "1234"}, {6.23f, -5.13f, "7"}}},
      {1, true, {{-6.63f, -8.54f, "1234"}, {1.86f, -3.48f, ""}, {10.16f, -8.854f, "7"}}},
      {2, true, {{-13.44f, -9.33f, "1234"}, {-5.09f, -5, ""}, {3.35f, -9.33f, ""}, {11.62f, -5, "7"}}},
      {3, true,
       {{-14.57f, -9.33f, "1234"}, {-7.31f, -3.6f, ""}, {0.25f, -8.3f, ""}, {7.67f, -3.6f, ""}, {14.87f, -9.6f, "7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots.size());
    goals(c.powerups, c.merge);
    wc->setUpTypes();
    ASSERT_EQ(wc->slotCount, static_cast<int>(c.slots.size()));
    for (size_t i = 0; i < c.slots.size(); ++i) {
      GameObject* board = wc->goalSlot(static_cast<int>(i)).board.get();
      ASSERT_NE(board, nullptr);
      EXPECT_TRUE(board->activeSelf()) << i;
      const engine::Vector3 at = board->transform()->localPosition();
      EXPECT_NEAR(at.x, c.slots[i].x, 1e-4) << i;
      EXPECT_NEAR(at.y, c.slots[i].y, 1e-4) << i;
      EXPECT_NEAR(at.z, 1.7, 1e-4) << i;
      EXPECT_NEAR(board->getComponent<targetAnim>()->targetPosY, c.slots[i].y, 1e-4) << i;
    }
    // The score number stands on the strip of slot 0, whose counter holder is hidden.
    ASSERT_TRUE(wc->targetTxt);
    EXPECT_EQ(wc->targetTxt->text, "1234");
    EXPECT_EQ(wc->targetTxt->transform()->parent(), stripChild(0)->transform());
    EXPECT_FALSE(holder(0)->activeSelf());
    EXPECT_EQ(stripChild(0)->getComponent<engine::SpriteRenderer>()->sprite, wc->targetScoreStrip);
    // Starts at 1 because slot 0 shows its number on the strip, read above through targetTxt, and
    // not in its holder.
    for (size_t i = 1; i < c.slots.size(); ++i) EXPECT_EQ(counterOf(static_cast<int>(i)), c.slots[i].counter) << i;
    ASSERT_EQ(wc->TargetPowerupRef.size() >= static_cast<size_t>(c.powerups), true);
    if (c.merge) {
      EXPECT_EQ(wc->MergeText->text, "7");
      EXPECT_EQ(wc->MergeText->transform()->parent(), holder(static_cast<int>(c.slots.size()) - 1)->transform());
    }
    EXPECT_EQ(wc->goalSlotsMade().size(), c.slots.size()) << "no slot made beyond the goals";
    EXPECT_EQ(wc->showMainChar, c.slots.size() < 4);
  }
}

TEST_F(HudSlots, ALaterBuildWithFewerGoalsHidesTheSlotsItLeavesUnused) {
  EXPECT_EQ(wc->goalSlotsMade().size(), static_cast<size_t>(wc->slotCount)) << "the level made only its own slots";
  goals(3, true);
  wc->setUpTypes();
  ASSERT_EQ(wc->slotCount, 5);
  goals(0, false);
  wc->setUpTypes();
  ASSERT_EQ(wc->slotCount, 1);
  // Five slots were made, and the one-goal build only switches four of them off. goalSlot(3)
  // therefore still gives the old board, although slotCount is 1.
  const std::vector<GoalSlot>& made = wc->goalSlotsMade();
  ASSERT_EQ(made.size(), 5u) << "a slot once made is kept, not made again";
  EXPECT_TRUE(made[0].board->activeSelf());
  for (size_t i = 1; i < made.size(); ++i) EXPECT_FALSE(made[i].board->activeSelf()) << i;
  EXPECT_EQ(wc->goalSlot(3).board.get(), made[3].board.get());
}

// Slots asked for in any order stand in number order among their parent's children, each made once.
TEST(GoalSlots, SlotsAskedOutOfOrderStandInNumberOrderAndAreMadeOnce) {
  harness::Harness h;
  GameObject* panel = GameObject::create("panel");
  for (const char* name : {"first", "last"}) GameObject::create(name)->transform()->setParent(panel->transform(), false);
  int made = 0;
  // The maker inserts at index 1 each time, so without sorting the asking order 3, 1, 5, 2, 0
  // would leave the children as 0, 2, 5, 1, 3. GoalSlots itself must move a new board into place
  // by number. One object serves as all three parts because only the board is checked.
  GoalSlots slots(
      [&](size_t n) -> GoalSlot {
        ++made;
        GameObject* board = GameObject::create("slot" + std::to_string(n));
        board->transform()->setParent(panel->transform(), false);
        // Where the scene puts a slot when no other is there: right after the first child.
        board->transform()->setSiblingIndex(1);
        return {board, board, board};
      },
      6);
  std::vector<std::string> names;
  const auto children = [&] {
    names.clear();
    for (engine::Transform* t : panel->transform()->children()) names.push_back(t->gameObject()->name);
    return names;
  };
  for (size_t n : {3, 1, 5, 2, 0}) ASSERT_NE(slots.at(n).board.get(), nullptr) << n;
  EXPECT_EQ(children(), (std::vector<std::string>{"first", "slot0", "slot1", "slot2", "slot3", "slot5", "last"}));
  EXPECT_EQ(made, 5);
  EXPECT_EQ(slots.at(2).board->name, "slot2");
  EXPECT_EQ(made, 5) << "asked again: the same slot";
  EXPECT_EQ(slots.at(6).board.get(), nullptr) << "past the room";
  slots.keepTo(2);
  EXPECT_EQ(slots.at(4).board.get(), nullptr);
  EXPECT_EQ(made, 5);
  // Slot 1 is under the cap of 2, so the null comes from its destroyed board, and the unchanged
  // count shows it was not made again.
  engine::destroy(slots.at(1).board.get());
  h.frames(1);
  EXPECT_EQ(slots.at(1).board.get(), nullptr) << "a slot gone stays gone";
  EXPECT_EQ(made, 5);
  // The list is indexed by slot number: six entries for numbers 0 to 5, though only five were
  // made. The cap set by keepTo did not shorten it.
  ASSERT_EQ(slots.made().size(), 6u);
  EXPECT_EQ(slots.made()[4].board.get(), nullptr) << "a number not asked for holds nothing";
}

TEST_F(HudSlots, PowerUpSlotsShowTheirKindsIconOnTheStrip) {
  // goals() comes first because it refills the power-up counts with zeros. Taking the score away
  // lets kind 2 have slot 0 and kind 5 slot 1: TargetPowerupRef goes by build order,
  // powerupTargetCountTxt by kind.
  goals(0, false);
  wc->isScoreGame = false;
  wc->isGetPowerUpTypesGame = true;
  wc->numOfPowerupToGet[2] = 3;  // bombs
  wc->numOfPowerupToGet[5] = 1;
  wc->setUpTypes();
  ASSERT_EQ(wc->slotCount, 2);
  ASSERT_EQ(wc->TargetPowerupRef.size(), 2u);
  GameObject* bomb = wc->TargetPowerupRef[0].get();
  EXPECT_EQ(bomb->transform()->parent(), stripChild(0)->transform());
  EXPECT_EQ(bomb->getComponent<engine::SpriteRenderer>()->sprite,
            engine::instantiate(wc->PowerupTargetsPrefabs[2])->getComponent<engine::SpriteRenderer>()->sprite);
  EXPECT_NEAR(bomb->transform()->localPosition().y, 1.04f, 1e-4);
  // Made at the top of the scene at scale 2, then moved keeping its size: the HUD's own scale does not shrink it.
  ASSERT_GT(std::fabs(wc->placeholderPanel->transform()->lossyScale().x - 1), 0.05f) << "the HUD is scaled here";
  EXPECT_NEAR(bomb->transform()->lossyScale().x, 2, 1e-3);
  EXPECT_EQ(wc->powerupTargetCountTxt[2]->transform()->parent(), holder(0)->transform());
  // Kinds from the fifth on stand on the score strip.
  EXPECT_NE(wc->goalSlot(0).backStrip->getComponent<engine::SpriteRenderer>()->sprite, wc->targetScoreStrip);
  EXPECT_EQ(wc->goalSlot(1).backStrip->getComponent<engine::SpriteRenderer>()->sprite, wc->targetScoreStrip);
}

TEST_F(HudSlots, AFittedIconMeasuresItsSizeOnTheScreen) {
  goals(0, true);
  wc->isScoreGame = false;
  wc->setUpTypes();
  ASSERT_EQ(wc->slotCount, 1);
  GameObject* merge = nullptr;
  for (engine::Transform* t : wc->goalSlot(0).board->transform()->children())
    if (t->gameObject()->name == "mergePellan") merge = t->gameObject();
  ASSERT_NE(merge, nullptr);
  // Fit 2.3: the larger side of the drawn bounds, as the renderer reports them, is 2.3.
  const engine::Vector3 size = BrixUtils::findObjectBounds(merge).size;
  EXPECT_NEAR(std::max(size.x, size.y), 2.3f, 1e-3);
}

TEST_F(HudSlots, ColourGoalsGetTheirCharacterAHiddenFlyTargetAndWaitAboveTheirPlace) {
  goals(0, false);
  wc->isScoreGame = false;
  wc->isGetTypesGame = true;
  wc->numToGet.assign(13, 0);
  wc->numToGet[1] = 12;
  wc->numToGet[3] = 9;
  wc->numToGet[6] = 4;  // beyond the colours this board plays
  wc->TargetRef.clear();
  wc->setUpTypes();
  ASSERT_EQ(wc->slotCount, 2);
  EXPECT_EQ(wc->collectObjList, (std::vector<int>{0, 1}));
  EXPECT_FALSE(wc->showMainChar) << "a colour goal hides the character";
  for (int i = 0; i < 2; ++i) {
    // Slots follow the order of the colours with a count: slot 0 is colour 1, slot 1 is colour 3.
    // Boards are found by i, the per-colour lists by k. With two slots the resting heights are
    // -8.11 and -5.13, so the boards wait at 26.89 and 29.87.
    const int k = i == 0 ? 1 : 3;
    GameObject* board = wc->goalSlot(i).board.get();
    SCOPED_TRACE(k);
    EXPECT_NEAR(board->transform()->localPosition().y, WinningConditions::goalBoardPosition(2, i).y + 35, 1e-4)
        << "out of view until the first check brings it back";
    EXPECT_TRUE(board->getComponent<targetAnim>()->movedUP);
    EXPECT_FALSE(board->getComponent<targetAnim>()->canAnim);
    EXPECT_FALSE(wc->goalSlot(i).backStrip->activeSelf());
    EXPECT_FALSE(holder(i)->getComponent<engine::SpriteRenderer>()->enabled());
    ASSERT_TRUE(wc->targetCharAnimList[static_cast<size_t>(k)]);
    EXPECT_EQ(wc->targetCharAnimList[static_cast<size_t>(k)]->transform()->parent()->parent(), board->transform());
    ASSERT_TRUE(wc->desc[static_cast<size_t>(k)]);
    EXPECT_EQ(wc->desc[static_cast<size_t>(k)]->transform()->parent(), holder(i)->transform());
    EXPECT_NEAR(wc->desc[static_cast<size_t>(k)]->transform()->localPosition().y, -2.2f, 1e-4);
  }
  ASSERT_EQ(wc->TargetRef.size(), 2u);
  EXPECT_FALSE(wc->TargetRef[0]->activeSelf());
  EXPECT_EQ(wc->TargetRef[1]->transform()->parent(), wc->goalSlot(1).board->transform());
}

TEST_F(HudSlots, MoreGoalsThanBoardsKeepToTheBoardsThereAre) {
  // One score, three power-ups and a merge ask for 5 slots with room for 2; the score keeps slot 0
  // and the build stops at the cap.
  wc->goalSlots()->keepTo(2);
  goals(3, true);
  wc->setUpTypes();
  EXPECT_EQ(wc->slotCount, 2);
  EXPECT_EQ(wc->targetTxt->text, "1234");
}

TEST_F(HudSlots, TheSceneHasABoardForEveryGoalALevelCanHave) {
  // Score, 12 power-up kinds, merge, character and treasure make 1 + 12 + 1 + 1 + 1 = 16, so the
  // last is slot 15. Character and treasure are switched on after goals(), which turns them off.
  goals(12, true);
  wc->isCharGame = true;
  wc->isTreasureGame = true;
  wc->setUpTypes();
  EXPECT_EQ(wc->slotCount, 16);
  EXPECT_LE(wc->slotCount, static_cast<int>(WinningConditions::kMaxGoalSlots));
  EXPECT_TRUE(wc->goalSlot(15).board->activeSelf());
  EXPECT_EQ(wc->ClimbingCharRef.size(), 1u);
  ASSERT_EQ(wc->TreasureRef.size(), 1u);
  EXPECT_NEAR(wc->treasurepos.x, wc->TreasureRef[0]->transform()->position().x, 1e-4);
}

TEST_F(HudSlots, BackgroundIndexIsClampedAndAnEmptyListIsLeftAlone) {
  auto* g = GameObject::create("BGPlayArea");
  auto* bg = g->addComponent<engine::SpriteRenderer>();
  bg->sprite = "keep";
  wc->BGPlayArea = g;
  wc->BGSprites.clear();
  // Index 7 is out of range for both of the next two calls. With an empty list the sprite stays;
  // with three pictures the index is clamped to 2 and written back to the static, so later readers
  // see the clamped value.
  WinningConditions::BGIndex = 7;
  wc->ChangeBGSprite();
  EXPECT_EQ(bg->sprite, "keep") << "no pictures: nothing to index";
  wc->BGSprites = {"a", "b", "c"};
  wc->ChangeBGSprite();
  EXPECT_EQ(bg->sprite, "c");
  EXPECT_EQ(WinningConditions::BGIndex, 2);
  WinningConditions::BGIndex = 0;
  wc->ChangeBGSprite();
  EXPECT_EQ(bg->sprite, "a");
}

}  // namespace
