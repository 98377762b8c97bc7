// A level of two boards (built-in level 12) and the flights of collected panels, on real boards.
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardTestKit.h"
#include "effects/CustomAnimations.h"
#include "effects/PieceDecorations.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ClipRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "kinds/KindsTable.h"
#include "shell/services/BGSoundManager.h"

using engine::GameObject;

namespace {

// Plays a level whose second board is copied from the first shortly after the start, then follows
// collected pieces on their flights. Tests let the clock run until the copy exists before they
// touch board two. Ending board one with gameOver hands play over: ActiveBoard changes early, a
// slide of a few seconds follows, and then the second board's checker is in play.
// WinningConditions::obj is the HUD's owner, the last board made, while inPlay() is the board
// being played, and the two differ until the hand-over. The flights use a ring of spare copies
// whose current slot is _DummyCount.
constexpr int kTwoBoardLevel = 12;

TEST(MultiBoard, TheSecondBoardIsACopyMadeFromItsOwnCellData) {
  kit::BoardRun run(kTwoBoardLevel);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(TeskLevelParserXML::totalBrds, 2);
  // The copy is not made along with the scene. It joins the list within the next 0.15 s.
  EXPECT_EQ(boards.GmList.size(), 1u);
  run.h().advance(0.15);
  ASSERT_EQ(boards.GmList.size(), 2u);
  ASSERT_EQ(boards.GmWConditionsList.size(), 2u);
  GameObject* second = boards.GmList[1].get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name.back(), '2');
  // currentBoard counts from 1, while GmList and ActiveBoard count from 0, so 2 here means
  // GmList[1].
  EXPECT_EQ(TeskLevelParserXML::currentBoard, 2);
  EXPECT_EQ(boards.GmWConditionsList[1].get(), second->getComponent<WinningConditions>());
  EXPECT_EQ(second->transform()->position(), boards.GmList[0]->transform()->position());
  // PregameValues is shared, and it is read here while board two is the current one, so the copy
  // must hold the same cells.
  EXPECT_EQ(second->getComponent<GameManager>()->elementsAndGlass, TargetPopup::PregameValues);
}

TEST(MultiBoard, EveryBoardHasTheFreeSwapsHandAndTheShuffleWheel) {
  kit::BoardRun run(kTwoBoardLevel);
  run.h().advance(0.15);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(boards.GmList.size(), 2u);
  const CustomAnimations* first = boards.GmList[0]->getComponent<CustomAnimations>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->HandPower.get(), nullptr);
  ASSERT_NE(first->ShuffleRotator.get(), nullptr);
  // Starts at 1 because board 0 is the reference. The pointers must be equal: the boards share one
  // hand and one wheel instead of each having its own.
  for (size_t i = 1; i < boards.GmList.size(); ++i) {
    const CustomAnimations* fx = boards.GmList[i]->getComponent<CustomAnimations>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->HandPower.get(), first->HandPower.get()) << "board " << i;
    EXPECT_EQ(fx->ShuffleRotator.get(), first->ShuffleRotator.get()) << "board " << i;
    EXPECT_EQ(fx->defaultHandPos, first->defaultHandPos) << "board " << i;
  }
}

TEST(MultiBoard, EveryBoardClipsItsPiecesToItsOwnFrame) {
  kit::BoardRun run(kTwoBoardLevel);
  run.h().advance(0.15);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(boards.GmList.size(), 2u);
  for (size_t i = 0; i < boards.GmList.size(); ++i) {
    GameObject* board = boards.GmList[i].get();
    const auto* clip = board->getComponent<engine::ClipRect>();
    ASSERT_NE(clip, nullptr) << "board " << i;
    EXPECT_TRUE(clip->enabled()) << "board " << i;
    engine::Vector2 lo, hi;
    // Fills lo and hi with the lower and upper corners of the clip rectangle in world space, the
    // same space as the piece positions below.
    clip->worldRect(lo, hi);
    int pieces = 0;
    for (const engine::Transform* t : board->transform()->children()) {
      // rfind with position 0 matches only at the start of the name, so this skips children that
      // are not pieces.
      if (t->gameObject()->name.rfind("piece_", 0) != 0) continue;
      const engine::Vector3 at = t->position();
      // The comparisons are strict and use the piece's centre, so a piece centred exactly on the
      // edge fails.
      EXPECT_TRUE(at.x > lo.x && at.x < hi.x && at.y > lo.y && at.y < hi.y)
          << "board " << i << ": " << t->gameObject()->name << " at " << at.x << "," << at.y;
      ++pieces;
    }
    // Without this the test would pass on a board where no child had a matching name.
    EXPECT_GT(pieces, 0) << "board " << i;
  }
}

TEST(MultiBoard, TheCopyKeepsTheScenesEndOfLevelSettings) {
  kit::BoardRun run(kTwoBoardLevel);
  WinningConditions& scene = *MultiGameManager::mee->GmWConditionsList[0];
  // The settings are changed after the scene has loaded but before the copy is made, so the copy
  // can get these values only from the first board's checker as it stands at that moment.
  scene.specialTheLeftovers = false;
  scene.secondsPerSpecial = 3;
  scene.movesPerSpecial = 2;
  scene.popSpecialsBeforeEnd = false;
  scene.splPieceConvertObj = "another effect";
  run.h().advance(0.15);
  ASSERT_EQ(MultiGameManager::mee->GmWConditionsList.size(), 2u);
  const WinningConditions& copy = *MultiGameManager::mee->GmWConditionsList[1];
  EXPECT_FALSE(copy.specialTheLeftovers);
  EXPECT_EQ(copy.secondsPerSpecial, 3);
  EXPECT_EQ(copy.movesPerSpecial, 2);
  EXPECT_FALSE(copy.popSpecialsBeforeEnd);
  EXPECT_EQ(copy.splPieceConvertObj, "another effect");
}

TEST(MultiBoard, AWonBoardHandsPlayToTheNextWithoutEndingTheLevel) {
  kit::BoardRun run(kTwoBoardLevel);
  run.h().advance(0.6);  // the copy is made and the start-up hold is over
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(boards.GmList.size(), 2u);
  ASSERT_TRUE(WinningConditions::isMultiBoard);
  EXPECT_FALSE(MultiGameManager::BoardOver);
  WinningConditions* first = boards.GmWConditionsList[0].get();
  GameManager* firstGm = boards.GmList[0]->getComponent<GameManager>();
  GameManager* secondGm = boards.GmList[1]->getComponent<GameManager>();
  // Started directly, so no goal has to be met first. Because another board follows, the same
  // routine that could end the level hands over instead.
  first->startRoutine(first->gameOver(false, 0));
  run.h().advance(0.1);
  // The index moves on early in the hand-over, while the slide still has to run. The boards
  // themselves are checked only after 4 more seconds.
  EXPECT_EQ(MultiGameManager::ActiveBoard, 1);
  EXPECT_EQ(firstGm->gameState, GameState::GameFinalizing);
  EXPECT_FALSE(first->isGameOver) << "the level goes on";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
  run.h().advance(4);
  EXPECT_TRUE(boards.GmList[1]->activeSelf());
  EXPECT_FALSE(boards.GmList[0]->activeSelf());
  // The shared game manager pointer has to follow the board in play, since code that goes through
  // it would otherwise act on the hidden board.
  EXPECT_EQ(BrixUtils::gm.get(), secondGm);
  EXPECT_TRUE(secondGm->canMove);
  EXPECT_EQ(boards.activeConditions(), boards.GmWConditionsList[1].get());
}

// Level 12 after its copy is made and board 0 is in play (the goal hint closed).
void startTwoBoards(kit::BoardRun& run) {
  // Long enough for the second board to be made and the start-up hold to end. Starting play
  // earlier would find one board only.
  run.h().advance(0.6);
  ASSERT_EQ(MultiGameManager::mee->GmList.size(), 2u);
  // Does by hand what the closing hint does. It is called on the HUD's owner, the second board,
  // yet the goal check it starts is the first board's.
  WinningConditions::obj->ShowUIElements();
  // Lets the half-second slide of the panels finish and the board's loops start.
  run.h().advance(0.6);
}

TEST(MultiBoard, OnlyTheFirstBoardChecksItsGoalsAtLevelStartWhileTheLastBuiltTheHud) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  WinningConditions* second = boards.GmWConditionsList[1].get();
  EXPECT_EQ(WinningConditions::obj.get(), second) << "the HUD owner";
  // Only one board may check its goals at a time, or the waiting board could win or lose on the
  // score and moves of the other.
  EXPECT_TRUE(first->checking());
  EXPECT_FALSE(second->checking());
  EXPECT_EQ(WinningConditions::inPlay(), first);
  EXPECT_FALSE(boards.GmList[1]->activeSelf());
  // The same text object, not an equal one, so whichever board is in play writes to the one
  // counter on screen.
  EXPECT_EQ(second->MovesText.get(), first->MovesText.get()) << "the copy took the scene's counter";
}

TEST(MultiBoard, AHandOverCarriesScoreAndMovesAndMovesTheGoalCheckToTheNewBoard) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  WinningConditions* second = boards.GmWConditionsList[1].get();
  // The score carries over, so with a low goal board 1 would be won as soon as it came into play
  // and the level would end.
  second->scoreToReach = 100000;  // board 1 keeps the level open
  const float goal = static_cast<float>(first->scoreToReach);
  // The score is set to exactly the goal, and nothing here calls gameOver: the running check has
  // to notice the win by itself within 0.3 s.
  GameManager::score = goal;  // board 0's score goal is met
  GameManager::moves = 6;
  BrixRelay::isStabled = true;
  run.h().advance(0.3);
  ASSERT_EQ(MultiGameManager::ActiveBoard, 1) << "the loop won board 0 and handed over";
  // BoardOver is true only during the change of boards. It goes back to false when the next board
  // is in play, so it does not mean that the level is over.
  EXPECT_TRUE(MultiGameManager::BoardOver) << "the slide runs";
  EXPECT_FALSE(first->checking());
  run.h().advance(4.5);
  EXPECT_FALSE(MultiGameManager::BoardOver);
  EXPECT_EQ(boards.bgMoveCount, 1);
  EXPECT_TRUE(boards.GmList[1]->activeSelf());
  EXPECT_FALSE(boards.GmList[0]->activeSelf());
  EXPECT_TRUE(second->checking());
  EXPECT_EQ(WinningConditions::inPlay(), second);
  // moves counts the moves used, not those left, so 6 must stay 6 across the hand-over.
  EXPECT_EQ(GameManager::moves, 6);
  // At least the goal rather than equal to it, so points added during the change do not fail the
  // test.
  EXPECT_GE(GameManager::score, goal) << "the score runs on";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
  // The counter shows what is left, the allowance minus the 6 moves used on board 0.
  EXPECT_EQ(second->MovesText->text, std::to_string(WinningConditions::allowedMoves - 6));
}

// Needs a set reference whose object has a SpriteRenderer, because neither is checked.
float alphaOf(const engine::Ref<GameObject>& g) { return g->getComponent<engine::SpriteRenderer>()->color.a; }

TEST(MultiBoard, AHandOverDipsTheMusicAndTurnsTheNextBoardsBackgroundUp) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_TRUE(boards.bg1 && boards.bg2 && boards.bg3 && boards.blurBG1 && boards.blurBG2 && boards.blurBG3 &&
              boards.backBlackpatch)
      << "the scene gives the boards their backgrounds";
  EXPECT_NEAR(alphaOf(boards.blurBG1), 1, 1e-3) << "the first board's cover is up";
  EXPECT_NEAR(alphaOf(boards.blurBG2), 0, 1e-3);
  EXPECT_NEAR(alphaOf(boards.backBlackpatch), 0.7f, 1e-3);
  EXPECT_NEAR(boards.bg2->transform()->eulerAngles().x, 90, 1e-3) << "the next layer waits edge-on";
  run.h().advance(2);  // the level's music has started and faded in
  // Kept before the hand-over because the old layer grows by 3 from whatever scale it had, while
  // the next layer goes to a fixed scale of 3.
  const engine::Vector3 firstScale = boards.bg1->transform()->localScale();
  engine::AudioSource* music = BGSoundManager::Instance()->source();
  // The bounds on the volume below mean something only if the fade starts from full.
  ASSERT_FLOAT_EQ(music->volume, 1);
  WinningConditions* first = boards.GmWConditionsList[0].get();
  first->startRoutine(first->gameOver(false, 0));
  run.h().advance(0.1);
  ASSERT_EQ(MultiGameManager::ActiveBoard, 1);
  // The fade takes 0.4 s, so 0.1 s is a quarter of it. An out-expo curve has then covered 1 -
  // 2^-2.5, about 0.82, which leaves a volume near 0.18. A linear fade would still be at 0.75 and
  // fail.
  EXPECT_LT(music->volume, 0.4f) << "a quarter of the way in, an out-expo fade is most of the way down";
  EXPECT_GT(music->volume, 0);
  // Now 0.5 s after the hand-over, just past the end of the fade.
  run.h().advance(0.4);
  EXPECT_FLOAT_EQ(music->volume, 0) << "the music player itself went quiet";
  EXPECT_NEAR(alphaOf(boards.backBlackpatch), 0, 1e-3) << "the backdrop goes with the old board";
  run.h().advance(3.1);  // 3.6 s: the backgrounds have moved, the music is on its way back
  // Read while the music is still rising: above half already, but not yet full. The next step, at
  // 4.1 s, finds it back at 1.
  EXPECT_GT(music->volume, 0.5f) << "fast at first on the way back too";
  EXPECT_LT(music->volume, 1);
  engine::Transform* next = boards.bg2->transform();
  EXPECT_NEAR(next->localScale().x, 3, 1e-3);
  EXPECT_NEAR(next->localScale().y, 3, 1e-3);
  EXPECT_NEAR(next->position().y, -9.1f, 1e-3);
  EXPECT_NEAR(next->eulerAngles().x, 0, 1e-3) << "turned up to face the camera";
  EXPECT_NEAR(boards.bg1->transform()->localScale().x, firstScale.x + 3, 1e-3) << "the old layer grew away";
  EXPECT_NEAR(alphaOf(boards.blurBG1), 0, 1e-3);
  EXPECT_NEAR(alphaOf(boards.blurBG2), 1, 1e-3) << "the next board's cover is up";
  // One hand-over turns up one layer only, so the third must stay edge-on.
  EXPECT_NEAR(boards.bg3->transform()->eulerAngles().x, 90, 1e-3) << "the third layer waits for a third board";
  run.h().advance(0.5);
  EXPECT_FLOAT_EQ(music->volume, 1);
  EXPECT_NEAR(alphaOf(boards.backBlackpatch), 0.7f, 1e-3) << "the backdrop is back behind the next board";
  EXPECT_EQ(boards.bgMoveCount, 1);
}

TEST(MultiBoard, TheLevelClockOfATimedLevelKeepsRunningOnBoardTwo) {
  kit::BoardRun run(kTwoBoardLevel);
  run.h().advance(0.6);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  WinningConditions* second = boards.GmWConditionsList[1].get();
  // Both boards already exist and each checker has its own flag and limit, so both are set. 100 s
  // is far more than the roughly 14 s played here, so the time cannot run out.
  for (WinningConditions* wc : {first, second}) {
    wc->isTimerGame = true;
    wc->TimeGiven = 100;
  }
  WinningConditions::obj->ShowUIElements();
  run.h().advance(5);
  const float before = first->timeKeeper;
  // 5 s have passed since play was started. Asking for only 4 leaves room for the HUD to slide in
  // before the clock runs.
  ASSERT_GE(before, 4);
  first->startRoutine(first->gameOver(false, 0));
  run.h().advance(4.2);
  ASSERT_EQ(WinningConditions::inPlay(), second);
  EXPECT_TRUE(second->timerRunning());
  const float handedOver = second->timeKeeper;
  // A clock that began again from zero on board two would fall below the time used on board one.
  EXPECT_GE(handedOver, before) << "the time used goes on from board 0";
  run.h().advance(5);
  EXPECT_GE(second->timeKeeper, handedOver + 4) << "the clock runs on board two";
  // The upper bound catches a clock that is counted twice, which would add about 10 in these 5 s.
  EXPECT_LE(second->timeKeeper, handedOver + 6);
}

TEST(MultiBoard, CharacterCountsOfTheBoardInPlayShowOnTheHudOwnersCounter) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  auto* counter = GameObject::create("char count")->addComponent<engine::TextMesh>();
  // Given to the HUD's owner, the second board, while the characters are collected on the first.
  // The count has to cross from one checker to the other to be seen.
  WinningConditions::obj->CharText = counter;
  first->isCharGame = true;
  first->numOfChar = 3;
  first->CharGamedone = false;
  // collectChar does not add to this count itself: with 1 of 3 collected it shows 3 - 1 = 2. The
  // test therefore sets the count before each call.
  first->charsCollected = 1;
  first->collectChar();
  EXPECT_FALSE(first->CharGamedone) << "two characters still to come on the board in play";
  EXPECT_EQ(counter->text, "2");
  // All 3 of 3 are in, which is what sets the done flag.
  first->charsCollected = 3;
  first->collectChar();
  EXPECT_TRUE(first->CharGamedone);
}

TEST(GoalFlights, ACollectedPanelFliesAsTheNextCopyOfTheRingAndIsParkedOnLanding) {
  kit::Level lv;
  lv.panels = "4 0 0 / 0 0 0 / 0 0 0";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  WinningConditions* wc = WinningConditions::obj.get();
  Board& cell = run.cell(0, 2);
  ASSERT_TRUE(cell.panel);
  // The copy takes its look from the panel's front picture, so one is made if the panel came
  // without it, and the sprite is then set to a known name.
  if (!cell.panel->frontPanel) cell.panel->frontPanel = GameObject::create("front");
  auto* front = cell.panel->frontPanel->getComponent<engine::SpriteRenderer>();
  if (!front) front = cell.panel->frontPanel->addComponent<engine::SpriteRenderer>();
  front->sprite = "rock_front";
  // The counter moves on before a copy is taken, so 19 goes to 0 and the flight uses slot 0 of the
  // 20.
  gm._DummyCount = 19;  // the ring wraps to its first copy
  const engine::Vector3 icon{6, 9, 0};
  gm.startRoutine(wc->collectPanel(cell.panel.get(), icon, {1, 1, 1}, nullptr));
  // Can be checked at once because a routine runs up to its first wait inside startRoutine. No
  // frame has passed yet.
  EXPECT_EQ(gm._DummyCount, 0);
  GameObject* dummy = gm._dummypieces[0].get();
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->name, "panels");
  EXPECT_EQ(dummy->getComponent<engine::SpriteRenderer>()->sprite, front->sprite);
  EXPECT_EQ(dummy->transform()->localScale(), (engine::Vector3{2.4f, 2.4f, 2.4f}));
  run.h().advance(3);
  // A landed copy keeps its slot in the ring and is only moved far below the view, ready to be
  // used again.
  EXPECT_EQ(dummy->transform()->localPosition().y, -1000) << "the board parks what landed";
}


// How near a flying object comes to a point within the seconds, frame by frame (a copy that lands is parked).
float closestTo(kit::BoardRun& run, GameObject* flier, engine::Vector3 point, double seconds) {
  float best = 1e9f;
  // This moves the whole game on by the given seconds, so anything checked afterwards sees that
  // later state.
  for (double t = 0; t < seconds; t += run.h().stepSeconds()) {
    run.h().frames(1);
    const engine::Vector3 at = flier->transform()->position();
    // Only x and y count, so a difference in depth does not matter. Callers allow 0.3 because a
    // frame can step past the exact point.
    best = std::min(best, std::hypot(at.x - point.x, at.y - point.y));
  }
  return best;
}

// The climbing character's flight: with a goal icon its copy (the next of the board's ring) flies there; with
// none the board's bird takes its look and flies off the top at a random x between -10 and 10.
TEST(GoalFlights, ACollectedCharacterFliesToItsIconOrOffTheBoardAsABird) {
  for (bool icon : {true, false}) {
    SCOPED_TRACE(icon ? "with an icon" : "without");
    kit::Level lv;
    kit::BoardRun run(lv);
    GameManager& gm = run.gm();
    WinningConditions* wc = WinningConditions::obj.get();
    GamePiece* character = run.cell(1, 1).piece();
    character->resetMe(gm.pieceType(kinds::kPell_charpiece), 0);
    // Read after resetMe, so that it is the picture belonging to the character and not to the
    // piece that stood here before.
    GameObject* visual = character->thisPiece.get();
    ASSERT_NE(visual, nullptr);
    // The look is noted before the collecting starts, as the piece may not keep it afterwards.
    const std::string look = visual->getComponent<engine::SpriteRenderer>()->sprite;
    GameObject* target = GameObject::create("climbing icon");
    target->transform()->setPosition({4, 9, 0});
    // Drops any icons the scene supplied, so that the loop's flag alone decides whether there is a
    // target.
    wc->ClimbingCharRef.clear();
    if (icon) wc->ClimbingCharRef.push_back(target);
    gm._DummyCount = 4;
    gm.startRoutine(wc->collectClimbingChar(character));
    // From 4, a copy moves the ring on and uses slot 5. The bird is taken from the other ring at
    // the current slot, 4, and leaves the counter alone.
    GameObject* flier = icon ? gm._dummypieces[5].get() : gm._dummyClimbingpieces[4].get();
    ASSERT_NE(flier, nullptr);
    EXPECT_EQ(gm._DummyCount, icon ? 5 : 4) << "the ring moves on for a copy only";
    EXPECT_EQ(flier->getComponent<engine::SpriteRenderer>()->sprite, look);
    if (icon) {
      EXPECT_EQ(flier->name, "climbing char");
      EXPECT_LT(closestTo(run, flier, {4, 9, 0}, 3), 0.3) << "it reached the icon";
    } else {
      // By 2.45 s the bird has reached its fixed height of 25. Its x is random, so that can only
      // be held to a range and to whole numbers.
      run.h().advance(2.45);
      const engine::Vector3 at = flier->transform()->position();
      EXPECT_NEAR(at.y, 25, 1e-2);
      EXPECT_GE(at.x, -10);
      EXPECT_LE(at.x, 10);
      EXPECT_EQ(at.x, std::round(at.x)) << "a whole x";
    }
  }
}

// The parked copies are made when first asked for: none with the board, each slot's once, parked below the
// board (a character's still), and one destroyed since is not made again.
TEST(GoalFlights, ASpareCopyIsMadeOnceOnFirstUseAndParked) {
  // Describes one ring by pointers to members, so a single loop body can check both kinds of copy.
  struct Ring {
    const char* name;
    GameObject* (GameManager::*copy)(size_t);
    GameManager::SpareRing GameManager::*slots;
    float parkedY;
    // True for the climbing copies, which carry an Animator that is switched off while they are
    // parked. Plain copies have no Animator at all.
    bool still;
  };
  const Ring rings[] = {{"plain", &GameManager::plainCopy, &GameManager::_dummypieces, -20, false},
                        {"climbing", &GameManager::climbingCopy, &GameManager::_dummyClimbingpieces, -50, true}};
  for (const Ring& r : rings) {
    SCOPED_TRACE(r.name);
    kit::Level lv;
    kit::BoardRun run(lv);
    GameManager& gm = run.gm();
    const auto& slots = gm.*r.slots;
    // Looks at the slots directly, since asking through the copy method would itself make one.
    for (const auto& c : slots) EXPECT_EQ(c.get(), nullptr) << "none made with the board";
    // The brackets around gm.*r.copy are needed because a call binds more tightly than the .*
    // operator.
    GameObject* copy = (gm.*r.copy)(3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(slots[3].get(), copy);
    EXPECT_EQ((gm.*r.copy)(3), copy) << "made once";
    EXPECT_EQ(slots[2].get(), nullptr) << "the other slots wait";
    EXPECT_EQ(copy->transform()->position(), (engine::Vector3{0, r.parkedY, 0}));
    auto* flap = copy->getComponent<engine::Animator>();
    auto* moves = copy->getComponent<climbingPieceAnimation>();
    EXPECT_EQ(flap != nullptr, r.still);
    // Written so that a missing component passes as well as a disabled one. Whether the Animator
    // exists at all is checked just above.
    EXPECT_FALSE(flap && flap->enabled());
    EXPECT_FALSE(moves && moves->enabled());
    // kSpareCopies is one past the last slot, and asking for it gives null instead of wrapping
    // round to slot 0.
    EXPECT_EQ((gm.*r.copy)(GameManager::kSpareCopies), nullptr) << "off the ring";
    engine::destroy(copy);
    run.h().frames(1);
    // An emptied slot is told apart from one never used, so callers have to be ready for null even
    // with a valid index.
    EXPECT_EQ((gm.*r.copy)(3), nullptr) << "a destroyed copy is not made again";
  }
}

// On a level of two boards the HUD's icons belong to the main goal checker: a character collected on the
// board in play flies to that icon, not off the board.
TEST(GoalFlights, ACharacterCollectedOnTheBoardInPlayFliesToTheHudsIcon) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  ASSERT_NE(first, WinningConditions::obj.get());
  GameObject* target = GameObject::create("climbing icon");
  target->transform()->setPosition({4, 9, 0});
  // The board in play gets no icon of its own, so a flight that looked only there would send the
  // character off the top as a bird.
  first->ClimbingCharRef.clear();
  WinningConditions::obj->ClimbingCharRef = {target};
  ASSERT_TRUE(BrixUtils::gm);
  GameManager& gm = *BrixUtils::gm;
  // Makes sure the piece below is on the board in play, since otherwise the test would not cross
  // from one checker to the other.
  ASSERT_EQ(&gm, boards.GmList[0]->getComponent<GameManager>()) << "board 0 in play";
  Board* cell = gm.iBoard(1, 1);
  ASSERT_NE(cell, nullptr);
  cell->piece()->resetMe(gm.pieceType(kinds::kPell_charpiece), 0);
  // From 0 the next copy is slot 1, which is the one read below.
  gm._DummyCount = 0;
  // Collects the character by destroying its box instead of starting the flight directly, so the
  // choice of the target checker is covered too.
  cell->forceDestroyBox();
  GameObject* copy = gm._dummypieces[1].get();
  EXPECT_EQ(copy->name, "climbing char");
  EXPECT_LT(closestTo(run, copy, {4, 9, 0}, 3), 0.3) << "it reached the HUD's icon";
}

// A treasure's flying copy wears the treasure look of the board in play, whatever the piece itself wears.
TEST(GoalFlights, ALeavingTreasuresCopyWearsTheBoardsTreasureLook) {
  kit::Level lv;
  lv.attrs = {{"treasures", "2_1"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  ASSERT_FALSE(gm._dummyTreasureList.empty());
  // The board's look and the piece's own sprite get different names, so the copy's sprite shows
  // which of the two was used.
  gm._dummyTreasureList[0] = "treasure chest";
  Board& exit = run.cell(2, 0);
  // The treasure is placed right at its exit, and the running board lets it leave without any
  // further call.
  exit.piece()->resetMe(gm.pieceType(kinds::kTreasurePiece), 0);
  exit.piece()->thisPiece->getComponent<engine::SpriteRenderer>()->sprite = "treasure worn";
  const int before = gm._DummyCount;
  run.h().advance(0.3);
  // One step always changes the counter, even when the ring wraps, so an unchanged value means
  // that no copy was taken.
  ASSERT_NE(gm._DummyCount, before) << "the treasure left";
  // After the step the counter still names the slot just used, so it leads straight to the flying
  // copy.
  GameObject* copy = gm._dummypieces[static_cast<size_t>(gm._DummyCount)].get();
  EXPECT_EQ(copy->name, "treasure");
  EXPECT_EQ(copy->getComponent<engine::SpriteRenderer>()->sprite, "treasure chest");
}

}  // namespace
