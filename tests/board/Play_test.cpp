// The running board: matches and score, destruction, gravity and refill, swaps through touch input, the
// settle with its hint, and the re-colouring shuffle. Boards are drawn as strings, colours 1 to 4.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/PieceTracker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "goals/GameProgressBar.h"
#include "kinds/KindsTable.h"
#include "shell/services/SoundManager.h"
#include "support/HarnessInput.h"

using engine::GameObject;

namespace {

kit::Level level(const std::string& panels) {
  kit::Level lv;
  lv.panels = panels;
  lv.attrs = {{"preMatch", "0"}};
  return lv;
}

// A board of that many rows and columns of plain cells.
std::string plain(int w, int h) {
  std::string rows;
  // The ternary puts the separator before each row except the first, so plain(4, 2) gives "0000 /
  // 0000". The width comes first and the height second.
  for (int y = 0; y < h; ++y) rows += (y ? " / " : "") + std::string(static_cast<size_t>(w), '0');
  return rows;
}

// Gives every piece the colour drawn for its cell ("2 2 3 / 4 1 1", rows top first; colour c is slot c - 1).
void paint(kit::BoardRun& run, const std::string& colours) {
  // The strings are drawn top row first while y grows upward, so text row r lands on board row h -
  // 1 - r. In a three-row string the first row goes to y = 2 and the last to y = 0. The digit '1'
  // becomes slot 0 and '4' slot 3.
  const auto rows = kit::rowsOf(colours);
  const int h = static_cast<int>(rows.size());
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
      Board& c = run.cell(x, h - 1 - r);
      c.piece()->resetMe(run.gm().pieceType(kinds::kNormalPiece),
                         rows[static_cast<size_t>(r)][static_cast<size_t>(x)] - '1');
    }
}

// Undoes the shift made by paint, so a cell painted '2' (slot 1) reads back as 2. Slots start at
// 0, which leaves 0 free to mean an empty cell.
int colourAt(kit::BoardRun& run, int x, int y) {
  Board& c = run.cell(x, y);
  return c.isFilled() ? c.piece()->slotNum + 1 : 0;
}

// Cells whose panel does not allow gravity are excused, so a board with a rock in it can still
// count as full.
bool allFilled(GameManager& gm) {
  bool all = true;
  gm.forEachCell([&](Board& c) { all = all && (c.isFilled() || !c.panel->allowsGravity()); });
  return all;
}

// Runs frames until pred holds; false when it never did within the time.
template <class Pred>
bool runUntil(kit::BoardRun& run, double seconds, Pred pred) {
  // The condition is tested before each frame, so one that already holds returns without moving
  // the clock. Each frame counts as 0.02 s, which makes a limit of 1 s about fifty frames.
  for (double t = 0; t < seconds; t += 0.02) {
    if (pred()) return true;
    run.h().frames(1);
  }
  // Tests once more, because the last frame run by the loop may be the one that made the condition
  // true.
  return pred();
}

// Reads the clip names from the play calls the silent audio backend has recorded, in the order it
// keeps them.
std::vector<std::string> playedClips() {
  std::vector<std::string> out;
  for (auto& call : engine::Engine::current().system<engine::AudioSystem>().silentBackend()->plays())
    out.push_back(call.clip);
  return out;
}

// Matches the beginning of the clip name, so a recorded name may carry a suffix after the given
// text and still count.
bool played(const std::string& clip) {
  const auto clips = playedClips();
  return std::any_of(clips.begin(), clips.end(), [&](const std::string& c) { return c.find(clip) == 0; });
}

}  // namespace

// ---- matches, score and stars ----

struct MatchCase {
  const char* name;
  const char* colours;
  // The state decides between holding and clearing: the same run of four is held in GameActive but
  // cleared within the pass in GameFinalizing.
  GameState state;
  std::vector<std::array<int, 2>> clearedAtOnce;  // empty right after the pass
  std::vector<std::array<int, 2>> delayed;        // held, cleared timeValidateMatch later
  float score;  // base points per cell of the kind taking the run: plain 2, line piece 4, bomb 5
};

TEST(MatchCheck, RunsClearAtOnceOrAfterTheValidationDelayAndScoreTenTimesTheBasePoints) {
  // Scores are cells times base points times ten: 3 x 2 x 10 = 60 for the lone three, 4 x 4 x 10 =
  // 160 for the four and 5 x 5 x 10 = 250 for the L. The root at (0, 0) counts towards the score
  // of the longer shapes although it appears in neither list of cleared cells.
  const MatchCase cases[] = {
      {"lone three", "2 3 4 2 / 3 4 2 3 / 4 2 3 4 / 1 1 1 2", GameState::GameActive, {{0, 0}, {1, 0}, {2, 0}}, {}, 60},
      // Runs of four and crossings keep their root for the special they make.
      {"four in a row", "2 3 4 2 / 3 4 2 3 / 4 2 3 4 / 1 1 1 1", GameState::GameActive, {},
       {{1, 0}, {2, 0}, {3, 0}}, 160},
      {"L of two threes", "2 3 4 2 / 1 4 2 3 / 1 2 3 4 / 1 1 1 2", GameState::GameActive, {},
       {{1, 0}, {2, 0}, {0, 1}, {0, 2}}, 250},
      {"four while finalizing", "2 3 4 2 / 3 4 2 3 / 4 2 3 4 / 1 1 1 1", GameState::GameFinalizing,
       {{1, 0}, {2, 0}, {3, 0}}, {}, 160},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::BoardRun run(level(plain(4, 4)));
    GameManager& gm = run.gm();
    paint(run, c.colours);
    // Marks each cell for the match check. The pass is then called by hand, since this test starts
    // no board loop.
    gm.forEachCell([](Board& b) { b.isActive = true; });
    gm.gameState = c.state;
    gm.boardChecker();
    for (auto [x, y] : c.clearedAtOnce) EXPECT_FALSE(run.cell(x, y).isFilled()) << x << "," << y;
    for (auto [x, y] : c.delayed) {
      EXPECT_TRUE(run.cell(x, y).isFilled()) << x << "," << y;
      EXPECT_TRUE(run.cell(x, y).isBeingDelayed);
    }
    EXPECT_EQ(gm.currentCombo, 1) << "one match, one combo step";
    // The two steps bracket the validation delay: held cells must still be filled at 0.2 s and be
    // empty by 0.3 s.
    run.h().advance(0.2);
    for (auto [x, y] : c.delayed) EXPECT_TRUE(run.cell(x, y).isFilled()) << "still held at 0.2 s";
    run.h().advance(0.1);
    for (auto [x, y] : c.delayed) EXPECT_FALSE(run.cell(x, y).isFilled()) << x << "," << y;
    EXPECT_FLOAT_EQ(GameManager::score, c.score);
    EXPECT_EQ(GameManager::scoreToShow, static_cast<long>(c.score));
    // Counting the whole board catches a cell cleared by mistake as well as a lost root. For the
    // run of four, 16 - 3 = 13 pieces must remain, one of them the root. Nothing refills the gaps,
    // because gravityCheck is not called here.
    int untouched = 0;
    gm.forEachCell([&](Board& b) { untouched += b.isFilled() ? 1 : 0; });
    EXPECT_EQ(untouched, 16 - static_cast<int>(c.clearedAtOnce.size() + c.delayed.size()));
  }
}

TEST(MatchCheck, StarsShowAtTheirFractionsOfTheStarScore) {
  kit::BoardRun run(level(plain(3, 3)));
  GameManager& gm = run.gm();
  auto* barObject = GameObject::create("bar");
  GameProgressBar* bar = barObject->addComponent<GameProgressBar>();
  bar->ProgressBarImage = barObject->addComponent<engine::Image>();
  run.h().frames(1);
  // With a star score of 1000 the expected fill is simply the score divided by 1000.
  TeskLevelParserXML::currentLevelVo().starsScoreNumber = 1000;
  struct Gain {
    int basePoints;
    // The flags work in reverse: true means the star is still to be earned, and it turns false
    // once the star shows.
    std::array<bool, 3> starsLeft;  // starOne, starTwo, starThree after the gain
    float fill;
  };
  // Each gain adds ten times its base points to the running score, so the rows depend on their
  // order. They come in pairs that step across a threshold: 280 to 290 for the first star, 610 to
  // 620 for the second and 990 to 1010 for the third.
  const Gain gains[] = {
      {28, {true, true, true}, 0.28f},    // 280
      {1, {false, true, true}, 0.29f},    // 290: first star
      {32, {false, true, true}, 0.61f},   // 610
      {1, {false, false, true}, 0.62f},   // 620: second star
      {37, {false, false, true}, 0.99f},  // 990
      {2, {false, false, false}, 1.0f},   // 1010: third, the fill clamps
  };
  // The score is static and the gains add up from it, so the totals noted in the table hold only
  // when it starts at zero.
  GameManager::score = 0;
  for (const Gain& g : gains) {
    gm.increaseScore(g.basePoints, 0, 0);
    EXPECT_EQ((std::array<bool, 3>{GameManager::starOne, GameManager::starTwo, GameManager::starThree}), g.starsLeft)
        << "at " << GameManager::score;
    EXPECT_NEAR(bar->ProgressBarImage->fillAmount, g.fill, 1e-4);
  }
  // One gain across every threshold shows all three at once.
  GameManager::score = 280;
  // The loop above left the three flags false. They are raised again so that this gain has stars
  // to award: 280 + 73 x 10 = 1010, past the last threshold in one step.
  GameManager::starOne = GameManager::starTwo = GameManager::starThree = true;
  gm.increaseScore(73, 0, 0);
  EXPECT_FALSE(GameManager::starOne || GameManager::starTwo || GameManager::starThree);
  EXPECT_EQ(bar->StarCount, 3);
}

TEST(MatchCheck, ALevelWithoutAStarScoreLightsNoStar) {
  kit::BoardRun run(level(plain(3, 3)));
  auto* barObject = GameObject::create("bar");
  GameProgressBar* bar = barObject->addComponent<GameProgressBar>();
  bar->ProgressBarImage = barObject->addComponent<engine::Image>();
  run.h().frames(1);
  // Zero stands for a level with no star score. The gain below brings 500 points, yet the fill
  // must stay exactly 0, so a ratio with zero beneath it must never reach the image.
  TeskLevelParserXML::currentLevelVo().starsScoreNumber = 0;
  GameManager::score = 0;
  GameManager::starOne = GameManager::starTwo = GameManager::starThree = true;
  run.gm().increaseScore(50, 0, 0);
  EXPECT_TRUE(GameManager::starOne && GameManager::starTwo && GameManager::starThree);
  EXPECT_EQ(bar->ProgressBarImage->fillAmount, 0.0f);
}

TEST(Destruction, IndestructiblePiecesAndLockedCellsKeepTheirPieceAndTheLockTakesTheHit) {
  kit::Level lv = level("000 / 030 / 000");
  // The strengths are laid out like the panels, so the 2 in the middle belongs to the locked cell
  // at (1, 1).
  lv.strengths = "111 / 121 / 111";
  kit::BoardRun run(lv);
  Board& locked = run.cell(1, 1);
  ASSERT_TRUE(locked.isFilled());
  const int before = locked.panel->durability;
  locked.destroyBox();
  EXPECT_TRUE(locked.isFilled()) << "a locked piece stays";
  EXPECT_EQ(locked.panel->durability, before - 1) << "the lock takes the hit";
  Board& plainCell = run.cell(0, 0);
  // The flag sits on the piece kind, which other cells holding that kind share, so it has to be
  // put back before the same cell can show the ordinary case.
  plainCell.pd()->isDestructible = false;
  plainCell.destroyBox();
  EXPECT_TRUE(plainCell.isFilled());
  plainCell.pd()->isDestructible = true;
  plainCell.destroyBox();
  EXPECT_FALSE(plainCell.isFilled());
  EXPECT_FLOAT_EQ(GameManager::score, 0) << "destroyBox itself does not score";
}

// ---- gravity and refill ----

struct FallCase {
  Gravity gravity;
  // The three cells lie in one line along the pull. For DOWN they are (1, 0), (1, 1) and (1, 2):
  // the gap at the bottom, the piece that drops into it, and the top cell where the replacement
  // enters.
  std::array<int, 2> emptied, source, entry;  // entry: the edge cell that takes a new piece
};

TEST(Gravity, PiecesFallInEachDirectionAndNewOnesEnterAtTheEdge) {
  const FallCase cases[] = {
      {Gravity::DOWN, {1, 0}, {1, 1}, {1, 2}},
      {Gravity::UP, {1, 2}, {1, 1}, {1, 0}},
      {Gravity::LEFT, {0, 1}, {1, 1}, {2, 1}},
      {Gravity::RIGHT, {2, 1}, {1, 1}, {0, 1}},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.gravity));
    kit::BoardRun run(level(plain(3, 3)));
    GameManager& gm = run.gm();
    gm.currentGravity = c.gravity;
    // Both pieces are remembered by pointer before anything moves. A fall hands the same GamePiece
    // to another cell, so comparing pointers proves that it moved, where comparing colours could
    // match by chance.
    GamePiece* falling = run.cell(c.source[0], c.source[1]).piece();
    GamePiece* entering = run.cell(c.entry[0], c.entry[1]).piece();
    run.cell(c.emptied[0], c.emptied[1]).piece()->destroy(false);
    // A single call is enough: the later steps of the refill follow as time advances, without the
    // test asking for another pass.
    gm.gravityCheck();
    EXPECT_TRUE(run.cell(c.emptied[0], c.emptied[1]).isBeingDelayed) << "held while it waits the gravity delay";
    // The gravity delay is bracketed here. After 0.2 s the piece is still in its old cell, and
    // after 0.4 s it belongs to the emptied one.
    run.h().advance(0.2);
    EXPECT_EQ(run.cell(c.source[0], c.source[1]).piece(), falling) << "nothing moves before the delay";
    run.h().advance(0.2);
    EXPECT_EQ(run.cell(c.emptied[0], c.emptied[1]).piece(), falling);
    EXPECT_EQ(gm.gravityDelayTime, 0) << "only the first refill waits";
    run.h().advance(1);
    EXPECT_EQ(run.cell(c.source[0], c.source[1]).piece(), entering);
    Board& edge = run.cell(c.entry[0], c.entry[1]);
    ASSERT_TRUE(edge.isFilled());
    EXPECT_NE(edge.piece(), entering) << "a new piece entered at the edge";
    // The comparison is exact, without a tolerance, so a new piece must end on the cell's own x
    // and y and not merely near them.
    EXPECT_EQ(edge.piece()->thisPiece->transform()->position().x, edge.position.x);
    EXPECT_EQ(edge.piece()->thisPiece->transform()->position().y, edge.position.y);
    EXPECT_TRUE(allFilled(gm));
  }
}

TEST(Gravity, APieceSlidesDiagonallyAroundARock) {
  kit::BoardRun run(level("000 / 040 / 000"));
  GameManager& gm = run.gm();
  ASSERT_FALSE(run.cell(1, 1).isFilled()) << "a rock keeps no piece";
  // The gap at (1, 0) has the rock straight above it, so nothing can drop in vertically. Both
  // upper neighbours, (0, 1) and (2, 1), could slide in, and the test fixes the left one as the
  // choice.
  GamePiece* upLeft = run.cell(0, 1).piece();
  run.cell(1, 0).piece()->destroy(false);
  gm.gravityCheck();
  run.h().advance(0.6);
  EXPECT_EQ(run.cell(1, 0).piece(), upLeft) << "the piece above-left slides in";
  // The slide leaves its own gap at (0, 1). The extra time lets that column close up and take a
  // new piece at the top.
  run.h().advance(1.5);
  EXPECT_TRUE(allFilled(gm));
  EXPECT_FALSE(run.cell(1, 1).isFilled());
}

TEST(Gravity, InAppearModeAnEmptiedCellGrowsANewPieceInPlace) {
  kit::BoardRun run(level(plain(3, 3)));
  GameManager& gm = run.gm();
  gm.newPieceMode = NewPieceMethod::Appear;
  Board& c = run.cell(1, 1);
  GamePiece* above = run.cell(1, 2).piece();
  c.piece()->destroy(false);
  gm.gravityCheck();
  // The appear delay is bracketed between 0.58 s, when the cell is still empty, and 0.62 s, when
  // it holds a new piece that is still small.
  run.h().advance(0.58);
  EXPECT_FALSE(c.isFilled()) << "empty for appearModeDelay";
  run.h().advance(0.04);
  ASSERT_TRUE(c.isFilled());
  EXPECT_LT(c.piece()->thisPiece->transform()->localScale().x, c.defaultScale.x) << "it grows";
  EXPECT_TRUE(c.isBeingDelayed);
  // By 1.44 s after the pass the growth must be over. The cell is then released from its delay,
  // and its piece has the full default scale.
  run.h().advance(0.82);
  EXPECT_FALSE(c.isBeingDelayed);
  EXPECT_FALSE(c.isFalling);
  EXPECT_NEAR(c.piece()->thisPiece->transform()->localScale().x, c.defaultScale.x, 1e-4);
  EXPECT_EQ(run.cell(1, 2).piece(), above) << "nothing falls in appear mode";
}

// ---- swaps through touch input ----

namespace {

// No lines; swapping [1, 0] with [1, 1] makes the bottom row; swapping [2, 2] with [3, 2] makes none.
constexpr const char* kSwapBoard = "2 3 4 2 / 3 4 2 3 / 4 1 3 4 / 1 2 1 3";

// The position is looked up again for each step, because the target cell may hold the other piece
// by the time of the release. Both cells need a piece, since its visual supplies the touch point.
void drag(kit::BoardRun& run, std::array<int, 2> from, std::array<int, 2> to) {
  harness::press(run.cell(from[0], from[1]).piece()->thisPiece->transform()->position());
  harness::moveTo(run.cell(to[0], to[1]).piece()->thisPiece->transform()->position());
  harness::release(run.cell(to[0], to[1]).piece()->thisPiece->transform()->position());
}

}  // namespace

TEST(Swap, ADragThatMakesALineStandsAndCountsAMove) {
  kit::BoardRun run(level(plain(4, 4)));
  // Sound has to be on here, or the later check that WrongMove did not play could pass merely
  // because nothing was played.
  SoundManager::IsMute = false;
  paint(run, kSwapBoard);
  GamePiece* a = run.cell(1, 0).piece();
  GamePiece* b = run.cell(1, 1).piece();
  // Raised by hand so that the drop to false below can be put down to the swap.
  BrixRelay::isStabled = true;
  drag(run, {1, 0}, {1, 1});
  // The cells exchange their pieces at once, while the visuals are still travelling. The move is
  // counted only after the swap has proved to make a line, hence zero moves here and one after 0.2
  // s.
  EXPECT_EQ(run.cell(1, 0).piece(), b) << "exchanged at once";
  EXPECT_TRUE(run.cell(1, 0).isFalling);
  EXPECT_EQ(GameManager::moves, 0);
  run.h().advance(0.2);
  EXPECT_EQ(GameManager::moves, 1);
  EXPECT_FALSE(BrixRelay::isStabled) << "the player-move event";
  EXPECT_EQ(run.cell(1, 1).piece(), a);
  EXPECT_FALSE(run.cell(1, 0).isFalling);
  EXPECT_TRUE(run.cell(1, 0).isActive) << "handed to the match check";
  EXPECT_FALSE(PieceTracker::isBeingDragged);
  EXPECT_FALSE(played("WrongMove"));
  // No board loop runs in this test, so the match check is called directly. The swap turned the
  // bottom row into 1 1 1 3, a lone three that clears within the pass.
  run.gm().boardChecker();
  EXPECT_FALSE(run.cell(0, 0).isFilled() || run.cell(1, 0).isFilled() || run.cell(2, 0).isFilled());
}

TEST(Swap, ADragThatMakesNoLineRevertsWithTheWrongMoveSound) {
  kit::BoardRun run(level(plain(4, 4)));
  SoundManager::IsMute = false;
  paint(run, kSwapBoard);
  GamePiece* a = run.cell(2, 2).piece();
  drag(run, {2, 2}, {3, 2});
  // The swap out and the way back each fit into 0.2 s. At this point the first leg is over and the
  // pieces are returning, so canMove is off until the second advance ends.
  run.h().advance(0.2);
  EXPECT_TRUE(played("WrongMove"));
  EXPECT_FALSE(run.gm().canMove) << "no other swap during the revert";
  EXPECT_TRUE(run.cell(2, 2).isFalling);
  run.h().advance(0.2);
  EXPECT_EQ(run.cell(2, 2).piece(), a);
  EXPECT_TRUE(run.gm().canMove);
  EXPECT_FALSE(run.cell(2, 2).isFalling);
  EXPECT_EQ(GameManager::moves, 0);
}

TEST(Swap, RequestsThatFailAGuardDoNothing) {
  kit::BoardRun run(level("0000 / 0000 / 0000 / 0040"));
  GameManager& gm = run.gm();
  paint(run, "2 3 4 2 / 3 4 2 3 / 4 1 3 4 / 1 2 1 3");
  struct Guard {
    const char* name;
    // Runs just before the request to bring about the state the guard looks for. The first three
    // cases need none, because the chosen cells are enough.
    std::function<void()> set;
    std::array<int, 2> from, to;
  };
  const Guard guards[] = {
      {"diagonal neighbour by touch", [] {}, {1, 0}, {2, 1}},
      {"outside the grid", [] {}, {0, 0}, {-1, 0}},
      {"a rock cell", [] {}, {2, 0}, {3, 0}},
      {"a falling cell", [&] { run.cell(1, 1).isFalling = true; }, {1, 0}, {1, 1}},
      {"not settled while moveOnlyAfterSettle", [&] { gm.moveOnlyAfterSettle = true; }, {1, 0}, {1, 1}},
      {"no moves left", [] { WinningConditions::allowedMoves = 0; }, {1, 0}, {1, 1}},
  };
  for (const Guard& g : guards) {
    SCOPED_TRACE(g.name);
    // The allowed moves are static and one case sets them to 0, so they are saved here and
    // restored after each case.
    const int saved = WinningConditions::allowedMoves;
    g.set();
    GamePiece* a = run.cell(g.from[0], g.from[1]).piece();
    // The negative column is tested first, so run.cell is not asked for a cell outside the grid. A
    // target without a piece has no visual to drag to, and such requests go straight to
    // draggedFromHere.
    if (g.to[0] >= 0 && run.cell(g.to[0], g.to[1]).isFilled())
      drag(run, g.from, g.to);
    else
      gm.draggedFromHere(g.from, g.to);
    run.h().advance(0.5);
    EXPECT_EQ(run.cell(g.from[0], g.from[1]).piece(), a);
    EXPECT_EQ(GameManager::moves, 0);
    // The cases share one board, so each state a guard may have set is undone here, or it would
    // block the cases that follow.
    run.cell(1, 1).isFalling = false;
    gm.moveOnlyAfterSettle = false;
    WinningConditions::allowedMoves = saved;
  }
}

TEST(Swap, SixteenPositionTestsExcludeTheHalfLineBehindTheMove) {
  kit::BoardRun run(level(plain(4, 4)));
  GameManager& gm = run.gm();
  // Colour 1 above and below [1, 1]; colour 2 left of it and to its right.
  paint(run, "3 4 3 4 / 4 1 4 3 / 2 3 2 4 / 3 1 4 3");
  struct Probe {
    // Colours are numbered from 1 as in paint, and the call below subtracts 1 to get the slot.
    int colour;
    Check dir;
    bool line;
  };
  // The question is whether a piece of the colour would make a line if it arrived at (1, 1) moving
  // in the given direction. Colour 1 has one neighbour above and one below, which makes three with
  // the arriving piece. Moving UP it would have come from the cell below, so that one drops out
  // and two are left.
  const Probe probes[] = {
      {1, Check::LEFT, true},      // the full vertical run counts
      {1, Check::UP, false},       // came from below: the cell below is left out
      {1, Check::DOWN, false},     // came from above
      {2, Check::UP, true},        // between two of its colour
      {2, Check::RIGHT, false},    // came from the left: the left run is left out
      {2, Check::LEFT, false},
      {2, Check::TopLeft, true},   // not an axis of a square board: nothing left out
  };
  for (const Probe& p : probes)
    EXPECT_EQ(gm.checkThisPosition(1, 1, p.colour - 1, p.dir), p.line) << p.colour << " " << static_cast<int>(p.dir);
}

// ---- settle, hint and shuffle ----

TEST(Settle, TheFirstGravityPassPrecedesTheFirstMatchCheck) {
  kit::BoardRun run(level(plain(3, 3)));
  GameManager& gm = run.gm();
  // Gives the gravity pass a gap to work on. The held cell is then the sign that the pass has run.
  run.cell(1, 0).piece()->destroy(false);
  gm.startRoutine(gm.BoardCheckStart(0));
  run.h().frames(1);
  EXPECT_TRUE(run.cell(1, 0).isBeingDelayed) << "the gravity pass ran";
  EXPECT_TRUE(run.cell(0, 0).isActive && run.cell(2, 2).isActive) << "the match check has not";
  // The match check takes isActive off the cells it has handled, so the flag on an untouched
  // corner tells whether the check has run yet.
  run.h().advance(0.22);
  EXPECT_FALSE(run.cell(2, 2).isActive);
}

TEST(Settle, TheBoardSettlesAndAHintPulsesAfterFiveIdleSecondsUntilAMove) {
  kit::BoardRun run(level(plain(4, 4)));
  GameManager& gm = run.gm();
  // This board has no line but does have a move, so it settles without a cascade and leads to a
  // hint, not a shuffle.
  paint(run, kSwapBoard);
  gm.startRoutine(gm.BoardCheckStart(0));
  ASSERT_TRUE(runUntil(run, 2, [] { return BrixRelay::isStabled; }));
  EXPECT_TRUE(gm.checkedPossibleMove);
  ASSERT_EQ(gm.suggestedPieces.size(), 1u);
  GameObject* hinted = gm.suggestedPieces[0].get();
  ASSERT_NE(hinted, nullptr);
  // Idle time is counted from the settle found above. The checks at 4.9 s and 5.1 s enclose the
  // five-second wait, and a further 0.2 s gives the pulse time to change the scale.
  run.h().advance(4.9);
  EXPECT_FALSE(engine::TweenEngine::isTweening(hinted, engine::TweenKind::Value)) << "not before 5 s";
  run.h().advance(0.2);
  EXPECT_TRUE(engine::TweenEngine::isTweening(hinted, engine::TweenKind::Value));
  run.h().advance(0.2);
  EXPECT_NE(hinted->transform()->localScale().x, gm.pieceOriginalSize.x) << "it pulses";
  // Asks for the swap directly, without touch input. It makes the bottom row of three, so the move
  // stands and the board has to settle a second time.
  gm.draggedFromHere({1, 0}, {1, 1});
  run.h().advance(0.22);  // the swap stands at its second step
  EXPECT_FALSE(engine::TweenEngine::isTweening(hinted, engine::TweenKind::Value)) << "the move stops the hint";
  EXPECT_FALSE(BrixRelay::isStabled);
  ASSERT_TRUE(runUntil(run, 5, [] { return BrixRelay::isStabled; })) << "settles again after the cascade";
  EXPECT_TRUE(allFilled(gm));
}

TEST(Shuffle, ABoardWithoutAMoveIsReColouredInPlaceUntilItHasOne) {
  kit::BoardRun run(level(plain(3, 3)));
  GameManager& gm = run.gm();
  paint(run, "2 2 3 / 4 1 1 / 4 3 2");
  ASSERT_FALSE(gm.hasPossibleMove());
  std::vector<GamePiece*> before;
  // The cells are visited in the same order here and after the shuffle, so comparing the two lists
  // compares them cell by cell.
  gm.forEachCell([&](Board& c) { before.push_back(c.piece()); });
  gm.startRoutine(gm.BoardCheckStart(0));
  ASSERT_TRUE(runUntil(run, 1, [] { return Board::IsShuffling; }));
  EXPECT_TRUE(BrixRelay::isStabled) << "the stable event comes first";
  run.h().advance(2.2);
  EXPECT_EQ(colourAt(run, 0, 2), 2) << "nothing re-coloured during the pause";
  // The first 0.3 s takes the clock past the pause, and then each of the nine pieces gets 0.02 s
  // to be re-coloured.
  run.h().advance(0.3 + 9 * 0.02);
  EXPECT_TRUE(Board::IsShuffling) << "the loops idle 3.1 s after the last piece";
  EXPECT_TRUE(gm.hasPossibleMove()) << "the new colours leave a move";
  std::vector<GamePiece*> after;
  gm.forEachCell([&](Board& c) { after.push_back(c.piece()); });
  EXPECT_EQ(after, before) << "no piece changed cell";
  // A little more than the 3.1 s of idling, after which the shuffle flag must be down.
  run.h().advance(3.2);
  EXPECT_FALSE(Board::IsShuffling);
}

TEST(Shuffle, ABoardThatCanNeverHaveAMoveShufflesOnceAndThenWaits) {
  // Two cells in each direction can never hold a line of three, whatever the colours, so no
  // shuffle can bring about a move.
  kit::BoardRun run(level(plain(2, 2)));
  GameManager& gm = run.gm();
  gm.startRoutine(gm.BoardCheckStart(0));
  ASSERT_TRUE(runUntil(run, 1, [] { return Board::IsShuffling; }));
  ASSERT_TRUE(runUntil(run, 8, [] { return !Board::IsShuffling; }));
  EXPECT_TRUE(gm.shuffleGaveUp);
  // Ten more seconds would be enough for another shuffle to begin if the board had not given up.
  run.h().advance(10);
  EXPECT_FALSE(Board::IsShuffling) << "no endless shuffle";
  EXPECT_TRUE(gm.checkedPossibleMove);
}

// ---- faults mended ----

TEST(Faults, ALeftBehindPooledVisualGoesBackToItsPool) {
  kit::BoardRun run(level(plain(3, 3)));
  GameManager& gm = run.gm();
  engine::SpawnPool& pool = engine::PoolManager::pool(GamePiece::piecePoolName);
  GameObject* stray = pool.spawn(std::string("piece_0"));
  ASSERT_NE(stray, nullptr);
  // The sweep looks at trackers on this board, so the stray has to sit under it. Its arrayRef
  // names the cell (1, 1), whose own piece shows a different visual, and that makes the stray a
  // leftover.
  stray->transform()->setParent(gm.transform());
  stray->addComponent<PieceTracker>()->arrayRef = {1, 1};
  gm.removeOverlap();
  EXPECT_EQ(engine::PoolManager::poolOf(stray), nullptr) << "taken back by the pool";
  EXPECT_FALSE(stray->activeSelf());
}

// The sweep takes away only visuals left over on this board: each cell's own piece stays, and so does a
// tracker outside the board.
TEST(Faults, TheLeftoverSweepTouchesOnlyThisBoardsLeftovers) {
  kit::BoardRun run(level(plain(3, 3)));
  GameManager& gm = run.gm();
  std::vector<GameObject*> own;
  gm.forEachCell([&](Board& c) { own.push_back(c.piece()->thisPiece.get()); });
  GameObject* outside = GameObject::create("outside");
  // Carries the same cell reference as a leftover would, so its place outside the board is what
  // saves it from the sweep.
  outside->addComponent<PieceTracker>()->arrayRef = {1, 1};
  gm.removeOverlap();
  for (GameObject* g : own) EXPECT_TRUE(g->activeInHierarchy()) << g->name;
  EXPECT_TRUE(outside->activeSelf()) << "not on this board";
  // A copy of a tracker is one more tracker: a stray made by copying is found as well.
  GameObject* stray = engine::instantiate(outside);
  ASSERT_NE(stray, nullptr);
  // Moving the copy under the board is the one thing that sets it apart from its original, which
  // must stay active through the same sweep.
  stray->transform()->setParent(gm.transform());
  gm.removeOverlap();
  EXPECT_FALSE(stray->activeSelf()) << "the copy, left over on the board, is hidden";
  EXPECT_TRUE(outside->activeSelf());
  for (GameObject* g : own) EXPECT_TRUE(g->activeInHierarchy()) << g->name;
}

TEST(Faults, ACharacterDueWithAnEmptyBottomRowWaitsForALaterSettle) {
  kit::BoardRun run(level(plain(3, 3)));
  WinningConditions* goals = BrixUtils::wc.get();
  ASSERT_NE(goals, nullptr);
  // Marks a character as due. The flag drops only when one has entered, so it must outlast a
  // settle that finds no filled cell in the bottom row.
  goals->callNewCharpiece = true;
  for (int x = 0; x < 3; ++x) run.cell(x, 0).piece()->destroy(false);
  BrixRelay::onBoardStabilize();
  EXPECT_TRUE(BrixRelay::FilledTile.empty());
  EXPECT_TRUE(goals->callNewCharpiece) << "still due";
  EXPECT_TRUE(BrixRelay::isStabled);
  run.cell(2, 0).createObject(run.gm().pieceType(kinds::kNormalPiece), 0);
  run.cell(2, 0).init();
  BrixRelay::onBoardStabilize();
  // FilledTile holds the columns of the filled bottom cells. Only (2, 0) was given a piece again,
  // so the list is just 2 and the character has a single cell to enter on.
  EXPECT_EQ(BrixRelay::FilledTile, std::vector<int>{2});
  EXPECT_FALSE(goals->callNewCharpiece);
  EXPECT_EQ(run.cell(2, 0).pd(), run.gm().pieceType(kinds::kPell_charpiece))
      << "the character entered on the one filled cell";
}

// A match is held or cleared by the state of the board it is on, whichever board is in play.
TEST(MatchCheck, AMatchFollowsTheStateOfItsOwnBoard) {
  kit::BoardRun run(level(plain(4, 4)));
  GameManager& gm = run.gm();
  paint(run, "2 3 4 2 / 3 4 2 3 / 4 2 3 4 / 1 1 1 1");
  // The run lies along the row, so the four cells go into x while the lists for the column and the
  // two diagonals stay empty.
  BoardList x{&run.cell(0, 0), &run.cell(1, 0), &run.cell(2, 0), &run.cell(3, 0)}, y, trbl, tlbr;
  // No board in play (another board's hand-over, say): this active board still holds its run of four.
  BrixUtils::setBoardInPlay(nullptr);
  EXPECT_TRUE(gm.validateMatch(0, 0, 0, x, y, trbl, tlbr));
  // The board in play is shared state, so it is put back as soon as the call has been made.
  BrixUtils::setBoardInPlay(&gm);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(run.cell(i, 0).isFilled()) << i;
    EXPECT_TRUE(run.cell(i, 0).isBeingDelayed) << i;
  }
}

// On a board of more than 50 pieces the shuffle's last visuals fly back later than 3.1 s after the last
// piece: the loops resume only once every visual is home, so no swap or match finds one still flying.
TEST(Shuffle, OnALargeBoardTheLoopsResumeOnlyWithEveryVisualOnItsCell) {
  kit::BoardRun run(level(plain(9, 9)));
  GameManager& gm = run.gm();
  std::string rows;
  for (int r = 0; r < 9; ++r) {
    rows += r ? " / " : "";
    // Each step right adds one to the colour and each step down adds two, modulo four, so the rows
    // begin 1 2 3 4 and 3 4 1 2. Equal colours stand two apart in a column, but the cells beside
    // the gap hold other colours, so no swap can complete a line.
    for (int c = 0; c < 9; ++c) rows += std::string(c ? " " : "") + static_cast<char>('1' + (c + 2 * r) % 4);
  }
  paint(run, rows);
  ASSERT_FALSE(gm.hasPossibleMove());
  gm.startRoutine(gm.BoardCheckStart(0));
  ASSERT_TRUE(runUntil(run, 1, [] { return Board::IsShuffling; }));
  ASSERT_TRUE(runUntil(run, 12, [] { return !Board::IsShuffling; }));
  // Two per cent of the cell size, but at least 0.05: a size of 1 gives 0.05 and a size of 5 gives
  // 0.1.
  const float tolerance = std::max(0.05f, gm.size * 0.02f);
  gm.forEachCell([&](Board& c) {
    engine::GameObject* v = c.piece() ? c.piece()->thisPiece.get() : nullptr;
    // A failed ASSERT returns from the lambda alone, so the remaining cells are still examined.
    ASSERT_NE(v, nullptr);
    const engine::Vector3 at = v->transform()->position();
    EXPECT_NEAR(at.x, c.position.x, tolerance) << "cell " << c.arrayRef[0] << "," << c.arrayRef[1];
    EXPECT_NEAR(at.y, c.position.y, tolerance) << "cell " << c.arrayRef[0] << "," << c.arrayRef[1];
  });
}
