// The HUD goal slots: one board per goal, at the places laid out for one to five slots, each with its
// counter; a level with more goals than the scene has boards keeps to the boards there are.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/HudGoalBoards.h"

namespace {

using engine::GameObject;

struct Slot {
  float x, y;
  const char* counter;
};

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
    ASSERT_TRUE(HudGoalBoards::mee);
  }
  // The score, then `powerups` power-up goals, then a merge goal when asked.
  void goals(int powerups, bool merge) {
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
  std::string counterOf(int slot) {
    GameObject* holder = HudGoalBoards::mee->TextHolders[static_cast<size_t>(slot)].get();
    auto* t = holder ? holder->getComponentInChildren<engine::TextMesh>() : nullptr;
    return t ? t->text : "<none>";
  }
};

TEST_F(HudSlots, OneToFiveGoalsStandAtTheirPlacesWithTheirCounters) {
  struct Case {
    int powerups;
    bool merge;
    std::vector<Slot> slots;
  };
  const std::vector<Case> cases = {
      {0, false, {{0, -8.5f, "1234"}}},
      {0, true, {{-4.19f, -8.11f, "1234"}, {6.23f, -5.13f, "7"}}},
      {1, true, {{-6.63f, -8.54f, "1234"}, {1.86f, -3.48f, ""}, {10.16f, -8.854f, "7"}}},
      {2, true, {{-13.44f, -9.33f, "1234"}, {-5.09f, -5, ""}, {3.35f, -9.33f, ""}, {11.62f, -5, "7"}}},
      {3, true,
       {{-14.57f, -9.33f, "1234"}, {-7.31f, -3.6f, ""}, {0.25f, -8.3f, ""}, {7.67f, -3.6f, ""}, {14.87f, -9.6f, "7"}}},
  };
  HudGoalBoards& hud = *HudGoalBoards::mee;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots.size());
    goals(c.powerups, c.merge);
    hud.setUpTypes(*wc);
    ASSERT_EQ(hud.slots, static_cast<int>(c.slots.size()));
    for (size_t i = 0; i < c.slots.size(); ++i) {
      GameObject* board = hud.CollectObjBoards[i].get();
      ASSERT_NE(board, nullptr);
      EXPECT_TRUE(board->activeSelf()) << i;
      const engine::Vector3 at = board->transform()->localPosition();
      EXPECT_NEAR(at.x, c.slots[i].x, 1e-4) << i;
      EXPECT_NEAR(at.y, c.slots[i].y, 1e-4) << i;
      EXPECT_NEAR(at.z, 1.7, 1e-4) << i;
    }
    // Counters are the newest text under each holder.
    EXPECT_EQ(wc->targetTxt->text, "1234");
    for (size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(counterOf(static_cast<int>(i)), c.slots[i].counter) << i;
    if (c.merge) {
      EXPECT_EQ(wc->MergeText->text, "7");
      EXPECT_EQ(wc->MergeText->transform()->parent(), hud.TextHolders[c.slots.size() - 1]->transform());
    }
    EXPECT_FALSE(hud.CollectObjBoards[c.slots.size()]->activeSelf()) << "unused boards stay hidden";
    EXPECT_EQ(hud.showMainChar, c.slots.size() < 4);
  }
}

TEST_F(HudSlots, MoreGoalsThanBoardsKeepToTheBoardsThereAre) {
  HudGoalBoards& hud = *HudGoalBoards::mee;
  hud.CollectObjBoards.resize(2);
  hud.collectBoardBackStrips.resize(2);
  hud.TextHolders.resize(2);
  goals(3, true);
  hud.setUpTypes(*wc);
  EXPECT_EQ(hud.slots, 2);
  EXPECT_EQ(counterOf(0), "1234");
}

TEST_F(HudSlots, TheSceneHasABoardForEveryGoalALevelCanHave) {
  goals(12, true);
  wc->isCharGame = true;
  wc->isTreasureGame = true;
  HudGoalBoards::mee->setUpTypes(*wc);
  EXPECT_EQ(HudGoalBoards::mee->slots, 16);
  EXPECT_LE(HudGoalBoards::mee->slots, static_cast<int>(HudGoalBoards::kMaxSlots));
  EXPECT_TRUE(HudGoalBoards::mee->CollectObjBoards[15]->activeSelf());
}

TEST_F(HudSlots, BackgroundIndexIsClampedAndAnEmptyListIsLeftAlone) {
  HudGoalBoards& hud = *HudGoalBoards::mee;
  auto* g = GameObject::create("BGPlayArea");
  auto* bg = g->addComponent<engine::SpriteRenderer>();
  bg->sprite = "keep";
  hud.BGPlayArea = bg;
  WinningConditions::BGIndex = 7;
  hud.ChangeBGSprite();
  EXPECT_EQ(bg->sprite, "keep") << "no pictures: nothing to index";
  hud.BGSprites = {"a", "b", "c"};
  hud.ChangeBGSprite();
  EXPECT_EQ(bg->sprite, "c");
  EXPECT_EQ(WinningConditions::BGIndex, 2);
  WinningConditions::BGIndex = 0;
  hud.ChangeBGSprite();
  EXPECT_EQ(bg->sprite, "a");
}

}  // namespace
