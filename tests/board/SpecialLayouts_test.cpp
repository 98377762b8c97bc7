// Special layouts: moving blocks along their track of holes, belts, and the hidden candies and letters with
// their finding.
#include <gtest/gtest.h>

#include "board/BoardLayout.h"
#include <set>

#include "board/BoardTestKit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "kinds/KindsTable.h"
#include "engine/core/GameObject.h"
#include "kinds/EmptyPanel.h"
#include "kinds/MovingPanel.h"

namespace {

using D = BoardDirection;

// One settle of the board, after a player move or not.
void settle(bool afterMove) {
  GameManager::PlayerMadeAMoveCheck = afterMove;
  BrixRelay::onBoardStabilize();
  GameManager::PlayerMadeAMoveCheck = false;
}

BoardLayout& layoutOf(GameManager& gm) { return *gm.gameObject()->getComponent<BoardLayout>(); }

template <class Kind>
bool panelIs(Board& c) {
  return dynamic_cast<Kind*>(c.panel->pnd.get()) != nullptr;
}

}  // namespace

// A block's strength gives its first heading (1 top, 2 right, 3 bottom, 4 left); it takes the first hole in
// its heading's order and turns to face it, or stays with no step when no neighbour is a hole.
TEST(MovingBlocks, EachHeadingTakesTheFirstHoleInItsOrder) {
  struct Row {
    const char* panels;
    char strength;
    CellPos target;  // {-1, -1}: no step
    D direction;
  } rows[] = {
      {"000 / 071 / 000", '2', {2, 1}, D::Right},   // straight on
      {"000 / 070 / 010", '2', {1, 0}, D::Bottom},  // right blocked: turns down
      {"010 / 070 / 000", '1', {1, 2}, D::Top},
      {"000 / 170 / 000", '1', {0, 1}, D::Left},    // top, right, bottom, then left
      {"000 / 171 / 010", '4', {0, 1}, D::Left},
      {"010 / 070 / 010", '4', {1, 0}, D::Bottom},  // left, then bottom before top
      {"010 / 071 / 000", '3', {1, 2}, D::Top},     // bottom, left, then top before right
      {"010 / 170 / 000", '3', {0, 1}, D::Left},
      {"000 / 070 / 000", '3', {-1, -1}, D::Bottom},  // boxed in: keeps its heading, no step
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.panels) + " strength " + r.strength);
    kit::Level lv;
    lv.panels = r.panels;
    lv.strengths = std::string("111 / 1") + r.strength + "1 / 111";
    kit::BoardRun run(lv);
    layoutOf(run.gm()).SetMovingBlockList();
    const auto& list = WinningConditions::MovingBlockListLevel;
    if (r.target[0] < 0) {
      EXPECT_TRUE(list.empty());
    } else {
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0][0], (CellPos{1, 1}));
      EXPECT_EQ(list[0][1], r.target);
    }
    EXPECT_EQ(run.cell(1, 1).direction, r.direction);
  }
}

// Two blocks facing one hole: the one met first (lower x) takes it; the other looks on and, with nowhere
// else to go, gets no step.
TEST(MovingBlocks, TheFirstBlockVisitedTakesAContestedHole) {
  kit::Level lv;
  lv.panels = "000 / 717 / 000";
  lv.strengths = "111 / 214 / 111";
  kit::BoardRun run(lv);
  layoutOf(run.gm()).SetMovingBlockList();
  const auto& list = WinningConditions::MovingBlockListLevel;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (std::vector<CellPos>{{0, 1}, {1, 1}}));
  EXPECT_TRUE(BoardLayout::isOccupied({1, 1}));
  EXPECT_FALSE(BoardLayout::isOccupied({1, 0}));
}

// The first settle only finds the steps; settles without a move change nothing; the settle of a move takes
// the block with its piece into the hole, leaves the hole behind, slides the block's look over and finds the
// next step, which at the end of the track is the way back.
TEST(MovingBlocks, AMoveStepsTheBlockWithItsPieceAndTurnsItAtTheEnd) {
  kit::Level lv;
  lv.panels = "000 / 071 / 000";
  lv.strengths = "111 / 121 / 111";
  kit::BoardRun run(lv);
  Board& a = run.cell(1, 1);
  Board& b = run.cell(2, 1);
  ASSERT_TRUE(a.isFilled());
  GamePiece* rider = a.piece();
  BrixRelay::IsFirstTimeDone = false;
  settle(true);
  ASSERT_EQ(WinningConditions::MovingBlockListLevel.size(), 1u);
  EXPECT_TRUE(panelIs<MovingPanel>(a)) << "the first settle moves nothing";
  settle(false);
  EXPECT_TRUE(panelIs<MovingPanel>(a));

  const engine::Vector3 from = a.panel->backPanel->transform()->position();
  settle(true);
  EXPECT_TRUE(panelIs<MovingPanel>(b));
  EXPECT_TRUE(panelIs<EmptyPanel>(a));
  EXPECT_EQ(b.piece(), rider);
  EXPECT_EQ(rider->cell(), &b);
  EXPECT_FALSE(a.isFilled());
  EXPECT_EQ(b.panel->cell(), &b);
  EXPECT_EQ(a.panel->cell(), &a);
  EXPECT_TRUE(b.isActive);
  engine::GameObject* look = b.panel->backPanel.get();
  ASSERT_TRUE(look);
  EXPECT_NEAR(look->transform()->position().x, from.x, 1e-3) << "the look starts where the block stood";
  run.h().advance(1);
  EXPECT_NEAR(look->transform()->position().x, b.position.x, 1e-3);
  EXPECT_NEAR(rider->thisPiece->transform()->position().x, b.position.x, 1e-3);

  const auto& list = WinningConditions::MovingBlockListLevel;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (std::vector<CellPos>{{2, 1}, {1, 1}})) << "the track ends: back the way it came";
  EXPECT_EQ(b.direction, D::Left);
  settle(true);
  EXPECT_TRUE(panelIs<MovingPanel>(a));
  EXPECT_EQ(a.piece(), rider);
}

// ---- belts ----

// The belt runs from the top right along the top row, then back along the row below.
TEST(Belts, TheListSnakesFromTheTopRight) {
  kit::Level lv;
  lv.panels = "666 / 666 / 000";
  kit::BoardRun run(lv);
  layoutOf(run.gm()).SetBeltPanelList();
  EXPECT_EQ(WinningConditions::BeltPanelListLevel,
            (std::vector<CellPos>{{2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}}));
}

// ---- hidden candies ----

namespace {

LevelVO& vo() { return TeskLevelParserXML::currentLevelVo(); }

bool covered(GameManager& gm, const CellPos& p) { return BoardLayout::isValidPanel(gm.iBoard(p[0], p[1]), true); }

void uncover(GameManager& gm, const CellPos& p) {
  Board* c = gm.iBoard(p[0], p[1]);
  c->panel->setType(gm.panelType(kinds::kBasicPanel), 0);
}

}  // namespace

// Three single candies under three different shaded cells, each with its look; the panels over them are no
// goal of their own any more.
TEST(HiddenCandies, SinglesLieUnderDifferentCoveringCellsAndTheCoversCountNoMore) {
  kit::Level lv;
  lv.panels = "555 / 555 / 000";
  lv.attrs = {{"findCandy", "3"}};
  kit::BoardRun run(lv);
  const auto& placed = WinningConditions::HiddenCandiesLevel;
  ASSERT_EQ(placed.size(), 3u);
  std::set<CellPos> cells;
  for (const auto& candy : placed) {
    ASSERT_EQ(candy.size(), 1u);
    EXPECT_TRUE(covered(run.gm(), candy[0]));
    cells.insert(candy[0]);
  }
  EXPECT_EQ(cells.size(), 3u);
  ASSERT_EQ(WinningConditions::HiddenCandies.size(), 3u);
  for (const auto& look : WinningConditions::HiddenCandies) {
    EXPECT_EQ(look->name, "SingleCandy");
    EXPECT_FALSE(look->getComponent<engine::SpriteRenderer>()->enabled()) << "hidden until found";
  }
  EXPECT_EQ(vo().HiddenCandiesCount, 3);
  EXPECT_EQ(vo().ShaddedpanelCount[1], 0);
  EXPECT_FALSE(vo().isGlassToBreak);
}

// Groups: a four-candy takes a square of covered cells, a two-candy a pair; a pair one above the other
// stands upright. A board where no square fits gives up after its attempts: no candies, the goal met.
TEST(HiddenCandies, GroupsTakeTheirShapeOrTheLevelHasNone) {
  {
    kit::Level lv;
    lv.panels = "0440 / 0440 / 0400 / 0400";
    lv.attrs = {{"findCandy", "2_1_1"}};
    kit::BoardRun run(lv);
    const auto& placed = WinningConditions::HiddenCandiesLevel;
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(std::set<CellPos>(placed[0].begin(), placed[0].end()),
              (std::set<CellPos>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}))
        << "the one square of rocks";
    EXPECT_EQ(std::set<CellPos>(placed[1].begin(), placed[1].end()), (std::set<CellPos>{{1, 0}, {1, 1}}));
    ASSERT_EQ(WinningConditions::HiddenCandies.size(), 2u);
    EXPECT_NEAR(WinningConditions::HiddenCandies[1]->transform()->localEulerAngles().z, 90, 1e-3);
  }
  kit::Level lv;
  lv.panels = "040 / 040 / 000";
  lv.attrs = {{"findCandy", "2_1"}};
  kit::BoardRun run(lv);
  EXPECT_TRUE(WinningConditions::HiddenCandiesLevel.empty());
  EXPECT_TRUE(WinningConditions::HiddenCandies.empty());
  EXPECT_EQ(vo().HiddenCandiesCount, 0);
}

// More candies than covered cells: the draw ends, every covered cell holds one, and the count says so.
TEST(HiddenCandies, ACrowdedBoardEndsWithFewerCandies) {
  kit::Level lv;
  lv.panels = "200 / 000 / 002";
  lv.attrs = {{"findCandy", "5"}};
  kit::BoardRun run(lv);
  EXPECT_EQ(WinningConditions::HiddenCandiesLevel.size(), 2u);
  EXPECT_EQ(vo().HiddenCandiesCount, 2);
}

// A word's letters lie one under each of as many covered cells, in the word's order; never more tiles than
// letters.
TEST(HiddenCandies, AWordLaysOneLetterTilePerLetter) {
  kit::Level lv;
  lv.panels = "5555 / 5500 / 0000";
  lv.attrs = {{"word", "CAKE"}};
  kit::BoardRun run(lv);
  ASSERT_TRUE(vo().IsWordGame);
  ASSERT_EQ(WinningConditions::HiddenCandies.size(), 4u);
  ASSERT_EQ(WinningConditions::HiddenCandiesLevel.size(), 4u);
  std::string letters;
  for (const auto& tile : WinningConditions::HiddenCandies)
    letters += tile->transform()->children().front()->gameObject()->getComponent<engine::TextMesh>()->text;
  EXPECT_EQ(letters, "CAKE");
  EXPECT_EQ(vo().HiddenCandiesCount, 4);
}

// A two-cell candy is found once both cells lost their cover; candies found together count down together,
// each flies, and the counter shows what is left.
TEST(HiddenCandies, FoundOnlyWhenEveryCellIsUncovered) {
  kit::Level lv;
  lv.panels = "4400 / 0440 / 0000";
  lv.attrs = {{"findCandy", "3_0_1"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  WinningConditions* goals = WinningConditions::obj.get();
  const auto placed = WinningConditions::HiddenCandiesLevel;
  ASSERT_EQ(placed.size(), 3u);
  ASSERT_EQ(placed[0].size(), 2u) << "the pair is placed first";
  uncover(gm, placed[0][0]);
  goals->CheckHiddenCandies();
  EXPECT_EQ(vo().HiddenCandiesCount, 3) << "half the pair is still covered";
  uncover(gm, placed[0][1]);
  for (size_t i = 1; i < placed.size(); ++i) uncover(gm, placed[i][0]);
  goals->CheckHiddenCandies();
  EXPECT_EQ(vo().HiddenCandiesCount, 0);
  EXPECT_EQ(goals->removedHiddenCandies, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(goals->FrozenCountText->text, "0");
  engine::GameObject* icon = goals->FrostRef.front().get();
  engine::GameObject* candy = WinningConditions::HiddenCandies[1].get();
  EXPECT_TRUE(candy->getComponent<engine::SpriteRenderer>()->enabled()) << "a found candy shows";
  run.h().advance(3);
  EXPECT_EQ(candy->transform()->parent(), icon->transform()->parent()) << "it flew into the goal slot";
  EXPECT_NEAR(candy->transform()->localScale().x, 0, 1e-3) << "and shrank into its icon";
  goals->CheckHiddenCandies();
  EXPECT_EQ(goals->removedHiddenCandies.size(), 3u) << "found once";
}

// A letter that the word holds twice flies to the slot of its first place.
TEST(HiddenCandies, ALetterFliesToItsFirstPlaceInTheWord) {
  kit::Level lv;
  lv.panels = "555 / 000 / 000";
  lv.attrs = {{"word", "ABA"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  WinningConditions* goals = WinningConditions::obj.get();
  ASSERT_EQ(goals->FrostRef.size(), 3u);
  const auto placed = WinningConditions::HiddenCandiesLevel;
  ASSERT_EQ(placed.size(), 3u);
  uncover(gm, placed[2][0]);  // the second A
  goals->CheckHiddenCandies();
  engine::GameObject* tile = WinningConditions::HiddenCandies[2].get();
  run.h().advance(3);
  const engine::Vector3 slot = goals->FrostRef[0]->transform()->localPosition();
  EXPECT_NEAR(tile->transform()->localPosition().x, slot.x, 1e-3);
  EXPECT_NEAR(tile->transform()->localPosition().y, slot.y, 1e-3);
  EXPECT_GT(tile->transform()->localScale().x, 0) << "a letter stays in its slot";
  EXPECT_EQ(tile->layer, 5);
}

// A word may hold letters of more than one byte (a downloaded level document): each letter is one tile and
// one slot, and a letter flies to the slot of its own place, counted in letters.
TEST(HiddenCandies, ALetterOfMoreThanOneByteIsOneTileAndOneSlot) {
  kit::Level lv;
  lv.panels = "55555 / 00000 / 00000";
  lv.attrs = {{"word", "\xC3\x84PFEL"}};  // Ä, then P F E L
  kit::BoardRun run(lv);
  const std::vector<std::string> want = {"\xC3\x84", "P", "F", "E", "L"};
  EXPECT_EQ(vo().HiddenCandiesCount, 5);
  std::vector<std::string> tiles;
  for (const auto& tile : WinningConditions::HiddenCandies)
    tiles.push_back(tile->transform()->children().front()->gameObject()->getComponent<engine::TextMesh>()->text);
  EXPECT_EQ(tiles, want);
  WinningConditions* goals = WinningConditions::obj.get();
  std::vector<std::string> slots;
  for (const auto& slot : goals->FrostRef)
    slots.push_back(slot->transform()->children().front()->gameObject()->getComponent<engine::TextMesh>()->text);
  EXPECT_EQ(slots, want);
  ASSERT_EQ(WinningConditions::HiddenCandiesLevel.size(), 5u);
  for (size_t letter : {size_t{4}, size_t{0}}) {
    SCOPED_TRACE(want[letter]);
    uncover(run.gm(), WinningConditions::HiddenCandiesLevel[letter][0]);
    goals->CheckHiddenCandies();
    run.h().advance(3);
    const engine::Vector3 slot = goals->FrostRef[letter]->transform()->localPosition();
    const engine::Vector3 at = WinningConditions::HiddenCandies[letter]->transform()->localPosition();
    EXPECT_NEAR(at.x, slot.x, 1e-3);
    EXPECT_NEAR(at.y, slot.y, 1e-3);
  }
}

// When the groups alone reach the count, no single candy is added: the counter and the candies agree, on
// every draw of the groups' places.
TEST(HiddenCandies, GroupsThatReachTheCountGetNoExtraSingleCandy) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    kit::Level lv;
    lv.panels = "4444 / 4444 / 0000";
    lv.attrs = {{"findCandy", "1_0_1"}};
    kit::BoardRun run(lv, seed);
    ASSERT_EQ(WinningConditions::HiddenCandiesLevel.size(), 1u);
    EXPECT_EQ(WinningConditions::HiddenCandiesLevel[0].size(), 2u) << "the pair";
    EXPECT_EQ(WinningConditions::HiddenCandies.size(), 1u);
    EXPECT_EQ(vo().HiddenCandiesCount, 1);
    EXPECT_EQ(WinningConditions::obj->FrozenCountText->text, "1");
  }
}
