// The older level map, its buttons, its level-start board and its daily challenges, in the older map scene:
// the road of theme pieces and caves, the numbering, the lock and star rules, the marker standing and
// flying, the drag, the board's slots, notes and stars, and the challenge and replay roads.
#include <gtest/gtest.h>

#include "economy/SelectedBoosterAnim.h"

#include <cmath>

#include "app/GameSession.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BuyLives.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "board/GameManager.h"
#include "goals/WinningConditions.h"
#include "level_map/ChallengeModeCam.h"
#include "level_map/LController.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/onMouseDownFun.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "shell/services/SETTINGUTILS.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The expected values follow from the piece number in groups of three. Piece 10 with three themes
// is in the fourth group, so theme (10 - 1) / 3 = 3 wraps to 3 % 3 = 0. Piece 7 with two themes
// wraps the same way, 2 % 2 = 0.
TEST(OlderRoad, EachThemeLaysThreePiecesTheFirstKeepsItsLeftCaveTheLastRaisesItsRightCave) {
  struct Case {
    int piece, themes, theme;
    bool left, right;
  };
  const Case cases[] = {
      {1, 3, 0, true, false}, {2, 3, 0, false, false}, {3, 3, 0, false, true}, {4, 3, 1, true, false},
      {5, 3, 1, false, false}, {6, 3, 1, false, true}, {7, 3, 2, true, false}, {10, 3, 0, true, false},
      {7, 2, 0, true, false},  // the themes come round again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("piece " + std::to_string(c.piece) + " of " + std::to_string(c.themes) + " themes");
    const LController::PieceLook look = LController::pieceLook(c.piece, c.themes);
    EXPECT_EQ(look.theme, c.theme);
    EXPECT_EQ(look.leftCave, c.left);
    EXPECT_EQ(look.raiseRightCave, c.right);
  }
}

// A number above the counter is locked, except number 1. While the marker is pending, the number
// equal to the counter is locked as well, and that beats the exemption of number 1, as the last
// row {1, 1, true, true} shows.
TEST(OlderButtons, TheLockRuleOpensUpToTheCounterAndKeepsTheNewestShutWhileTheMarkerIsOnItsWay) {
  struct Case {
    int number, counter;
    bool pending, locked;
  };
  // The rows at counter 5 stand on both sides of the limit: 4 and 5 are open, 6 is shut. With the
  // marker pending at counter 12, 12 is shut while 11 stays open, so the wait holds back the
  // newest level alone.
  const Case cases[] = {
      {1, 0, false, false},   // level 1 and node 1 are open even at counter 0
      {2, 0, false, true},   {5, 5, false, false}, {6, 5, false, true}, {4, 5, false, false},
      {12, 12, true, true},   // the level just unlocked waits for the marker
      {11, 12, true, false}, {1, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " at counter " + std::to_string(c.counter));
    EXPECT_EQ(LoadThisLevel::locked(c.number, c.counter, c.pending), c.locked);
  }
}

TEST(OlderButtons, StarsFollowTheDigitOfTheButtonsLevelAndButtonsPastTheLastLevelShowNone) {
  // The fifth character is no digit on purpose: button 5 has to show 0 stars for it instead of a
  // count worked out from the letter.
  const std::string stars = "0123x";
  struct Case {
    int number, total, shown;
  };
  // Two kinds of "past the end" differ here. Button 9 of 20 has a level but no character in the
  // string and shows 0. Button 6 of 5, and button 5 of 4 although the string has a fifth
  // character, have no level and give -1.
  const Case cases[] = {{1, 5, 0}, {2, 5, 1}, {3, 5, 2}, {4, 5, 3}, {5, 5, 0}, {6, 5, -1}, {5, 4, -1}, {9, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(LoadThisLevel::shownStars(stars, c.number, c.total), c.shown);
  }
}

TEST(OlderBoard, TheSlotsOpenAtFourElevenAndTwelveAndShowBoostersOneThreeTwo) {
  struct Case {
    int unlocked;
    bool one, two, three;
  };
  // The counters are picked at the edges: 3 and 4 around the first slot, 10 and 11 around the
  // second, 12 for the third.
  const Case cases[] = {{3, false, false, false}, {4, true, false, false}, {10, true, false, false},
                        {11, true, true, false},  {12, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    EXPECT_EQ(TargetBoard::slotOpen(1, c.unlocked), c.one);
    EXPECT_EQ(TargetBoard::slotOpen(2, c.unlocked), c.two);
    EXPECT_EQ(TargetBoard::slotOpen(3, c.unlocked), c.three);
  }
  // Slots 2 and 3 are crossed over: slot 2 holds booster 3 and slot 3 holds booster 2. Code that
  // goes from a slot to a stored count or a pick must pass through this mapping, or the two get
  // mixed up.
  EXPECT_EQ(TargetBoard::boosterOfSlot(1), 1);
  EXPECT_EQ(TargetBoard::boosterOfSlot(2), 3);
  EXPECT_EQ(TargetBoard::boosterOfSlot(3), 2);
  EXPECT_EQ(TargetBoard::targetLine(0), "Collect All Objects");
  // The space after the number is part of the expected text, so trimming it in the code would fail
  // here.
  EXPECT_EQ(TargetBoard::targetLine(2500), "Reach the score : 2500 ");
  // Challenge levels are numbered from 1001, and the label takes the 1000 off again: 1004 is shown
  // as 4.
  EXPECT_EQ(TargetBoard::levelLabel(1004, true), "Level 4");
  EXPECT_EQ(TargetBoard::levelLabel(7, false), "Level 7");
}

// The tests work on a really loaded map scene. Each one sets its flags and preferences first,
// calls open, and then drives the map by taps, direct calls and the passing of time.
struct OlderMap : ::testing::Test {
  harness::Harness h{1, 0.02f};

  void SetUp() override {
    // Statics outlive a test, so they are reset both here and in TearDown; a flag such as a
    // clicked Next or challenge mode would otherwise reach the next test's map.
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    // This has to be set before open loads "LevelSelection", because the helpers below need the
    // older map's LController and TargetBoard to exist.
    scenes::MapGeneration::older = true;
  }
  void TearDown() override { app::GameSession::resetStatics(); }

  // The progress is stored before the scene loads, so that the map is built from it. A test may
  // call this a second time to enter the map again. A failed ASSERT in here leaves this helper but
  // not the test that called it.
  void open(int unlocked, const std::string& stars = "", int challenges = 1) {
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, unlocked);
    PlayerPrefs::setString(StoreManager::levelstarsStr, stars);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, challenges);
    h.engine().loadScene("LevelSelection");
    h.frames(1);
    ASSERT_NE(map(), nullptr);
    ASSERT_NE(board(), nullptr);
  }
  // The controller is looked up anew at each call, so after a second open the helpers work on the
  // map just loaded and not on the earlier one.
  static LController* map() { return LController::obj.get(); }
  static TargetBoard* board() { return TargetBoard::obj.get(); }
  // Node numbers start at 1 and the list at 0, hence k - 1; at() throws on a node that does not
  // exist instead of reading past the list.
  static LoadThisLevel* node(int k) { return map()->Dclevels.at(static_cast<size_t>(k - 1))->getComponent<LoadThisLevel>(); }
  static std::string textOf(const GameObject* g, const char* childName) {
    engine::Transform* t = g->transform()->find(childName);
    // A missing child gives a text no label has, so the comparison fails with a readable message
    // instead of a null being followed.
    return t ? t->gameObject()->getComponent<engine::TextMesh>()->text : "<none>";
  }
  // The lock state of a map button is read from its icon's transparency: 1 when open, kLockedAlpha
  // when locked.
  static float iconAlpha(int level) {
    return map()->button(level)->transform()->find("Level_Icon")->gameObject()->getComponent<engine::SpriteRenderer>()->color.a;
  }
  static int starsOn(int level) {
    int n = 0;
    // activeSelf adds 1 or 0, so the result is how many stars are lit, not which of them.
    for (const char* s : {"Star1", "Star2", "Star3"}) n += map()->button(level)->transform()->find(s)->gameObject()->activeSelf();
    return n;
  }
  // activeInHierarchy also takes the parents into account: a panel under a switched-off parent
  // counts as closed.
  static bool panelOpen() { return board()->LS_TargetBoard->activeInHierarchy(); }
  static float cameraX() { return map()->levelCam->transform()->position().x; }
  // The marker stands on the button's number, not on the button's own origin, so marker checks
  // compare with this point. Camera checks use the button itself.
  static engine::Vector3 numberAt(int level) { return map()->button(level)->transform()->find("Lev_No")->position(); }
  // A tap on a button as a finger makes it: the release, then the button's own delay.
  void tapButton(LoadThisLevel* b) {
    harness::tap(b->gameObject());
    // These 0.3 s outlast the button's delay, so a test can look at the board right after the
    // call. They also count in tests that keep a timeline.
    h.advance(0.3);
  }
};

TEST_F(OlderMap, TheRoadHoldsAButtonForEveryLevelNumberedInOrderWithTheCavesOfEachGroupOfThree) {
  open(1);
  const int total = LevelsController::TotalLevels;
  ASSERT_GT(total, 10) << "the built-in document's levels";
  ASSERT_EQ(LController::totallevels, total);
  // The road may hold more buttons than there are levels; buttons past the last level are the case
  // for which shownStars gives -1.
  ASSERT_GE(static_cast<int>(map()->levels.size()), total);
  for (int n : {1, 2, 6, total}) {
    SCOPED_TRACE(n);
    GameObject* b = map()->levels.at(static_cast<size_t>(n - 1)).get();
    EXPECT_EQ(b->name, "Level" + std::to_string(n));
    EXPECT_EQ(textOf(b, "Lev_No"), std::to_string(n));
    EXPECT_EQ(b->getComponent<LoadThisLevel>()->clevel, n);
  }
  const size_t pieces = map()->pieces.size();
  // With a fourth piece the cave pattern is seen starting over, not just in its first group of
  // three.
  ASSERT_GE(pieces, 4u);
  for (size_t i = 0; i < pieces; ++i) {
    SCOPED_TRACE("piece " + std::to_string(i + 1));
    GameObject* piece = map()->pieces[i].get();
    // pieceLook counts pieces from 1 and the list from 0, hence i + 1. The theme count comes from
    // the loaded map, so the check holds for however many themes the scene has.
    const auto look = LController::pieceLook(static_cast<int>(i + 1), static_cast<int>(map()->Themes.size()));
    EXPECT_EQ(piece->transform()->find("LeftCave")->gameObject()->activeSelf(), look.leftCave);
    // A raised right cave is known by its local y of 0.16. The comparison works both ways: a piece
    // that should not raise its cave fails if it stands at that height.
    EXPECT_EQ(std::fabs(piece->transform()->find("RightCave")->localPosition().y - 0.16f) < 1e-4f, look.raiseRightCave);
  }
  // The right clamp is the last piece's x plus the occupancy.
  EXPECT_NEAR(map()->MaxVal, map()->pieces.back()->transform()->position().x + map()->CameraOccupancy, 1e-4f);
  // Every challenge node is numbered and labelled with its coins.
  ASSERT_EQ(map()->Dclevels.size(), 20u);
  // Nodes 10 and 11 lie on either side of the step from 50 to 100 coins; 1 and 20 are the ends of
  // the list.
  for (int k : {1, 10, 11, 20}) {
    SCOPED_TRACE("node " + std::to_string(k));
    GameObject* g = map()->Dclevels.at(static_cast<size_t>(k - 1)).get();
    EXPECT_EQ(g->name, "Level" + std::to_string(k));
    EXPECT_EQ(textOf(g, "Lev_No"), std::to_string(k));
    EXPECT_EQ(textOf(g, "Coins"), k > 10 ? "100" : "50");
  }
}

TEST_F(OlderMap, LocksAndStarsFollowTheStoredProgressAndAShortStarsStringIsPadded) {
  // Four digits are stored for a map with many more levels: 3, 1, 2 and 0 stars for levels 1 to 4.
  // The challenge counter of 3 is separate from the level counter of 4.
  open(4, "3120", 3);
  EXPECT_FLOAT_EQ(iconAlpha(4), 1) << "the unlocked level is open";
  EXPECT_FLOAT_EQ(iconAlpha(5), LoadThisLevel::kLockedAlpha);
  EXPECT_EQ(starsOn(1), 3);
  EXPECT_EQ(starsOn(2), 1);
  EXPECT_EQ(starsOn(3), 2);
  EXPECT_EQ(starsOn(4), 0);
  // The padded string is read back from the preferences: loading the map stores it at full length,
  // one character per level. The fifth character of "31200" is the first one added.
  const std::string stars = PlayerPrefs::getString(StoreManager::levelstarsStr);
  EXPECT_EQ(stars.size(), static_cast<size_t>(LevelsController::TotalLevels));
  EXPECT_EQ(stars.substr(0, 5), "31200");
  h.frames(1);
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    // With the challenge counter at 3, nodes 1 to 3 have no lock and 4 to 20 show one.
    EXPECT_EQ(node(k)->transform()->find("Lock")->gameObject()->activeSelf(), k > 3);
  }
}

TEST_F(OlderMap, WithoutNextTheMarkerStandsOnTheUnlockedLevelAndAfterTheLastOnTheLast) {
  open(6);
  EXPECT_NEAR(cameraX(), map()->button(6)->transform()->position().x, 1e-4f);
  EXPECT_NEAR(map()->MovingIcon1->transform()->position().x, numberAt(6).x, 1e-4f);
  // Three seconds go past the 2.5 s at which the board would open by itself after Next.
  h.advance(3);
  EXPECT_FALSE(panelOpen()) << "a plain visit opens no board";

  const int last = LevelsController::TotalLevels;
  // A counter one past the last level means that every level is won. There is no button for it, so
  // the map has to fall back to the last level instead of looking one up.
  open(last + 1);
  EXPECT_EQ(map()->currentLevel, last);
  EXPECT_NEAR(map()->MovingIcon1->transform()->position().x, numberAt(last).x, 1e-4f) << "every level won: on the last";
  // The last button can lie beyond the right clamp, so the camera is expected at whichever of the
  // two is further left.
  EXPECT_NEAR(cameraX(), std::min(map()->button(last)->transform()->position().x, map()->MaxVal), 1e-4f);
}

TEST_F(OlderMap, AfterAWonNewestLevelWithNextTheMarkerFliesOnAndTheBoardOpensAtTwoAndAHalfSeconds) {
  // Both flags stand for what a won level leaves behind and must be set before the scene loads,
  // since the map chooses between standing and flying while it opens.
  LController::isnextClicked = true;
  WinningConditions::Maxlevelplayed = true;
  open(12);
  // The camera is already at the new level while the marker is still on the one before it.
  EXPECT_NEAR(cameraX(), map()->button(12)->transform()->position().x, 1e-4f);
  EXPECT_NEAR(map()->MovingIcon1->transform()->position().x, numberAt(11).x, 1e-4f) << "it starts one level back";
  EXPECT_FLOAT_EQ(iconAlpha(12), LoadThisLevel::kLockedAlpha) << "dim until the marker arrives";
  // The map uses the click up while loading, so entering it again later starts no second flight.
  EXPECT_FALSE(LController::isnextClicked);
  // The times add up over the test: 1.6 s, then 2.1 s, then 0.3 s inside tapButton for 2.4 s, then
  // 2.6 s. That puts one check just before and one just after the opening at 2.5 s, so changing
  // one wait shifts all the later checks.
  h.advance(1.6);
  EXPECT_NEAR(map()->MovingIcon1->transform()->position().x, numberAt(12).x, 1e-3f) << "landed after 1.5 s";
  h.advance(0.5);  // 2.1 s: the button popped and opened
  EXPECT_FLOAT_EQ(iconAlpha(12), 1);
  EXPECT_FALSE(panelOpen());
  // A tap while the marker is on its way is ignored.
  tapButton(map()->button(11));
  EXPECT_FALSE(panelOpen());
  h.advance(0.2);  // 2.6 s
  ASSERT_TRUE(panelOpen());
  EXPECT_EQ(board()->levelno_text->text, "Level 12");
  EXPECT_EQ(LoadThisLevel::lvlnum, 12);
  // The flag lasts through the flight and is cleared by the time the board is open.
  EXPECT_FALSE(WinningConditions::Maxlevelplayed);
}

TEST_F(OlderMap, TheNewerResultPagesNextButtonAlsoSendsTheMarkerOn) {
  // The newer result page sets its flag on another class. The map has to take that flag over and
  // clear it, then run the same flight: from level 4 to level 5, with the board open by 2.6 s.
  LevelsController::IsNextClicked = true;
  WinningConditions::Maxlevelplayed = true;
  open(5);
  EXPECT_FALSE(LevelsController::IsNextClicked) << "taken over by the older map";
  EXPECT_NEAR(map()->MovingIcon1->transform()->position().x, numberAt(4).x, 1e-4f);
  h.advance(2.6);
  ASSERT_TRUE(panelOpen());
  EXPECT_EQ(board()->levelno_text->text, "Level 5");
}

TEST_F(OlderMap, ADragMovesTheCameraGlidesOnAtNinetyFivePercentCancelsATapAndStaysInItsClamps) {
  open(1);
  LController* m = map();
  const float start = cameraX();
  // The arguments are pressed, released and the pointer's x. Calling dragStep directly gives exact
  // pointer positions, one step per call.
  m->dragStep(true, false, 400);
  EXPECT_FLOAT_EQ(cameraX(), start) << "the press itself moves nothing";
  LController::directClick = true;
  m->dragStep(false, false, 300);  // 100 pixels left: the camera goes right
  // 100 pixels move the camera 1.3 units, that is 0.013 units per pixel, against the direction of
  // the finger.
  EXPECT_NEAR(cameraX(), start + 1.3f, 1e-4f);
  EXPECT_FALSE(LController::directClick) << "a drag is no tap";
  // The finger lifts without moving, so this step is pure glide: 95 % of the last one, 1.3 x 0.95
  // = 1.235 units. The next step shrinks again, to 1.235 x 0.95 = 1.17325.
  m->dragStep(false, true, 300);
  const float glide = cameraX();
  EXPECT_NEAR(glide, start + 1.3f + 1.3f * 0.95f, 1e-4f);
  m->dragStep(false, false, 300);
  EXPECT_NEAR(cameraX() - glide, 1.3f * 0.95f * 0.95f, 1e-4f);
  // Hard against either end.
  m->dragStep(true, false, 0);
  // The distances are far larger than the road, so the clamp alone decides where the camera ends:
  // a pull to the right stops at MinVal, one to the left at MaxVal.
  m->dragStep(false, false, 100000);
  EXPECT_FLOAT_EQ(cameraX(), m->MinVal);
  m->dragStep(false, false, -200000);
  EXPECT_FLOAT_EQ(cameraX(), m->MaxVal);
  // While a page holds the map, nothing moves.
  LController::isEnabled = false;
  // Going from -200000 back to 0 is a pull to the right and would send the camera to MinVal;
  // staying at MaxVal shows that the step was ignored.
  m->dragStep(false, false, 0);
  EXPECT_FLOAT_EQ(cameraX(), m->MaxVal);
}

TEST_F(OlderMap, ATapOnAnOpenLevelOpensTheBoardWithItsLevelTargetAndStarsOnlyBelowTheUnlockedLevel) {
  // The seventh digit is a 3, so level 7 has to light even its third star. The string has no digit
  // for level 8, the newest one.
  open(8, "1111113");
  h.advance(3);
  tapButton(map()->button(7));
  ASSERT_TRUE(panelOpen());
  EXPECT_EQ(board()->levelno_text->text, "Level 7");
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 7);
  EXPECT_EQ(TargetBoard::LevelNo, 7);
  EXPECT_TRUE(board()->star3->activeSelf()) << "the stars of a level below the unlocked one";
  ASSERT_TRUE(TargetPopup::PregameValues);
  // Both holders must point to the same lists, not to equal copies, so whoever replaces one has to
  // replace the other too.
  EXPECT_EQ(TargetPopup::PregameValues, TargetBoard::PregameValues) << "the game scene gets the same board";
  h.advance(0.3);
  EXPECT_FALSE(LController::isEnabled) << "the board holds the map";
  // The click is delivered by the button's name, which runs its action without having to hit it on
  // the screen. The map is free again at once, before the overlay has faded.
  onMouseDownFun::AfterClick("TR_Close");
  EXPECT_TRUE(LController::isEnabled);
  h.advance(1);  // the overlay has faded away

  tapButton(map()->button(8));
  ASSERT_TRUE(panelOpen());
  EXPECT_FALSE(board()->star1->activeSelf()) << "the newest level shows none";
  // A locked level opens nothing.
  onMouseDownFun::AfterClick("TR_Close");
  // The panel is switched off by hand so that an open panel at the end could come only from the
  // tap on the locked level.
  board()->LS_TargetBoard->setActive(false);
  h.advance(1);
  tapButton(map()->button(9));
  EXPECT_FALSE(panelOpen());
}

TEST_F(OlderMap, ALevelStartResetsTheWholeRecordSoGoalCountsNeverCarryOver) {
  open(3);
  h.advance(3);
  // The reference is kept across the level start, so the checks below read the very record that
  // the start has to reset.
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  vo.score = 77;
  // Twelve entries and a count of 3 for every colour are the leftovers; a reset that only added to
  // the old lists would keep them and fail below.
  vo.collectTargets.assign(12, {{1, 2}});
  vo.ColorBlockerCount.assign(12, {3, 3, 3, 3, 3, 3});
  TeskLevelParserXML::currentBoard = 11;
  GameManager::scoreToShow = 900;
  tapButton(map()->button(2));
  ASSERT_TRUE(panelOpen());
  EXPECT_EQ(TeskLevelParserXML::currentBoard, 1);
  EXPECT_EQ(GameManager::scoreToShow, 0);
  for (const auto& blockers : vo.ColorBlockerCount)
    for (int n : blockers) EXPECT_LT(n, 3) << "counted afresh for this level";
  // The two lists are filled in step, one entry per board, so they must come out equally long
  // whatever that length is.
  EXPECT_EQ(vo.ColorBlockerCount.size(), vo.collectTargets.size());
}

TEST_F(OlderMap, AChallengeNodePlaysTheChallengeItShowsAndAMapLevelAfterItIsNoChallenge) {
  // The challenge counter is 2 while the map's is 5, so a node that went by the map's counter
  // would wrongly let challenge 3 open.
  open(5, "", 2);
  h.advance(3);
  board()->ShowChallengeMode();
  h.advance(0.6);
  // Node 3 is past the counter: it only notes the tap.
  tapButton(node(3));
  // A shut node leaves its bare number 3 in lvlnum but already sets currentLevel to 1003. An open
  // node stores 1002 in both.
  EXPECT_EQ(LoadThisLevel::lvlnum, 3);
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1003);
  EXPECT_FALSE(LController::ChallengeMode);
  EXPECT_FALSE(panelOpen());
  // Node 2 is open: the list closes, then the board opens for challenge 2, level 1002.
  tapButton(node(2));
  EXPECT_TRUE(LController::ChallengeMode);
  // Two classes hold a challenge flag and they must change together: set by an open node, cleared
  // by a tap on a map level.
  EXPECT_TRUE(LevelsController::IsChallengeMode) << "the end of the level counts it as a challenge";
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1002);
  EXPECT_EQ(LoadThisLevel::lvlnum, 1002);
  // The board waits until the list has closed, so it is not checked right after the tap.
  h.advance(0.6);
  ASSERT_TRUE(panelOpen());
  EXPECT_EQ(board()->levelno_text->text, "Level 2");
  EXPECT_EQ(TargetBoard::LevelNo, 1002);
  EXPECT_FALSE(board()->star1->activeSelf()) << "a challenge shows no stars";
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 5) << "the map's progress is left alone";
  // Back on the map, a map level is a map level again.
  onMouseDownFun::AfterClick("TR_Close");
  board()->LS_TargetBoard->setActive(false);
  h.advance(1);
  tapButton(map()->button(4));
  EXPECT_FALSE(LController::ChallengeMode);
  EXPECT_FALSE(LevelsController::IsChallengeMode);
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 4);
}

TEST_F(OlderMap, TheChallengeListReopensWhenTheMapIsEnteredFromAChallengeAndDragsWithinItsLimits) {
  // The flag is set before loading, as it is when the player comes back from a challenge; the map
  // reads it on entry and opens the list without a tap.
  LController::ChallengeMode = true;
  open(5, "", 2);
  h.frames(2);
  h.advance(0.6);
  // The list is shown and hidden by its scale, so 1 means open and 0 closed; whether its object is
  // active would not tell.
  EXPECT_NEAR(board()->ChallengeMode->transform()->localScale().x, 1, 1e-3f);
  onMouseDownFun::AfterClick("ChallengeClose");
  EXPECT_FALSE(LController::ChallengeMode);
  h.advance(0.6);
  EXPECT_NEAR(board()->ChallengeMode->transform()->localScale().x, 0, 1e-3f);
  EXPECT_FALSE(panelOpen()) << "closed by hand, no board follows";

  auto* column = board()->ChallengeMode->getComponentInChildren<ChallengeModeCam>(true);
  ASSERT_NE(column, nullptr);
  column->dragStep(true, false, 0);
  column->dragStep(false, false, -1000);  // a fast flick up runs into the top limit
  EXPECT_FLOAT_EQ(column->transform()->localPosition().y, column->MaxVal);
  // The drag changes the height alone; the column is held at its fixed x.
  EXPECT_FLOAT_EQ(column->transform()->localPosition().x, ChallengeModeCam::kColumnX);
  column->dragStep(false, false, 3000);
  EXPECT_FLOAT_EQ(column->transform()->localPosition().y, column->MinVal);
}

TEST_F(OlderMap, SlotsShowTheirBoostersCountsAndTheFirstVisitAtLevelSixShowsItsNoteOnce) {
  // The three counts differ, so a slot that read the wrong booster would show a wrong number.
  PlayerPrefs::setInt(StoreManager::BOOSTER_KEY1, 2);
  PlayerPrefs::setInt(StoreManager::BOOSTER_KEY2, 0);
  PlayerPrefs::setInt(StoreManager::BOOSTER_KEY3, 5);
  // At level 6 slot 1 is open and slot 2, which opens at 11, still locked. The counts are written
  // on locked slots as well, which is why slot 2 can be checked here.
  open(6);
  EXPECT_TRUE(board()->Booster1_Unlock->activeSelf());
  EXPECT_TRUE(board()->Booster2_Lock->activeSelf());
  EXPECT_EQ(board()->Booster1_plustext->text, "2");
  EXPECT_EQ(board()->Booster2_plustext->text, "5") << "slot 2 shows booster 3";
  EXPECT_TRUE(board()->BS_PlusImg3->activeSelf()) << "slot 3 shows booster 2: none, so its buy image";
  EXPECT_EQ(PlayerPrefs::getString("booster1unlock"), "boosterunlocked");
  h.frames(1);
  EXPECT_TRUE(board()->powerupUnlock);
  EXPECT_EQ(board()->boostername->text, "Criss Cross Cutters");
  // This preference remembers that the note was shown. It is set when the note is decided on, not
  // when it appears, and it keeps the second open below from showing the note again.
  EXPECT_EQ(PlayerPrefs::getInt("IsChacoplusUnlocked"), 1);
  // The wait stops just short of the 5.1 s at which the note appears, and the next second goes
  // past it.
  h.advance(4.9);
  EXPECT_FALSE(board()->boosterunlock->activeSelf());
  h.advance(1);  // 5.1 s after it was decided, it is in
  EXPECT_TRUE(board()->boosterunlock->activeSelf());

  open(6);
  h.frames(1);
  EXPECT_FALSE(board()->powerupUnlock) << "a second visit shows no note";
}

TEST_F(OlderMap, AReplayFromTheOlderFailPagePlaysTheSameLevelWithFreshLists) {
  open(9);
  h.advance(3);
  tapButton(map()->button(8));
  ASSERT_TRUE(panelOpen());
  // The first lists are kept so that the replay's lists can be compared both by identity and by
  // content.
  const SharedBoardCodes first = TargetPopup::PregameValues;
  ASSERT_TRUE(first);
  // What a played level leaves behind: another level's lists and a used record.
  TargetPopup::PregameValues = TeskLevelParserXML::getMyBoardColumnsData(3);
  TargetBoard::PregameValues = TargetPopup::PregameValues;
  // The replay must come back to level 8 although currentLevel now says 3, so it cannot take its
  // level from here.
  TeskLevelParserXML::currentLevel = 3;
  TeskLevelParserXML::currentLevelVo().score = 55;
  StoreManager::isBooster1_selected = 1;
  onMouseDownFun::AfterClick("LF_Replay");
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 8);
  ASSERT_TRUE(TargetPopup::PregameValues);
  EXPECT_NE(TargetPopup::PregameValues, first) << "read afresh";
  EXPECT_EQ(*TargetPopup::PregameValues, *first) << "the lists of the same level";
  EXPECT_EQ(TargetBoard::PregameValues, TargetPopup::PregameValues);
  EXPECT_EQ(StoreManager::isBooster1_selected, 0);
  h.advance(1);
  EXPECT_EQ(h.engine().activeSceneName(), "InGame");
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 8);
}

TEST_F(OlderMap, AReplayWithNoLivesGoesBackToTheMapAndKeepsTheBoosterChoice) {
  open(9);
  h.advance(3);
  LoadThisLevel::lvlnum = 4;
  StoreManager::isBooster2_selected = 1;
  // The lives are taken away after the map has opened; set earlier, they would bring up the
  // free-game page.
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 0);
  onMouseDownFun::AfterClick("LF_Replay");
  // With a life left a replay clears the picks, as the test above shows. Here no level starts, so
  // the pick is kept for later.
  EXPECT_EQ(StoreManager::isBooster2_selected, 1);
  h.advance(1);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
}

TEST_F(OlderMap, WithNoLivesATapOnALevelOrTheChallengeEntryOpensTheLivesPageAndItsCloseFreesTheMap) {
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 0);
  open(4);
  h.advance(3);
  // With no lives the map opens on the free-game page; it is closed first.
  onMouseDownFun::AfterClick("FreeDownloadClose");
  h.advance(1);
  tapButton(map()->button(3));
  EXPECT_FALSE(panelOpen());
  BuyLives* page = BuyLives::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isOpen());
  // The lives page holds the map as the board does, so drags stay off until the page has closed
  // and released it.
  EXPECT_FALSE(LController::isEnabled);
  EXPECT_TRUE(board()->BlackImage->activeSelf());
  h.advance(1.5);
  page->HideLivesPage();
  h.advance(2);
  EXPECT_FALSE(page->isOpen());
  EXPECT_TRUE(LController::isEnabled);
  EXPECT_FALSE(board()->BlackImage->activeSelf()) << "the overlay went with the page";
  GameObject* entry = GameObject::find("DailyChallenge");
  ASSERT_NE(entry, nullptr);
  harness::tap(entry);
  EXPECT_TRUE(page->isOpen()) << "the challenge entry too";
  // The list must stay at scale 0: the lives are checked before it is opened.
  EXPECT_NEAR(board()->ChallengeMode->transform()->localScale().x, 0, 1e-3f);
}

}  // namespace

// The older board's slots follow the start popup's rules: a held booster's pick toggles with its mark; none
// held, three are bought for 25 coins, and short of coins the store page opens with nothing taken.
TEST_F(OlderMap, ASlotTapTogglesTheHeldBoostersPickOrBuysThreeWhenNoneIsHeld) {
  StoreManager::SetBoosters(2, 0);
  // 40 coins pay for one purchase of 25 and leave 15, too few for another, so one test covers both
  // a purchase and the store page.
  StoreManager::SaveCoins(40);
  // At level 12 all three slots are open, so no tap below meets a locked slot.
  open(12);
  ASSERT_NE(SelectedBoosterAnim::Instance(), nullptr) << "the board's check marks are in the older map";
  EXPECT_EQ(SelectedBoosterAnim::Instance()->RightMark.get(), board()->BoosterTick1.get());
  board()->BoosterSlotTapped(1);
  // A held booster is picked by the first tap and put back by the second, with its tick following.
  // The pick changes no coins, which is why the sum below starts from 40.
  EXPECT_EQ(StoreManager::isBooster1_selected, 1);
  EXPECT_TRUE(board()->BoosterTick1->activeSelf());
  board()->BoosterSlotTapped(1);
  EXPECT_EQ(StoreManager::isBooster1_selected, 0);
  EXPECT_FALSE(board()->BoosterTick1->activeSelf());
  // Slot 2 stands for booster 3 ("HR_Power"): none held, 40 coins.
  board()->BoosterSlotTapped(2);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 15);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::BOOSTER_KEY3), 3);
  EXPECT_EQ(board()->Booster2_plustext->text, "3");
  EXPECT_EQ(StoreManager::isBooster3_selected, 0) << "bought, not picked";
  // Slot 3 (booster 2) with 15 coins: the store page, nothing taken.
  board()->BoosterSlotTapped(3);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 15);
  // Both the coins and the count are checked: opening the store must neither charge the player nor
  // give the boosters.
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::BOOSTER_KEY2, 0), 0);
  EXPECT_TRUE(board()->Storepage->activeSelf());
}

namespace {

// This fixture differs from OlderMap in that the number of lives is part of opening the map, since
// it decides which page the player meets first.
class OlderMapLivesOut : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSession::resetStatics();
    LController::resetStatics();
    TargetBoard::resetStatics();
    scenes::MapGeneration::older = true;
    scenes::registerAll(h.engine());
  }
  void TearDown() override {
    // The switch is a static, so it is put back for tests that expect the newer map.
    scenes::MapGeneration::older = false;
    LController::resetStatics();
    TargetBoard::resetStatics();
    app::GameSession::resetStatics();
  }
  void open(int lives) {
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
    // The lives are stored before the scene loads, because the map decides on the free-game page
    // while opening.
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, lives);
    h.engine().loadScene("LevelSelection");
    h.frames(1);
    ASSERT_NE(TargetBoard::obj.get(), nullptr);
    h.advance(1);
  }
  // The page grows and shrinks by its scale: near 1 it is open, near 0 away. The tests therefore
  // compare with 0.9 and 0.01 instead of exact values.
  static float freeGamesScale() { return TargetBoard::obj->FreeDownloadGames->transform()->localScale().x; }
  harness::Harness h;
};

TEST_F(OlderMapLivesOut, WithNoLifeLeftTheMapOpensOnTheFreeGamePage) {
  open(0);
  EXPECT_GT(freeGamesScale(), 0.9f);
  EXPECT_TRUE(TargetBoard::obj->BlackImage->activeSelf());
}

TEST_F(OlderMapLivesOut, WithALifeLeftTheFreeGamePageStaysAway) {
  open(2);
  EXPECT_LT(freeGamesScale(), 0.01f);
}

}  // namespace
