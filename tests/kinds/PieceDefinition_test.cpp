// The default pattern check of a piece kind: which runs it collects for the kind's match rule.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "kinds/KindsTable.h"

using Pos = std::array<int, 2>;

namespace {

// Keeps the runs the pattern check hands over; accepts nothing.
struct RunRecorder : PieceDefinition {
  // Stays 0 when checkPattern returns before it asks matchConditions. That is how the last case
  // tells a kind that was never asked from one that was asked and given four empty lists.
  int calls = 0;
  std::array<std::vector<Pos>, 4> lists;  // X, Y, TRBL, TLBR
  bool matchConditions(int, int, BoardList& x, BoardList& y, BoardList& trbl, BoardList& tlbr) override {
    ++calls;
    // The order of this array gives the index its meaning: entry i here, in `lists` and in
    // Case::sizes is the same direction, so the three must change together.
    BoardList* in[] = {&x, &y, &trbl, &tlbr};
    for (size_t i = 0; i < 4; ++i) {
      // A new call replaces the runs of the one before, so after several calls `lists` would show
      // just the latest.
      lists[i].clear();
      for (Board* b : *in[i]) lists[i].push_back(b->arrayRef);
    }
    return false;
  }
};

// Notes its name when the match loop asks it about the first cell; finds nothing.
struct Probe : PieceDefinition {
  std::string name;
  std::vector<std::string>* order = nullptr;
  bool checkPattern(int x, int y, int) override {
    if (x == 0 && y == 0) order->push_back(name);
    return false;
  }
  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
};

struct Case {
  std::string name;
  int level;  // 8: hexagon
  std::vector<Pos> colour3;
  std::vector<Pos> special;  // cells given a special piece of colour 3
  bool createdByMatch;
  int calls;
  // The checked cell itself is not counted: the row (1,2), (2,2), (3,2) checked at (2,2) gives two
  // entries in the X list, hence {2, 0, 0, 0}.
  std::array<size_t, 4> sizes;
  int specialKind = kinds::kSpecialFive;  // the kind of the `special` cells
};

}  // namespace

TEST(PieceDefinition, CheckPatternCollectsStraightRunsOfOneColour) {
  const std::vector<Case> cases = {
      {"square: up and down kept, one to the left cleared",
       1,
       {{2, 2}, {2, 3}, {2, 1}, {1, 2}},
       {},
       true,
       1,
       {0, 2, 0, 0}},
      {"square: a row of three", 1, {{2, 2}, {1, 2}, {3, 2}}, {}, true, 1, {2, 0, 0, 0}},
      {"square: a colour bomb ends the run", 1, {{2, 2}, {2, 3}}, {{2, 4}}, true, 1, {0, 0, 0, 0}},
      {"square: a row piece of the colour carries the run on", 1, {{2, 2}, {2, 3}}, {{2, 4}}, true, 1, {0, 2, 0, 0},
       kinds::kHorizontalPiece},
      {"hexagon: top-left to bottom-right", 8, {{2, 2}, {1, 3}, {3, 2}}, {}, true, 1, {0, 0, 0, 2}},
      {"hexagon: left and right are no line", 8, {{2, 2}, {1, 2}, {3, 2}}, {}, true, 1, {0, 0, 0, 0}},
      {"a kind not made by matches never checks", 1, {{2, 2}, {2, 3}, {2, 1}}, {}, false, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Level lv;
    lv.number = c.level;
    lv.panels = "00000/00000/00000/00000/00000";
    lv.attrs = {{"preMatch", "0"}};
    kit::BoardRun run(lv);
    GameManager& gm = run.gm();
    // Colours 0 to 2 in stripes that make no run of their own, then the cells under test.
    gm.forEachCell([&](Board& b) { b.piece()->slotNum = (b.arrayRef[0] + 2 * b.arrayRef[1]) % 3; });
    // The stripes use colours 0 to 2, so colour 3 can meet no cell by accident. The runs come from
    // the listed cells alone.
    for (const Pos& p : c.colour3) run.cell(p[0], p[1]).piece()->slotNum = 3;
    for (const Pos& p : c.special) {
      run.cell(p[0], p[1]).piece()->pd = gm.pieceType(c.specialKind);
      run.cell(p[0], p[1]).piece()->slotNum = 3;
    }
    auto* recorder = engine::GameObject::create("recorder")->addComponent<RunRecorder>();
    recorder->createdByMatch = c.createdByMatch;
    gm.pieceTypes[kinds::kNormalPiece] = recorder;
    // The recorder refuses whatever it is given and an unasked kind reports false too, so this
    // line cannot tell the cases apart. The call count and the list sizes below do that.
    EXPECT_FALSE(recorder->checkPattern(2, 2, kinds::kNormalPiece));
    EXPECT_EQ(recorder->calls, c.calls);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(recorder->lists[i].size(), c.sizes[i]) << "list " << i;
  }
}

TEST(PieceDefinition, MatchLoopAsksTheKindsFromTheLastToTheFirst) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  std::vector<std::string> order;
  gm.pieceTypes.clear();
  for (const char* name : {"first", "second", "third"}) {
    auto* p = engine::GameObject::create(name)->addComponent<Probe>();
    p->name = name;
    p->order = &order;
    gm.pieceTypes.emplace_back(p);
  }
  gm.boardChecker();
  EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first"}));
  bool anyActive = false;
  gm.forEachCell([&](Board& b) { anyActive = anyActive || b.isActive; });
  EXPECT_FALSE(anyActive) << "every cell is checked once per activation";
  order.clear();
  gm.boardChecker();
  EXPECT_TRUE(order.empty());
}

TEST(PieceDefinition, MatchLoopLeavesOutKindsNotMadeByMatchesAndStillClearsTheMarks) {
  // A kind not made by matches is at either end and in the middle: the first kind's pass is the one that
  // clears the marks, even when that kind is left out.
  for (const std::vector<bool>& made : {std::vector<bool>{false, true, false}, std::vector<bool>{true, false, true}}) {
    kit::BoardRun run(kit::Level{});
    GameManager& gm = run.gm();
    std::vector<std::string> order;
    gm.pieceTypes.clear();
    std::vector<std::string> expected;
    for (size_t i = 0; i < made.size(); ++i) {
      auto* p = engine::GameObject::create("kind")->addComponent<Probe>();
      p->name = std::to_string(i);
      p->order = &order;
      p->createdByMatch = made[i];
      gm.pieceTypes.emplace_back(p);
    }
    for (size_t i = made.size(); i-- > 0;)
      if (made[i]) expected.push_back(std::to_string(i));
    gm.forEachCell([](Board& b) { b.isActive = true; });
    gm.boardChecker();
    EXPECT_EQ(order, expected);
    bool anyActive = false;
    gm.forEachCell([&](Board& b) { anyActive = anyActive || b.isActive; });
    EXPECT_FALSE(anyActive);
  }
}
