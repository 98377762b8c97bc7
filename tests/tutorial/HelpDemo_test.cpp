// The help popups' demo boards: where each kind lays its pieces on the 5 x 4 board, which piece moves, and
// the effects a swap of two specials shows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board/BoardTestKit.h"
#include "effects/CustomAnimations.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tutorial/Help.h"
#include "tutorial/HelpManager.h"

namespace {

using engine::GameObject;
using Cell = std::pair<int, int>;

// Building the run loads the level before a test body starts, which make() and cellOf() need
// because both go through HelpManager::Instance(). A new run is made for each test.
struct HelpDemo : ::testing::Test {
  // A level scene: its help manager holds the piece kinds and the effects the demos copy.
  std::unique_ptr<kit::BoardRun> run = std::make_unique<kit::BoardRun>(kit::Level{});

  // The seed is set before the component is added, so whatever the demo picks at random repeats
  // for the same seed and a failure can be rerun from the seed in its message. The frame run
  // afterwards gives the demo its chance to lay its pieces, so callers may read them at once. Each
  // caller destroys the demo's object before making the next.
  Help* make(HelpOf kind, uint64_t seed) {
    engine::Random::setSeed(seed);
    auto* g = GameObject::create("demo");
    g->transform()->setParent(HelpManager::Instance()->transform(), false);
    auto* help = g->addComponent<Help>(kind);
    run->h().frames(1);
    return help;
  }
  // Divides the local position by the spacing between cells and rounds to the nearest whole cell,
  // so small float errors do not matter. A piece on its way counts as in the cell it is nearer to:
  // 1.4 spacings up is row 1, 1.6 is row 2.
  static Cell cellOf(const GameObject* piece) {
    const float d = HelpManager::Instance()->Distance;
    const engine::Vector3 p = piece->transform()->localPosition();
    return {static_cast<int>(std::lround(p.x / d)), static_cast<int>(std::lround(p.y / d))};
  }
  // Keeps the order of h.pieces, so index i here is the piece that randVal and the tests call i.
  static std::vector<Cell> cells(const Help& h) {
    std::vector<Cell> out;
    for (auto& p : h.pieces) out.push_back(cellOf(p.get()));
    return out;
  }
};

TEST_F(HelpDemo, ARowPieceDemoStandsInColumnZeroWithItsMoverInColumnOne) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Help* h = make(HelpOf::HORIZONTAL, seed);
    ASSERT_EQ(h->pieces.size(), 4u);
    EXPECT_TRUE(h->randVal == 1 || h->randVal == 2) << "seed " << seed;
    const auto c = cells(*h);
    // With randVal 2 the wanted cells are (0,0), (0,1), (1,2) and (0,3): piece i is in row i, and
    // the mover alone is one column to the right.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(c[static_cast<size_t>(i)], (Cell{i == h->randVal ? 1 : 0, i})) << "seed " << seed << ", piece " << i;
    engine::destroy(h->gameObject());
  }
}

TEST_F(HelpDemo, LineDemosStartOneRowAboveTheirLineOrBelowItOnTheTopRow) {
  std::set<int> movers, columns;
  // The seeds are fixed, so the run is repeatable, and there are enough of them for both columns
  // and all three movers to turn up. The sets are compared for equality at the end, so a missing
  // value fails as well as an unexpected one.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Help* h = make(HelpOf::THREE_MATCH, seed);
    const auto c = cells(*h);
    columns.insert(h->col);
    movers.insert(h->randVal);
    for (int i = 0; i < 3; ++i) {
      // For col 1, row 3 and randVal 0 the mover starts at (1,2), since there is no row 4 to start
      // from, and the others stand at (2,3) and (3,3). For col 0, row 1 and randVal 2 it starts at
      // (2,2).
      const Cell want = i != h->randVal ? Cell{h->col + i, h->row}
                                        : Cell{h->col + i, h->row == 3 ? 2 : h->row + 1};
      EXPECT_EQ(c[static_cast<size_t>(i)], want) << "seed " << seed << ", piece " << i;
    }
    run->h().advance(0.55);
    EXPECT_EQ(cellOf(h->pieces[static_cast<size_t>(h->randVal)].get()).second, h->row) << "it moves into the line";
    engine::destroy(h->gameObject());
  }
  EXPECT_EQ(columns, (std::set<int>{0, 1})) << "a line of three starts in column 0 or 1";
  EXPECT_EQ(movers, (std::set<int>{0, 1, 2})) << "any of the three may be the one that moves";
}

TEST_F(HelpDemo, TAndLDemosComeInTwoMirrorImages) {
  for (HelpOf kind : {HelpOf::T_SHAPE, HelpOf::L_SHAPE}) {
    std::set<int> rows;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
      Help* h = make(kind, seed);
      rows.insert(h->row);
      run->h().advance(0.55);
      // After the move: a column of three and a row of three sharing the moved piece's cell.
      std::set<Cell> placed;
      // A set keeps one entry for pieces that share a cell, so the size of 5 checked below also
      // proves that no two overlap: three in the column plus three in the row, less the corner
      // counted twice.
      for (auto& p : h->pieces) placed.insert(cellOf(p.get()));
      const Cell moved = cellOf(h->pieces[2].get());
      EXPECT_EQ(moved.second, h->row);
      int inColumn = 0, inRow = 0;
      for (const Cell& c : placed) {
        inColumn += c.first == 2 ? 1 : 0;
        inRow += c.second == h->row ? 1 : 0;
      }
      EXPECT_EQ(placed.size(), 5u);
      EXPECT_EQ(inColumn, 3) << "seed " << seed;
      EXPECT_EQ(inRow, 3) << "seed " << seed;
      engine::destroy(h->gameObject());
    }
    EXPECT_EQ(rows, (std::set<int>{1, 2}));
  }
}

TEST_F(HelpDemo, AColourBombSwapsExtraPiecesNeverTouchEachOtherOrTheSwap) {
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    Help* h = make(HelpOf::FIVE_T_MERGE, seed);
    ASSERT_EQ(h->tempPieces.size(), 3u);
    // The swapped pair goes in first and the extra pieces after it; the skip for indices below 2
    // relies on this order.
    std::vector<Cell> all = cells(*h);
    for (auto& t : h->tempPieces) all.push_back(cellOf(t.get()));
    for (size_t a = 0; a < all.size(); ++a)
      for (size_t b = a + 1; b < all.size(); ++b) {
        if (a < 2 && b < 2) continue;  // the swapped pair stands side by side
        const int dx = std::abs(all[a].first - all[b].first), dy = std::abs(all[a].second - all[b].second);
        // The distance is the steps across plus the steps up. The same cell gives 0 and side by
        // side gives 1, which both fail, while diagonal neighbours give 2 and pass.
        EXPECT_GT(dx + dy, 1) << "seed " << seed << ": pieces " << a << " and " << b << " touch or overlap";
      }
    engine::destroy(h->gameObject());
  }
}

TEST_F(HelpDemo, ALinePieceSwappedWithABombShowsThreeRowRays) {
  const std::string rowRay = CustomAnimations::Instance()->horizontalAnim;
  const std::string columnRay = CustomAnimations::Instance()->verticalAnim;
  // Looks only at the demo's direct children and matches them by exact name, so the effect must be
  // parented to the demo itself to be counted.
  const auto count = [](const GameObject* g, const std::string& name) {
    int n = 0;
    for (engine::Transform* c : g->transform()->children()) n += c->gameObject()->name == name ? 1 : 0;
    return n;
  };
  // Each entry is the kind, then the row rays and the column rays expected. Checking the zero
  // counts too catches a ray shown in the wrong direction.
  const std::vector<std::tuple<HelpOf, int, int>> cases = {
      {HelpOf::HORIZ_T_MERGE, 3, 0}, {HelpOf::VERT_T_MERGE, 0, 3}, {HelpOf::HORIZ_VERT_MERGE, 1, 1}};
  for (auto [kind, rows, columns] : cases) {
    Help* h = make(kind, 3);
    run->h().advance(0.6);
    EXPECT_EQ(count(h->gameObject(), rowRay), rows) << static_cast<int>(kind);
    EXPECT_EQ(count(h->gameObject(), columnRay), columns) << static_cast<int>(kind);
    for (auto& p : h->pieces) EXPECT_FALSE(p->activeSelf()) << "both swapped pieces went";
    engine::destroy(h->gameObject());
  }
}

}  // namespace
