// The goal checker on a real board: the end of the level and the start of the board's loops.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "effects/ComboPopUp.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "kinds/KindsTable.h"
#include "level_map/LevelsController.h"
#include "level_map/onMouseDownFun.h"
#include "effects/BoyAnimController.h"
#include "effects/ShuffleAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "goals/BoomEffect.h"
#include "kinds/NormalPiece.h"
#include "level_screens/PopUpNavigator.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/PlayFabHandler.h"

using engine::PlayerPrefs;

namespace {

// Tests shape the level member first and then call open(), which builds the board from it.
// Changing the level afterwards has no effect on the board already running.
struct EndOfLevel : ::testing::Test {
  kit::Level level;
  std::unique_ptr<kit::BoardRun> run;
  WinningConditions* wc = nullptr;

  void open(int number) {
    level.number = number;
    run.reset();  // the kit resets the level's statics with the run
    run = std::make_unique<kit::BoardRun>(level);
    wc = WinningConditions::obj.get();
    ASSERT_NE(wc, nullptr);
    ASSERT_EQ(wc->gameObject(), run->gm().gameObject()) << "the goal checker sits beside the board manager";
    // Both flags are statics, set here and again in TearDown, so an end click or challenge mode
    // left by one test cannot change how the next level ends. A test that needs either one has to
    // set it after open().
    onMouseDownFun::EndCLick = false;
    LevelsController::IsChallengeMode = false;
  }
  void TearDown() override {
    run.reset();  // the kit resets the level's statics with the run
    onMouseDownFun::EndCLick = false;
    LevelsController::IsChallengeMode = false;
  }
  // Holds the board unsettled the way a colour-bomb sequence does.
  static void hold(bool held) {
    // While this is set, a level that is ending gets no result, which lets a test look at the
    // state in between.
    SpecialFive::BoardShouldNotStable = held;
    if (!held) BrixRelay::isStabled = true;
  }
  // The goal hint closes and the board's loops run until it has settled and searched its moves.
  void play() {
    wc->ShowUIElements();
    ASSERT_TRUE(until(5, [&] { return BrixRelay::isStabled && run->gm().checkedPossibleMove; }));
  }
  // Frame by frame until pred holds or `seconds` have passed; the seconds taken, or -1.
  template <class Pred>
  double until(double seconds, Pred pred) {
    // The condition is asked before each frame, so one that already holds gives 0 without running
    // any. Each frame counts as 0.02 s.
    for (double t = 0; t <= seconds; t += 0.02) {
      if (pred()) return t;
      run->h().frames(1);
    }
    return pred() ? seconds : -1;
  }
  bool ended() const { return WinningConditions::lastResult != WinningConditions::Result::None; }
  // Starts the sequence and runs it to its result.
  double finish(bool lost, double bound = 60) {
    // The first argument of gameOver is true for a loss, the second is a delay in seconds.
    wc->startRoutine(wc->gameOver(lost, 0));
    return until(bound, [&] { return ended(); });
  }
  // Moves left when the level is won.
  static void leaveMoves(int left) { WinningConditions::allowedMoves = GameManager::moves + left; }
  // Gives a marker when the scene has no counter, so comparisons still work without a null check.
  std::string counter() const { return wc->MovesText ? wc->MovesText->text : "<none>"; }
  PopUpNavigator& pages() const { return *PopUpNavigator::obj; }
  static bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
};

// A loss goes through two stages. After its delay the board is closed to moves and enters
// GameFinalizing; the result and GameOver come only when the board has settled. The checks fall at
// 0.45 s and 0.55 s around the 0.5 s delay, at 1.55 s with the board held, and 0.21 s after it is
// released.
TEST_F(EndOfLevel, FailWaitsForTheSettledBoardThenEndsTheBoardAndClearsTheEndClick) {
  open(1);
  hold(true);
  onMouseDownFun::EndCLick = true;
  wc->startRoutine(wc->gameOver(true, 0.5f));
  run->h().advance(0.45);
  EXPECT_EQ(run->gm().gameState, GameState::GameActive) << "nothing before the delay";
  EXPECT_TRUE(run->gm().canMove);
  run->h().advance(0.1);
  EXPECT_EQ(run->gm().gameState, GameState::GameFinalizing);
  EXPECT_FALSE(run->gm().canMove);
  EXPECT_TRUE(wc->isGameOver);
  run->h().advance(1.0);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None) << "the board is not settled";
  hold(false);
  run->h().advance(0.21);
  EXPECT_EQ(run->gm().gameState, GameState::GameOver);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
  EXPECT_FALSE(onMouseDownFun::EndCLick);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 1) << "a lost level unlocks nothing";
}

// Winning with no moves left: the banner, then the result and the unlock, as the table says.
struct UnlockCase {
  int level;
  bool challenge;
  int unlocked;   // "levelsUnlock_87" before
  int challenges; // "levelsUnlockDaillyChallenge" before
  int unlockedAfter;
  int challengesAfter;
  bool sent;  // the new unlock goes to the backend
  bool maxLevelPlayed;
};

// Each row plays a full win and then compares the stored counters with what the backend received.
// With 9 levels unlocked, winning 5 changes nothing and winning 9 stores and sends 10. Winning
// level 30 of 30 still sends, but the number stays 30. Challenges move only their own counter,
// which is not sent.
TEST_F(EndOfLevel, OnlyTheNewestLevelOrANewChallengeUnlocksAndOnlyTheNewestGoesToTheBackend) {
  const UnlockCase cases[] = {
      {5, false, 9, 1, 9, 1, false, false},    // a replay writes and sends nothing
      {9, false, 9, 1, 10, 1, true, true},     // the newest level
      {30, false, 30, 1, 30, 1, true, false},  // the last level stays the unlocked one: nothing follows it
      {1003, true, 1, 3, 1, 4, false, true},   // a new daily challenge
      {1003, true, 1, 5, 1, 5, false, false},  // an old one
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " challenge counter " + std::to_string(c.challenges));
    open(c.level);
    // These come after open(), which clears challenge mode.
    LevelsController::IsChallengeMode = c.challenge;
    LevelsController::TotalChallengeLevels = 5;
    LevelsController::TotalLevels = 30;
    auto* backend = engine::GameObject::create("PlayFab")->addComponent<PlayFabHandler>();
    backend->playFabId = "player";
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, c.unlocked);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, c.challenges);
    play();
    // With no moves left there is nothing to convert, so the level goes from the banner to its
    // result.
    leaveMoves(0);
    ASSERT_GE(finish(false), 0);
    EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), c.unlockedAfter);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge), c.challengesAfter);
    // An empty value means that nothing was sent under this key.
    EXPECT_EQ(backend->playerValue(StoreManager::levelsUnlockedStr), c.sent ? std::to_string(c.unlockedAfter) : "");
    EXPECT_EQ(WinningConditions::Maxlevelplayed, c.maxLevelPlayed);
    const std::string stars = PlayerPrefs::getString(PopUpNavigator::levelstarsStr);
    if (c.challenge) {
      EXPECT_EQ(stars, "") << "a challenge keeps the stars string";
      EXPECT_EQ(backend->playerValue(PopUpNavigator::levelstarsStr), "");
    } else {
      // The string must reach at least as far as the level just won: nine characters or more after
      // level 9.
      ASSERT_GE(stars.size(), static_cast<size_t>(c.level)) << "the complete page stores the stars";
      EXPECT_EQ(backend->playerValue(PopUpNavigator::levelstarsStr), stars);
    }
    EXPECT_TRUE(shown(pages().levelCompletePage()));
  }
}

TEST_F(EndOfLevel, WithoutABackendTheUnlockIsStillStored) {
  open(3);
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  play();
  leaveMoves(0);
  // Makes sure that no backend from another test is around, since its presence would make this the
  // same case as the one before.
  ASSERT_EQ(PlayFabHandler::Instance(), nullptr);
  ASSERT_GE(finish(false), 0);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 4);
}

// On a moves level the latch alone blocks a move, although no moves have been made. Switching the
// same checker to a timed level with 30 s on the clock allows moves again while the latch is still
// set.
TEST_F(EndOfLevel, TimerBombLatchStopsMovesOnAMovesLevelOnly) {
  open(1);
  GameManager::moves = 0;
  EXPECT_TRUE(wc->CanMakeMove());
  TimerBombPiece::TimerStop = true;
  EXPECT_FALSE(wc->CanMakeMove());
  wc->isTimerGame = true;
  wc->TimeGiven = 30;
  wc->timeKeeper = 0;
  EXPECT_TRUE(wc->CanMakeMove()) << "the timer bomb does not block moves on a timed level";
  // The latch is a static and is cleared by hand.
  TimerBombPiece::TimerStop = false;
}

// Starting the loops writes the board's width into MaxWidth. Setting it to 0 first turns it into a
// marker: still 0 at 0.45 s, filled in at 0.55 s.
TEST_F(EndOfLevel, ClosingTheGoalHintStartsTheBoardLoopsHalfASecondLater) {
  open(1);
  GameManager::MaxWidth = 0;
  wc->ShowUIElements();
  run->h().advance(0.45);
  EXPECT_EQ(GameManager::MaxWidth, 0);
  run->h().advance(0.1);
  EXPECT_EQ(GameManager::MaxWidth, run->gm().boardWidth);
}

// The first candy lies under (0,2) and (1,2), the second under (1,2) alone. Breaking the rock at
// (1,2) therefore frees only the second, index 1, and the count goes from 2 to 1. Breaking (0,2)
// frees index 0, so the list of found candies reads 1, 0.
TEST_F(EndOfLevel, HiddenCandyIsFoundOnceEveryPanelOverItIsGone) {
  level.panels = "4 4 0 / 0 0 0 / 0 0 0";  // rocks on the top row
  open(1);
  auto* counter = engine::GameObject::create("candies")->addComponent<engine::TextMesh>();
  wc->FrozenCountText = counter;
  WinningConditions::HiddenCandiesLevel = {{{0, 2}, {1, 2}}, {{1, 2}}};
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  vo.HiddenCandiesCount = 2;
  wc->CheckHiddenCandies();
  EXPECT_EQ(vo.HiddenCandiesCount, 2);
  EXPECT_EQ(counter->text, "2");
  // Swaps the rock for a plain panel directly, so no match or cascade disturbs the rest of the
  // board.
  auto breakRock = [&](int x, int y) { run->cell(x, y).panel->setType(run->gm().panelType(kinds::kBasicPanel), 0); };
  breakRock(1, 2);
  wc->CheckHiddenCandies();
  EXPECT_EQ(vo.HiddenCandiesCount, 1) << "the two-cell candy still has a rock over it";
  EXPECT_EQ(wc->removedHiddenCandies, (std::vector<int>{1}));
  // Repeating the check without a change must not count the same candy again, or the counter would
  // drop too far.
  wc->CheckHiddenCandies();
  EXPECT_EQ(wc->removedHiddenCandies, (std::vector<int>{1})) << "found once";
  breakRock(0, 2);
  wc->CheckHiddenCandies();
  EXPECT_EQ(vo.HiddenCandiesCount, 0);
  EXPECT_EQ(counter->text, "0");
  EXPECT_EQ(wc->removedHiddenCandies, (std::vector<int>{1, 0}));
}

// ---- the sequence on a played board ----

// A 5 x 5 board of plain pieces with no line in it.
kit::Level plainBoard(int moves) {
  kit::Level lv;
  lv.panels = "00000 / 00000 / 00000 / 00000 / 00000";
  // Each row runs through 1, 2, 3 from a shifted start, so no two neighbours share a colour either
  // along a row or down a column.
  lv.colours = "12312 / 31231 / 23123 / 12312 / 31231";
  lv.attrs = {{"preMatch", "0"}, {"moves", std::to_string(moves)}};
  return lv;
}

// With one move per special, seven moves make seven conversions, in batches of at most five. The
// first batch has to land and fire before the remaining two are converted. The test watches the
// counter, which each conversion writes, and takes the timing from the moments it changes.
TEST_F(EndOfLevel, AWinWithSevenMovesLeftConvertsFiveThenTwoAndEndsComplete) {
  level = plainBoard(7);
  open(4);
  wc->movesPerSpecial = 1;  // the level scene makes a special of every two
  play();
  ASSERT_EQ(WinningConditions::allowedMoves - GameManager::moves, 7);
  // Started here and not through finish(), because the counter has to be read after each frame.
  wc->startRoutine(wc->gameOver(false, 0));
  // The counter as each conversion writes it, with the time it was written.
  std::vector<std::pair<double, std::string>> written;
  std::string last = counter();
  double t = 0;
  for (; t < 40 && !ended(); t += 0.02) {
    run->h().frames(1);
    if (counter() != last) written.emplace_back(t, last = counter());
  }
  ASSERT_TRUE(ended()) << "the win did not reach its result";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
  ASSERT_EQ(written.size(), 7u);
  const char* expected[] = {"6", "5", "4", "3", "2", "1", "0"};
  for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i].second, expected[i]) << i;
  // The win waits 0.3 s and then 5 s for the banner; the 0.05 s allows for the coarse steps of the
  // frame clock.
  EXPECT_GE(written[0].first, 5.3 - 0.05) << "conversions start after the banner's five seconds";
  // Within a batch the writes are 0.1 s apart; a frame of 0.02 s can shift each one slightly,
  // hence the tolerance.
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(written[i].first - written[i - 1].first, 0.1, 0.03) << "one batch";
  // The longer gap between the fifth and sixth write is the sign that the batches are kept apart.
  EXPECT_GE(written[5].first - written[4].first, 0.75) << "the batch of five lands and is fired first";
  EXPECT_NEAR(written[6].first - written[5].first, 0.1, 0.03);
  EXPECT_EQ(WinningConditions::allowedMoves, GameManager::moves) << "every move left was used";
  EXPECT_EQ(wc->conversionsPending(), 0);
  EXPECT_FALSE(wc->hasRemainingSpecials()) << "the final pops fired every special";
  EXPECT_EQ(run->gm().gameState, GameState::GameOver);
  EXPECT_TRUE(shown(pages().levelCompletePage()));
  EXPECT_FALSE(shown(pages().levelFailPage()));
  run->h().advance(0.7);
  EXPECT_FLOAT_EQ(BGSoundManager::Instance()->source()->volume, 1) << "the music is back for the result";
}

// Without leftovers the time taken is the banner's wait plus at most 0.6 s, which separates the
// fixed part of a win from the part that depends on the moves left.
TEST_F(EndOfLevel, AWinWithNoMovesLeftGoesStraightToTheResultAfterTheBanner) {
  level = plainBoard(3);
  open(4);
  play();
  leaveMoves(0);
  const std::string before = counter();
  const double took = finish(false);
  ASSERT_GE(took, 0);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
  EXPECT_GE(took, 5.3 - 0.05) << "the banner's wait";
  EXPECT_LE(took, 5.3 + 0.6) << "nothing to convert: the result follows the banner's wait";
  EXPECT_EQ(counter(), before) << "nothing was converted";
  EXPECT_TRUE(BoomEffect::Instance()->gameObject()->activeSelf()) << "the banner showed";
  // The music comes back 0.2 s after the result opens, over 0.4 s, fast at first (ease out expo).
  engine::AudioSource* music = BGSoundManager::Instance()->source();
  ASSERT_FLOAT_EQ(music->volume, 0) << "the banner took it down";
  // Of these 0.3 s the first 0.2 s are the wait, so 0.1 s of the 0.4 s fade is done. A quarter of
  // an out-expo fade gives 1 - 2^(-2.5), about 0.82, which lies between the two bounds.
  run->h().advance(0.3);
  EXPECT_GT(music->volume, 0.6f) << "a quarter of the way in, an out-expo fade is most of the way up";
  EXPECT_LT(music->volume, 1);
}

// Four losses are started with different delays. The first to go through decides the level, and
// the others must not cost another life, count another failure or open a page again.
TEST_F(EndOfLevel, ALossEndsTheLevelOnceWhateverEndsItAgain) {
  level = plainBoard(3);
  open(4);
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 3);
  play();
  // The out-of-moves close, a climbing character and a timer bomb all end the same level; each sets the
  // end click first.
  onMouseDownFun::EndCLick = true;
  wc->startRoutine(wc->gameOver(true, 0));
  wc->startRoutine(wc->gameOver(true, 0));
  wc->startRoutine(wc->gameOver(true, 0.5f));
  wc->startRoutine(wc->gameOver(true, 2));
  ASSERT_GE(until(3, [&] { return ended(); }), 0);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
  EXPECT_FALSE(shown(pages().levelFailPage())) << "the fail page opens half a second later";
  run->h().advance(0.55);
  EXPECT_TRUE(shown(pages().levelFailPage()));
  // Runs past the longest delay of 2 s, so the last of the four has had its chance before the
  // lives are counted.
  run->h().advance(3);
  EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY), 2) << "one life for one loss";
  EXPECT_EQ(WinningConditions::ConsecutiveFailures, 1);
  EXPECT_FALSE(BoomEffect::Instance()->gameObject()->activeSelf()) << "no banner for a loss";
  EXPECT_FALSE(shown(pages().levelCompletePage()));
  EXPECT_TRUE(GameManager::gamePaused);
}

// The limit of 1.5 s is far below the 5.3 s of a win, so it would catch a loss that waited for the
// banner.
TEST_F(EndOfLevel, ALossOpensTheFailPageWithoutTheBannersWait) {
  level = plainBoard(3);
  open(4);
  play();
  leaveMoves(0);
  const double took = finish(true);
  ASSERT_GE(took, 0);
  EXPECT_LE(took, 1.5) << "0.3 s, the move search, the final pops and the settle";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
}

// The loss starts first and the win 0.1 s later. Level 4 is also the newest unlocked one, so a win
// that got through would show up as 5 in the stored number.
TEST_F(EndOfLevel, AWinThatFollowsALossOfTheSameLevelChangesNothing) {
  level = plainBoard(3);
  open(4);
  play();
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 4);
  leaveMoves(0);
  wc->startRoutine(wc->gameOver(true, 0));
  wc->startRoutine(wc->gameOver(false, 0.1f));
  ASSERT_GE(until(10, [&] { return ended(); }), 0);
  // Longer than the 5.3 s a win needs, so a late result would have appeared by now.
  run->h().advance(6);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
  EXPECT_FALSE(shown(pages().levelCompletePage()));
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 4);
}

// No cell holds a plain piece: every cell is a rock.
TEST_F(EndOfLevel, ABoardWithoutAPlainPieceEndsTheBonusWithoutHanging) {
  // With no plain piece to turn into a special, the random draw has to give up with null. The
  // bonus must then still count the seven moves down to 0 and leave no conversion pending, because
  // the end of the level waits for both.
  level.panels = "444 / 444 / 444";
  level.attrs = {{"moves", "7"}};
  open(4);
  play();
  ASSERT_EQ(wc->getRandomBoard(), nullptr) << "the draws end";
  ASSERT_EQ(WinningConditions::allowedMoves - GameManager::moves, 7);
  ASSERT_GE(finish(false, 30), 0) << "the bonus hung";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
  EXPECT_EQ(counter(), "0") << "the moves were counted down all the same";
  EXPECT_EQ(wc->conversionsPending(), 0);
}

// The centre is the only cell that can be chosen. Random draws may miss it, and the search in cell
// order then finds it, so all twenty calls give the same cell.
TEST_F(EndOfLevel, TheRandomCellFallsBackToTheOnlyPlainPieceInCellOrder) {
  level.panels = "444 / 404 / 444";
  open(4);
  Board* only = run->gm().iBoard(1, 1);
  ASSERT_TRUE(only && only->isFilled());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(wc->getRandomBoard(), only);
}

// The rows are written from the top, so the first row is y = 2. Cells are searched column by
// column: the treasure at (0,0) comes first but cannot be destroyed, then the piece at (1,2) is
// taken before the one at (2,0). A search by rows would have reached (2,0) first.
TEST_F(EndOfLevel, PopsTakeTheFirstSpecialInCellOrderAndSkipWhatCannotBeDestroyed) {
  level.panels = "000 / 000 / 000";
  level.pieces = "020 / 000 / 601";  // vertical at (1,2); treasure at (0,0), horizontal at (2,0)
  level.attrs = {{"preMatch", "0"}};
  open(4);
  ASSERT_TRUE(wc->hasRemainingSpecials());
  wc->popASpecialPiece();
  EXPECT_EQ(wc->PossX, 1);
  EXPECT_EQ(wc->PossY, 2);
  EXPECT_EQ(WinningConditions::prevX, 1);
  EXPECT_EQ(WinningConditions::prevY, 2);
}

// A popped colour bomb stays on its cell while its wave runs, so the search keeps finding it.
// Finds of that same bomb are counted in PCountt: 1 to 49 do nothing, and the fiftieth sets the
// count back to 0 and prevY to -1, which releases the cell.
TEST_F(EndOfLevel, AColourBombFoundAgainWhereItPoppedWaitsFiftyFindsBeforeItMayPopAgain) {
  level.pieces = "000 / 040 / 000";
  level.attrs = {{"preMatch", "0"}};
  open(4);
  Board* bomb = run->gm().iBoard(1, 1);
  ASSERT_TRUE(bomb && bomb->pd() == run->gm().pieceType(kinds::kSpecialFive));
  const GamePiece* piece = bomb->piece();
  run->gm().gameState = GameState::GameFinalizing;  // as at the end of a level
  wc->popASpecialPiece();
  ASSERT_EQ(WinningConditions::prevX, 1);
  ASSERT_EQ(WinningConditions::prevY, 1);
  ASSERT_EQ(bomb->piece(), piece) << "the popped bomb stays while its wave runs";
  // Starts the count from a known value, so the loop can check each step.
  wc->PCountt = 0;
  for (int i = 1; i < 50; ++i) {
    wc->popASpecialPiece();
    ASSERT_EQ(wc->PCountt, i);
  }
  wc->popASpecialPiece();
  EXPECT_EQ(wc->PCountt, 0);
  EXPECT_EQ(WinningConditions::prevY, -1) << "the next find may pop it";
  EXPECT_EQ(bomb->pd(), run->gm().pieceType(kinds::kSpecialFive)) << "nothing popped meanwhile";
}

// The cell matches the last pop but the bomb on it has not been popped, so matching coordinates
// alone must not start the count of fifty.
TEST_F(EndOfLevel, AnotherColourBombOnTheCellPoppedLastPopsAtOnce) {
  level.pieces = "000 / 040 / 000";
  level.attrs = {{"preMatch", "0"}};
  open(4);
  // A line piece popped here last; a colour bomb formed by the cascade has come to rest on its cell.
  WinningConditions::prevX = 1;
  WinningConditions::prevY = 1;
  wc->PCountt = 0;
  // Set to true so that finding it false afterwards proves a pop took place.
  run->gm().checkedPossibleMove = true;
  wc->popASpecialPiece();
  EXPECT_EQ(wc->PCountt, 0) << "not taken for the bomb on its way out";
  EXPECT_FALSE(run->gm().checkedPossibleMove) << "popped: the board has changed";
}

// The remembered cell is static and can carry over from another level. If it were taken for a bomb
// that is already popping, fifty finds would add about ten seconds; the bound of five extra
// seconds tells the two apart.
TEST_F(EndOfLevel, AStaleColourBombCellFromAnEarlierLevelDoesNotStallTheFinalPops) {
  level.pieces = "000 / 040 / 000";
  level.attrs = {{"preMatch", "0"}, {"moves", "3"}};
  open(4);
  play();
  leaveMoves(0);
  // Left by the level before, at the bomb's cell.
  WinningConditions::prevX = 1;
  WinningConditions::prevY = 1;
  wc->PCountt = 0;
  const double took = finish(false);
  ASSERT_GE(took, 0);
  EXPECT_LE(took, 5.3 + 5) << "fifty finds would hold the end for ten seconds more";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
}

// The end click cuts a loss short: the line piece in the centre is still there, the five moves are
// not counted down, and the flag itself is cleared at the end.
TEST_F(EndOfLevel, WithEndClickSetALossSkipsTheBonusAndTheFinalPops) {
  level.pieces = "000 / 010 / 000";
  level.attrs = {{"preMatch", "0"}, {"moves", "5"}};
  open(4);
  play();
  onMouseDownFun::EndCLick = true;
  const std::string before = counter();
  ASSERT_GE(finish(true), 0);
  EXPECT_TRUE(wc->hasRemainingSpecials()) << "the special stays";
  EXPECT_EQ(counter(), before);
  EXPECT_FALSE(onMouseDownFun::EndCLick);
}

// The switch governs only the conversion of moves. Specials already on the board, here the one in
// the centre, are still fired before the result.
TEST_F(EndOfLevel, ClearingSpecialTheLeftoversSkipsTheBonusButNotTheFinalPops) {
  level.pieces = "000 / 010 / 000";
  level.attrs = {{"preMatch", "0"}, {"moves", "5"}};
  open(4);
  play();
  wc->specialTheLeftovers = false;
  const std::string before = counter();
  ASSERT_GE(finish(false), 0);
  EXPECT_EQ(counter(), before) << "no moves converted";
  EXPECT_FALSE(wc->hasRemainingSpecials());
}

// Of the 60 s, 48 are used, so 12 are left. Each conversion takes five: 12 to 7, 7 to 2, and the
// last takes the remaining 2 down to 0 instead of going below it.
TEST_F(EndOfLevel, ATimedLevelConvertsOneSpecialPerFiveSecondsLeft) {
  level = plainBoard(30);
  open(4);
  play();
  // The board is played as a moves level and made a timed one only now, with the clock set by hand
  // to an exact value.
  wc->isTimerGame = true;
  wc->TimeGiven = 60;
  wc->timeKeeper = 48;  // 12 s left: 7, 2, 0
  wc->startRoutine(wc->gameOver(false, 0));
  std::vector<std::string> written;
  std::string last = counter();
  for (double t = 0; t < 40 && !ended(); t += 0.02) {
    run->h().frames(1);
    if (counter() != last) written.push_back(last = counter());
  }
  ASSERT_TRUE(ended());
  EXPECT_EQ(written, (std::vector<std::string>{"7", "2", "0"}));
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
}

// Level 12 has two boards.
TEST_F(EndOfLevel, WinningTheFirstOfTwoBoardsHandsOverWithoutBannerOrResult) {
  // Builds the built-in level directly, since open() would use the fixture's own level
  // description.
  run.reset();
  run = std::make_unique<kit::BoardRun>(12);
  run->h().advance(0.6);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(boards.GmWConditionsList.size(), 2u);
  WinningConditions* first = boards.GmWConditionsList[0].get();
  // Twice: the second win of a board that handed over changes nothing.
  first->startRoutine(first->gameOver(false, 0));
  first->startRoutine(first->gameOver(false, 0));
  // Longer than the 5.3 s wait of a win, so a banner or result started by mistake would be seen.
  run->h().advance(8);
  EXPECT_EQ(MultiGameManager::ActiveBoard, 1);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
  EXPECT_FALSE(BoomEffect::Instance()->gameObject()->activeSelf()) << "no banner";
  EXPECT_FALSE(shown(PopUpNavigator::obj->levelCompletePage()));
  EXPECT_FALSE(shown(PopUpNavigator::obj->levelFailPage()));
  EXPECT_EQ(WinningConditions::levelEnding.get(), nullptr) << "the level is not ending";
  // The first board is not marked as over, and it holds no claim on the level's end, so the second
  // board can still finish the level.
  EXPECT_FALSE(first->isGameOver);
  // The last board's win is the level's.
  WinningConditions* second = boards.GmWConditionsList[1].get();
  // No moves are left over, so the second win goes from the banner to its result without a bonus.
  WinningConditions::allowedMoves = GameManager::moves;
  second->startRoutine(second->gameOver(false, 0));
  wc = second;
  ASSERT_GE(until(30, [&] { return ended(); }), 0);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
  EXPECT_TRUE(BoomEffect::Instance()->gameObject()->activeSelf());
}

}  // namespace
