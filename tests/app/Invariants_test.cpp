// The invariant checker catches a board broken in each way it knows, and stays quiet on a sound one.
#include "app/Invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/BoardTestKit.h"
#include "board/GameManager.h"
#include "effects/CustomAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/pool/PoolManager.h"

namespace {

// Four rows of four equal panels give cells 0 to 3 both ways, which covers every cell the
// breakages below touch.
kit::Level plainLevel() {
  kit::Level lv;
  lv.panels = "0000 / 0000 / 0000 / 0000";
  lv.attrs = {{"preMatch", "0"}};
  return lv;
}

// Looks for a part of a fault's text, so a case need not spell out the whole message and other
// faults may stand beside the expected one.
bool mentions(const std::vector<std::string>& faults, const std::string& text) {
  for (const auto& f : faults)
    if (f.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> allFaults(GameManager& gm) {
  auto faults = app::Invariants::checkBoard(gm);
  for (auto& f : app::Invariants::checkVisuals(gm)) faults.push_back(f);
  return faults;
}

// The change is made on a board that was sound until then, and the last field is the text that at
// least one resulting fault must contain.
struct Breakage {
  const char* name;
  std::function<void(kit::BoardRun&)> breakIt;
  const char* caught;
};

}  // namespace

TEST(Invariants, ASoundBoardHasNoFault) {
  kit::BoardRun run(plainLevel());
  EXPECT_EQ(allFaults(run.gm()), std::vector<std::string>{});
}

TEST(Invariants, EachWayOfBreakingTheBoardIsCaught) {
  const Breakage cases[] = {
      {"an empty cell the board refills", [](kit::BoardRun& r) { r.cell(1, 1).piece()->destroy(false); },
       "cell 1,1 can hold a piece and holds none"},
      {"one piece on two cells", [](kit::BoardRun& r) { r.cell(2, 2).setPiece(r.cell(0, 0).pieceHandle()); },
       "one piece sits on cells"},
      {"a piece that names another cell",
       [](kit::BoardRun& r) { r.cell(0, 0).piece()->master = r.cell(3, 3).weak_from_this(); },
       "the piece on cell 0,0 names another cell"},
      {"one visual on two cells",
       [](kit::BoardRun& r) { r.cell(1, 0).piece()->thisPiece = r.cell(0, 0).piece()->thisPiece; },
       "one visual sits on cells"},
      {"a visual off its cell",
       [](kit::BoardRun& r) {
         auto* t = r.cell(2, 1).piece()->thisPiece->transform();
         t->setPosition(t->position() + engine::Vector3{3, 0, 0});
       },
       "the visual on cell 2,1 sits at"},
      {"a hidden visual", [](kit::BoardRun& r) { r.cell(3, 0).piece()->thisPiece->setActive(false); },
       "the visual on cell 3,0 is hidden"},
      {"a piece without a visual", [](kit::BoardRun& r) { r.cell(0, 3).piece()->thisPiece = nullptr; },
       "the piece on cell 0,3 has no visual"},
      {"a pooled visual neither on the board, flying nor due back",
       [](kit::BoardRun& r) {
         // Spawned straight from the pool without being given to a cell, so the pool counts it as
         // out while the board knows nothing of it.
         engine::PoolManager::pool(GamePiece::piecePoolName).spawn(std::string("piece_0"), {}, {},
                                                                   r.gm().transform());
       },
       "is out of pool Pieces"},
      {"a piece visual left on the board without a cell",
       [](kit::BoardRun& r) {
         // Unlike the case above, this copy is instantiated directly and not taken from the pool,
         // so it has to be found as a stray on the board.
         engine::GameObject* copy = engine::instantiate(r.cell(1, 2).piece()->thisPiece.get(), {}, {},
                                                        r.gm().transform());
         // A failed assertion returns from this lambda only. The loop below still runs the checks
         // and reports their faults.
         ASSERT_NE(copy->getComponent<PieceTracker>(), nullptr);
       },
       "stays on the board without a cell"},
  };
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for each case keeps one breakage from hiding or causing the fault expected of
    // the next.
    kit::BoardRun run(plainLevel());
    c.breakIt(run);
    const auto faults = allFaults(run.gm());
    EXPECT_TRUE(mentions(faults, c.caught)) << "faults: " << ::testing::PrintToString(faults);
  }
}

TEST(Invariants, CountersThatGoNegativeOrBackwardsAreCaught) {
  kit::BoardRun run(plainLevel());
  struct Step {
    std::function<void()> change;
    const char* caught;  // empty: no fault
  };
  // The steps build on one another, so their order matters. Each is compared with the check just
  // before it, not with the highest value seen: score 90 after 120 is a fault once, yet the later
  // quiet steps pass with the score still at 90. The star flag runs the other way round from a
  // count: true to false is accepted, false to true is the step back. Time used may drop from 65
  // to 51 as the game-over flag is lifted, but not from 51 to 40 without that.
  const Step steps[] = {
      {[] { GameManager::score = 100, GameManager::scoreToShow = 100, GameManager::moves = 2; }, ""},
      {[] { GameManager::score = 120, GameManager::starOne = false; }, ""},
      {[] { GameManager::score = 90; }, "score went back"},
      {[] { GameManager::scoreToShow = 50; }, "shown score went back"},
      {[] { GameManager::moves = 1; }, "moves went back"},
      {[] { GameManager::starOne = true; }, "stars went back"},
      {[] { GameManager::moves = -1; }, "moves is negative"},
      {[] { WinningConditions::allowedMoves = -3; }, "allowed moves are negative"},
      {[] { WinningConditions::allowedMoves = 20, GameManager::moves = 5; }, ""},
      // Seconds handed back by the out-of-time page's continue, which lifts the ending as it pays.
      {[] { WinningConditions::obj->timeKeeper = 65, WinningConditions::obj->isGameOver = true; }, ""},
      {[] { WinningConditions::obj->timeKeeper = 51, WinningConditions::obj->isGameOver = false; }, ""},
      {[] { WinningConditions::obj->timeKeeper = 40; }, "time used went back"},
  };
  // One checker serves all the steps because it remembers the counters between calls. The first
  // call has nothing earlier to compare with and sets the starting point.
  app::Invariants inv;
  EXPECT_TRUE(inv.checkCounters().empty());
  for (const Step& s : steps) {
    SCOPED_TRACE(s.caught);
    s.change();
    const auto faults = inv.checkCounters();
    // An empty text needs its own branch, since searching for it would succeed in whatever fault
    // was there.
    if (std::string(s.caught).empty())
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    else
      EXPECT_TRUE(mentions(faults, s.caught)) << ::testing::PrintToString(faults);
  }
}

TEST(Invariants, GrowthBeyondTheMarginIsCaught) {
  const app::Footprint base{300, 40, 2, 5};
  // Growth inside the margin gives no fault: 300 more objects pass here, while the first case
  // below adds 400 and is caught.
  EXPECT_FALSE(app::Invariants::checkGrowth(base, {600, 100, 60, 50}));
  struct Grown {
    app::Footprint now;
    const char* caught;
  };
  // Each case raises one number and leaves the other three at the base, so the fault can name only
  // that one.
  const Grown cases[] = {{{700, 40, 2, 5}, "objects grew"},
                         {{300, 200, 2, 5}, "routines grew"},
                         {{300, 40, 100, 5}, "tweens grew"},
                         {{300, 40, 2, 100}, "named calls grew"}};
  for (const Grown& g : cases) {
    auto fault = app::Invariants::checkGrowth(base, g.now);
    ASSERT_TRUE(fault) << g.caught;
    EXPECT_NE(fault->find(g.caught), std::string::npos) << *fault;
  }
}

TEST(Invariants, AnEffectShownPastItsLifetimeIsCaughtAndOneThatEndsIsNot) {
  kit::BoardRun run(plainLevel());
  CustomAnimations::resetStatics();
  // The template is a bare object with nothing on it that ends it, so an effect made from it goes
  // away only if the spawner takes it back.
  run.h().engine().registerTemplate("lasting", [] { return engine::GameObject::create("lasting"); });
  GameManager& gm = run.gm();
  auto* fx = gm.animScript.get() ? gm.animScript.get() : gm.gameObject()->addComponent<CustomAnimations>();
  fx->usePooling = true;
  fx->rockAnim = "lasting";  // pooled, 2 s: the spawner takes it back
  fx->lockAnim = "lasting";
  fx->doAnim(animType::ROCKHIT, 0, 0, -1);
  run.h().advance(3);
  EXPECT_EQ(app::Invariants::checkEffects(), std::vector<std::string>{});
  fx->usePooling = false;  // plain, and nothing on the template ends it
  fx->doAnim(animType::LOCKHIT, 0, 0, -1);
  // Waits just past the limit for an effect with no end of its own, the grace included. The extra
  // 0.2 seconds keep the check off the exact boundary.
  run.h().advance(CustomAnimations::kUnboundedEffectSeconds + app::Invariants::kEffectGrace + 0.2);
  EXPECT_TRUE(mentions(app::Invariants::checkEffects(), "effect lasting (kind 12) shown"));
}
