// The level map: its geometry for any level count, the lock rule and the stars of the buttons, the camera
// and the avatar on the current level, the drag's clamps and coast, the tap road, and the chain of the
// return to the map.
#include <gtest/gtest.h>

#include "social/FBMainMenu.h"

#include "app/GameSession.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BoosterPopups.h"
#include "economy/BuyLives.h"
#include "economy/counts/StoreManager.h"
#include "effects/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "level_map/ChallengeModePanel.h"
#include "level_map/CreateScrollElements.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadLevel.h"
#include "level_map/ScrollValueHandler.h"
#include "engine/ui/Slider.h"
#include "level_screens/LevelFail.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "social/ConnectPopUp.h"
#include "engine/input/Input.h"
#include "social/FBMainMenu.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/commonData.h"
#include "shell/MapPopups.h"
#include "shell/DownloadFreeGame.h"
#include "shell/SubscribePopup.h"
#include "economy/multiDiscountStore.h"
#include "economy/DownLoadReward.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "engine/core/NotBuilt.h"
#include "support/BuiltInLevels.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// One level count with the numbers that follow from it: the buttons built, the blocks that hold
// them and the furthest x of the camera.
struct GeometryCase {
  int levels, buttons, blocks;
  float max;
};

TEST(LevelsControllerGeometry, TheButtonsFillTheLastBlockAndTheCameraStaysWithinTheStrip) {
  // The button count is rounded up to whole blocks of ten once it passes ten: 101 levels give 110
  // buttons in 11 blocks. Five levels stay at five buttons, and no level at all still gives one.
  const GeometryCase cases[] = {
      {100, 100, 10, 137.5f}, {101, 110, 11, 152.5f}, {105, 110, 11, 152.5f}, {15, 20, 2, 17.5f},
      {10, 10, 1, 2.5f},      {5, 5, 1, 2.5f},        {0, 1, 1, 2.5f},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.levels);
    const int buttons = LevelsController::buttonCount(c.levels, 10, 10);
    EXPECT_EQ(buttons, c.buttons);
    // The count is raised to ten before it is divided, so a short first block still counts as one
    // block and the camera gets a valid range.
    const int blocks = LevelsController::blockCount(std::max(buttons, 10), 10, 10);
    EXPECT_EQ(blocks, c.blocks);
    // The limit is worked out from the block count: 10 blocks give 15 * 9 - 0.5 + 3 = 137.5, and a
    // single block gives 2.5.
    EXPECT_FLOAT_EQ(static_cast<float>(15 * (blocks - 1)) - 0.5f + 3, c.max);
  }
  // The block offsets of the camera: none in the first block, then 9.7 and 15 more per block.
  const std::pair<int, float> offsets[] = {{0, 0}, {9, 0}, {10, 9.7f}, {19, 9.7f}, {20, 24.7f}, {105, 144.7f}};
  // Levels index from 0 here, so index 105 lies in block 10: 9.7 for the second block plus 9 * 15
  // for those after it gives 144.7.
  for (auto [a, x] : offsets) EXPECT_FLOAT_EQ(LevelsController::blockOffset(a, 10, 10, 15), x) << a;
}

struct LockCase {
  int level, unlocked;
  bool next, challenge, open;
};

TEST(LoadLevelLocks, OpenBelowTheUnlockedLevelAndAtItUnlessAWonNextLevelWaitsForItsMove) {
  // The fork is at the unlocked level itself: 7 of 7 is open, closes while a won next level waits
  // for its move, and opens again when that next level is a challenge.
  const LockCase cases[] = {
      {1, 7, false, false, true}, {6, 7, false, false, true}, {7, 7, false, false, true},  {8, 7, false, false, false},
      {6, 7, true, false, true},  {7, 7, true, false, false}, {7, 7, true, true, true},    {8, 7, true, true, false},
      {1, 1, false, false, true}, {2, 1, false, false, false},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.unlocked) + (c.next ? " next" : "") +
                 (c.challenge ? " challenge" : ""));
    // The unlocked level goes in twice because isOpen takes two reads of it. In these cases both
    // reads agree.
    EXPECT_EQ(LoadLevel::isOpen(c.level, c.unlocked, c.unlocked, c.next, c.challenge), c.open);
  }
  // The two reads of the unlocked level differ only when none is stored; the first-run defaults store 1.
  EXPECT_FALSE(LoadLevel::isOpen(2, 1, 0, false, false));
  const std::pair<int, int> stars[] = {{1, 3}, {2, 2}, {3, 1}, {4, 3}, {5, 0}, {0, 0}};
  // A level's stars are the digit at position level - 1: in "3213" level 2 reads 2. Level 0 and
  // level 5 have no digit and give 0.
  for (auto [level, n] : stars) EXPECT_EQ(LoadLevel::starsIn("3213", level), n) << level;
  EXPECT_EQ(LoadLevel::starsIn("3x", 2), 0) << "anything but a digit shows no stars";
}

struct Map : ::testing::Test {
  harness::Harness h{1, 0.02f};

  void SetUp() override {
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    // The first-visit reward would take the first arrival's turn ahead of the rest of the chain,
    // so it counts as claimed unless a test deletes this key.
    PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
  }
  void TearDown() override { app::GameSession::resetStatics(); }

  // Loads the map with the progress given; totalLevels overrides the document's count before the map starts.
  void open(int unlocked, const std::string& stars = "", int totalLevels = 0) {
    // The progress is stored before the scene loads, so the map finds it when it builds its
    // buttons.
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, unlocked);
    PlayerPrefs::setString(StoreManager::levelstarsStr, stars);
    h.engine().loadScene("LevelSelection");
    h.frames(1);
    if (totalLevels) LevelsController::TotalLevels = totalLevels;
    h.frames(1);
    // A failed assertion in a helper leaves just the helper. The calling test would go on and meet
    // a null map.
    ASSERT_NE(map(), nullptr);
  }
  static LevelsController* map() { return LevelsController::Instance(); }
  // Levels count from 1 and the list from 0, so level n is at n - 1. A level outside the list
  // makes at() throw and is not read past the end.
  static LoadLevel* button(int level) { return map()->Levels.at(static_cast<size_t>(level - 1)).get(); }
  static bool locked(int level) {
    // The lock is read from what the player sees: the button wears the second of the two lock
    // sprites.
    return button(level)->gameObject()->getComponent<engine::SpriteRenderer>()->sprite == map()->levelLock[1];
  }
  static int starsShown(int level) {
    int n = 0;
    for (auto& s : button(level)->Stars) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  static GameObject* avatarLevel() {
    // The avatar hangs under a button and the button under an object named after the level, so the
    // level object is two parents up. An avatar without a parent gives null.
    engine::Transform* p = map()->ProfilePic->transform()->parent();
    return p ? p->parent()->gameObject() : nullptr;
  }
  static float cameraX() { return map()->LevelsCamera->transform()->localPosition().x; }
  void tapLevel(int level) {
    harness::tap(button(level)->gameObject());
    h.advance(0.25);
  }
};

TEST_F(Map, HoldsEveryLevelOfTheDocumentWithLocksStarsAndNames) {
  open(7, "3213");
  const int total = harness::builtInLevelCounts().map;
  // The test unlocks level 7 and needs a locked level after it, so a document of seven levels or
  // fewer stops it here.
  ASSERT_GT(total, 7);
  EXPECT_EQ(LevelsController::TotalLevels, total) << "the level document's count";
  // The division drops the remainder and so rounds up to full tens: a total of 41 gives 50 / 10 *
  // 10 = 50 buttons.
  ASSERT_EQ(map()->Levels.size(), static_cast<size_t>((total + 9) / 10 * 10));
  EXPECT_EQ(map()->noOfScrollElements, (total + 9) / 10);
  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NE(button(n), nullptr);
    EXPECT_EQ(button(n)->CurrentLevelNo, n);
    EXPECT_EQ(button(n)->transform()->parent()->gameObject()->name, "Level" + std::to_string(n));
    EXPECT_EQ(locked(n), n > 7);
    EXPECT_EQ(button(n)->levelText->text, n > 7 ? "" : std::to_string(n));
  }
  EXPECT_EQ(starsShown(1), 3);
  EXPECT_EQ(starsShown(2), 2);
  EXPECT_EQ(starsShown(3), 1);
  EXPECT_EQ(starsShown(4), 3);
  EXPECT_EQ(starsShown(5), 0);
  EXPECT_EQ(PlayerPrefs::getString(StoreManager::levelstarsStr), "3213" + std::string(static_cast<size_t>(total) - 4, '0'))
      << "the stars string is padded to the level count";
  EXPECT_EQ(avatarLevel()->name, "Level7");
  // cameraXOf takes an index from 0, so level 7 is asked for as 6.
  EXPECT_FLOAT_EQ(cameraX(), map()->cameraXOf(6));
}

TEST_F(Map, AnyLevelCountBuildsWholeBlocksAndFewerThanTheFirstBlockStaysInBounds) {
  const std::pair<int, size_t> counts[] = {{15, 20}, {41, 50}, {4, 10}};
  for (auto [total, buttons] : counts) {
    SCOPED_TRACE(total);
    // The unlocked level is kept within the count: a map of 4 levels unlocks 4, one of 41 unlocks
    // 12.
    open(std::min(total, 12), "", total);
    ASSERT_EQ(map()->Levels.size(), buttons);
    for (size_t i = 0; i < buttons; ++i) ASSERT_NE(map()->Levels[i].get(), nullptr) << i;
    // The last button lies past the unlocked level in all three rows, for example button 20 on a
    // map of 15 levels with 12 unlocked.
    EXPECT_TRUE(locked(static_cast<int>(buttons))) << "the block's surplus buttons are locked";
  }
}

TEST_F(Map, AfterAWonNewestLevelTheAvatarStartsOneBackAndTheNewButtonIsLocked) {
  // The flag is set before the scene loads, because the map decides while it starts whether the
  // avatar stands on the unlocked level or one before it.
  LevelsController::IsNextClicked = true;
  open(12);
  EXPECT_EQ(avatarLevel()->name, "Level11");
  EXPECT_TRUE(locked(12));
  EXPECT_FALSE(locked(11));
  // The move: camera and avatar glide to 12, its button opens and its start popup shows; the map is free again.
  h.advance(4);
  EXPECT_FALSE(LevelsController::IsNextClicked);
  EXPECT_FALSE(locked(12));
  EXPECT_EQ(avatarLevel()->name, "Level12");
  EXPECT_FLOAT_EQ(cameraX(), map()->cameraXOf(11));
  EXPECT_TRUE(TargetPopup::Instance()->isOpen());
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 12);
}

TEST_F(Map, AMoveIntoANewBlockRevealsItAndStillEndsOnTheStartPopup) {
  LevelsController::IsNextClicked = true;
  PlayerPrefs::setInt("IsMagicUnlocked", 1);  // announced on an earlier visit: nothing holds the move
  // Level 11 is the first of the second block, so the step from 10 to 11 crosses into a block that
  // has not been shown yet.
  open(11);
  GameObject* clouds = map()->instantiatedObj.at(1)->transform()->find("Clouds")->gameObject();
  EXPECT_TRUE(clouds->activeSelf()) << "block 1 waits under its clouds";
  // The block's scenery pops in first (about 5.4 s after the clouds part), then the avatar moves.
  const engine::Vector3 standing{0, 0.9f, 0};  // on its new button, where the move ends
  h.advance(6);
  // Halfway through the wait the flag is still up and the avatar still away from its new place:
  // the reveal has to end before the move starts.
  EXPECT_TRUE(LevelsController::IsNextClicked);
  EXPECT_GT((map()->ProfilePic->transform()->localPosition() - standing).magnitude(), 0.05f) << "not moved yet";
  h.advance(6);
  EXPECT_EQ(avatarLevel()->name, "Level11");
  EXPECT_LT((map()->ProfilePic->transform()->localPosition() - standing).magnitude(), 1e-3f);
  EXPECT_FALSE(clouds->activeSelf());
  // Its two layers parted sideways and went.
  engine::Transform* left = clouds->transform()->find("CloudLayer1");
  engine::Transform* right = clouds->transform()->find("CloudLayer2");
  ASSERT_TRUE(left && right);
  EXPECT_FALSE(left->gameObject()->activeSelf());
  EXPECT_NEAR(left->localPosition().x, -30, 1e-3f);
  EXPECT_NEAR(right->localPosition().x, 30, 1e-3f);
  GameObject* scenery = map()->instantiatedObj.at(1)->transform()->find("Theme2")->gameObject();
  EXPECT_FLOAT_EQ(scenery->transform()->localScale().x, 1) << "the opened block's scenery is shown";
  // A third block exists only if the document has more than twenty levels. Where there is one, its
  // scenery must stay at scale 0, since the reveal is for the block just opened.
  if (map()->instantiatedObj.size() > 2) {
    EXPECT_FLOAT_EQ(map()->instantiatedObj.at(2)->transform()->find("Theme0")->localScale().x, 0);
  }
  EXPECT_FALSE(LevelsController::IsNextClicked) << "the map never stays locked after the move";
  EXPECT_TRUE(TargetPopup::Instance()->isOpen());
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 11);
}

// A new block with no scenery to reveal moves the avatar on at once: the map is not left locked waiting for
// a reveal that never ends.
TEST_F(Map, AMoveIntoANewBlockWithNothingToRevealStillFreesTheMap) {
  LevelsController::IsNextClicked = true;
  PlayerPrefs::setInt("IsMagicUnlocked", 1);  // announced on an earlier visit: nothing holds the move
  open(11);
  // The list is emptied before the reveal starts, so no animation is there whose end could set off
  // the avatar's move.
  if (auto* theme = map()->instantiatedObj.at(1)->getComponent<themeObjsAnimation>()) theme->objList.clear();
  h.advance(6);
  EXPECT_FALSE(LevelsController::IsNextClicked);
  EXPECT_EQ(avatarLevel()->name, "Level11");
  EXPECT_TRUE(TargetPopup::Instance()->isOpen());
}

TEST_F(Map, TheDragIsClampedCoastsAndWaitsForPopupsAndTheMove) {
  open(1);
  LevelsController* m = map();
  // The three flags stand for pressed, held and released in this frame, followed by the pointer's
  // x. The press sets the starting point that the next held step is measured from.
  m->dragStep(true, true, false, 500);
  // Thirty steps of 400 pixels would carry the camera far past the edge, so it can rest exactly on
  // Min just because the position is clamped.
  for (int i = 0; i < 30; ++i) m->dragStep(false, true, false, 500 + 400.0f * static_cast<float>(i));
  EXPECT_FLOAT_EQ(cameraX(), m->Min) << "dragged right: the camera goes left, down to Min";
  for (int i = 0; i < 200; ++i) m->dragStep(false, true, false, 12000 - 400.0f * static_cast<float>(i));
  EXPECT_FLOAT_EQ(cameraX(), m->Max);
  // Released after a small pull: the camera coasts on by 70 % of the last step each frame.
  m->LevelsCamera->transform()->setLocalPosition({10, 0, -10});
  m->dragStep(true, true, false, 100);
  m->dragStep(false, true, false, 80);
  const float step = m->offset;
  // The pointer went from 100 to 80, which is -20. Half of that times smoothFactor is the step the
  // coast starts from.
  EXPECT_FLOAT_EQ(step, -20 * 0.5f * m->smoothFactor);
  // The frame of the release already applies the first 0.7. The idle frame after it multiplies
  // again, 0.7 * 0.7 = 0.49 of the step.
  m->dragStep(false, false, true, 80);
  EXPECT_FLOAT_EQ(m->offset, step * 0.7f);
  m->dragStep(false, false, false, 80);
  EXPECT_FLOAT_EQ(m->offset, step * 0.49f);
  // A new press stops the coast at once.
  m->dragStep(true, true, false, 300);
  EXPECT_FLOAT_EQ(m->offset, 0);
  m->dragStep(false, false, true, 300);
  // The position is taken once the coast is dead, so a later change could come only from one of
  // the drags that must be refused.
  const float at = cameraX();
  commonData::isPopupOpened = true;
  m->dragStep(true, true, false, 0);
  m->dragStep(false, true, false, 600);
  EXPECT_FLOAT_EQ(cameraX(), at) << "no drag under a popup";
  commonData::isPopupOpened = false;
  FBMainMenu::IsFBPopupOpened = true;
  m->dragStep(true, true, false, 0);
  m->dragStep(false, true, false, 600);
  EXPECT_FLOAT_EQ(cameraX(), at) << "no drag under a friends popup";
  // The flag is taken back before the next block is tried, so the move alone has to refuse the
  // last drag.
  FBMainMenu::IsFBPopupOpened = false;
  LevelsController::IsNextClicked = true;
  m->dragStep(false, true, false, 0);
  EXPECT_FLOAT_EQ(cameraX(), at) << "no drag during the move";
}

TEST_F(Map, ATapOpensTheStartPopupOfAnOpenLevelOnly) {
  open(3, "21");
  h.advance(1);
  TargetPopup* popup = TargetPopup::Instance();
  tapLevel(5);
  EXPECT_FALSE(popup->isOpen()) << "a locked level";
  // A press on a button that turns into a drag moves the map and opens nothing.
  const engine::Vector2 from = harness::worldToScreen(button(2)->transform()->position());
  harness::pressScreen(from);
  harness::moveScreen(from + engine::Vector2{120, 0});
  harness::releaseScreen(from + engine::Vector2{120, 0});
  h.advance(0.3);
  EXPECT_FALSE(popup->isOpen()) << "a drag";
  // The drag shifted the camera, so it is put back and given time to rest before the next level is
  // tapped.
  map()->LevelsCamera->transform()->setLocalPosition({-0.5f, 0, -10});
  h.advance(0.5);
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 0);
  tapLevel(2);
  EXPECT_FALSE(popup->isOpen()) << "no life left: the lives popup's turn";
  // A tap refused for want of a life must not choose the level either, so nothing is left set for
  // a later start.
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 0);
  BuyLives* livesPage = BuyLives::Instance();
  ASSERT_NE(livesPage, nullptr);
  EXPECT_TRUE(livesPage->isOpen());
  livesPage->HideLivesPage();
  h.advance(1.6);
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 3);
  // The flag is put up by hand to show that a tap on an ordinary level takes it down. Left up, the
  // level would start as a challenge.
  LevelsController::IsChallengeMode = true;
  tapLevel(1);
  ASSERT_TRUE(popup->isOpen());
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1);
  EXPECT_FALSE(LevelsController::IsChallengeMode);
  h.advance(0.5);
  int lit = 0;
  // A lit star is known by its sprite, StarSprites[0]. Level 1 has the first digit of "21", so two
  // are lit.
  for (auto& s : popup->Stars) lit += s->getComponent<engine::Image>()->sprite == popup->StarSprites[0] ? 1 : 0;
  EXPECT_EQ(lit, 2);
  tapLevel(3);
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1) << "a second tap while the popup shows is refused";
}

TEST_F(Map, TheReturnChainTakesOneTurnInItsOrder) {
  // A lost level without lives: the lives popup's turn, though a move is due too.
  LevelFail::OpenBuyLivesPopup = true;
  LevelsController::IsNextClicked = true;
  open(9);
  h.advance(3);
  EXPECT_FALSE(LevelFail::OpenBuyLivesPopup) << "consumed";
  EXPECT_TRUE(LevelsController::IsNextClicked) << "no move this visit";
  EXPECT_FALSE(PlayerPrefs::hasKey("IsChacoplusUnlocked")) << "no booster check this visit";
  // The count goes up with an arrival on the map, even one whose turn went to the lives popup. The
  // discount offer depends on it.
  EXPECT_EQ(LevelsController::DiscCount, 1);
  // The next visit: the boosters passed are marked (the one due announced), then the move.
  open(9);
  h.advance(4);
  // Boosters from levels already passed are marked without a popup of their own. The one due at
  // level 9 opens the panel, and the later one has no key yet.
  EXPECT_EQ(PlayerPrefs::getInt("IsLolipopUnlocked"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("IsChacoplusUnlocked"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("IsGridUnlocked"), 1) << "announced at 9";
  EXPECT_FALSE(PlayerPrefs::hasKey("IsMagicUnlocked"));
  ASSERT_TRUE(BoosterUnlockPanel::Instance()->isOpen()) << "the announcement holds the turn";
  EXPECT_TRUE(LevelsController::IsNextClicked) << "the move waits for the announcement";
  // The close hands the turn on: the same visit goes on with the move that was waiting, and no new
  // load of the map is needed.
  BoosterUnlockPanel::Instance()->Close();
  h.advance(4);
  EXPECT_FALSE(LevelsController::IsNextClicked) << "the move ran";
  EXPECT_EQ(LevelsController::DiscCount, 2);
  // The cover closing before a level runs no chain.
  map()->ShowLoadingBG();
  h.advance(1);
  // The count is the trace of a finished arrival. It stays at 2 because the cover was shown for
  // leaving the map.
  EXPECT_EQ(LevelsController::DiscCount, 2);
}

TEST_F(Map, AChallengeWonWithNextOpensTheNextChallengesStartPopup) {
  LevelsController::IsNextClicked = true;
  LevelsController::IsChallengeMode = true;
  // Challenges have a progress counter of their own, apart from the ordinary levels. A stored 4
  // leads to level number 1004, as checked below.
  PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, 4);
  open(5);
  EXPECT_EQ(avatarLevel()->name, "Level5") << "no step back in a challenge";
  h.advance(1.5);
  EXPECT_TRUE(TargetPopup::Instance()->isOpen());
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1004);
  EXPECT_FALSE(LevelsController::IsNextClicked);
}

}  // namespace

namespace {

TEST_F(Map, TheBackgroundBlendsIntoEachThemeOverABlockAndOnlyNearBlocksStayActive) {
  open(1);
  LevelsController* m = map();
  // Pure colours make the share of each theme readable in one channel: halfway from red to green
  // is 0.5 in both.
  m->BGColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // FindColor's position is counted from Min, one block on.
  const float base = m->Min - static_cast<float>(m->blockHeight);
  struct ColourCase {
    float at;
    engine::Color want;
  };
  // A blend starts at each multiple of 2280 and lasts 15 units: 7.5 units in, the two colours are
  // half and half. At 3 * 2280 = 6840 the list has run out and starts again with the first.
  const ColourCase cases[] = {
      {100, {1, 0, 0, 1}}, {2280 + 7.5f, {0.5f, 0.5f, 0, 1}}, {2280 + 15, {0, 1, 0, 1}}, {4000, {0, 1, 0, 1}},
      {4560 + 7.5f, {0, 0.5f, 0.5f, 1}}, {6840 + 15, {1, 0, 0, 1}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.at);
    const engine::Color got = m->FindColor(base + c.at);
    EXPECT_NEAR(got.r, c.want.r, 1e-4);
    EXPECT_NEAR(got.g, c.want.g, 1e-4);
    EXPECT_NEAR(got.b, c.want.b, 1e-4);
    EXPECT_EQ(m->BG->color.g, got.g) << "the background takes it";
  }
  // Culling keeps the block at the index and its two neighbours.
  for (int i = 0; i < 3; ++i) m->instantiatedObj.push_back(engine::GameObject::create("Extra" + std::to_string(i)));
  LevelsController::LevelSelectionIndex = 4;
  m->scrollViews.front()->DeactiveRemaining();
  for (size_t i = 0; i < m->instantiatedObj.size(); ++i)
    EXPECT_EQ(m->instantiatedObj[i]->activeSelf(), i >= 3 && i <= 5) << i;
}

TEST_F(Map, WithoutALevelDocumentALevelGoesBackToTheMapInsteadOfAnEmptyBoard) {
  open(1);
  // The document is dropped after the map has loaded, because the map needs it for its own
  // buttons. The level then starts without one.
  TeskLevelParserXML::xmlDoc.reset();
  TeskLevelParserXML::currentLevel = 1;
  h.engine().loadScene("InGame");
  h.frames(3);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
  EXPECT_EQ(GameObject::find("GameManagerPanel"), nullptr);
}

}  // namespace

namespace {

TEST_F(Map, TheScrollbarModePlacesTheAvatarOnceAndTheFollowersTakeTheBaseValue) {
  open(4);
  auto* handler = GameObject::create("Scrolls")->addComponent<ScrollValueHandler>();
  auto* base = GameObject::create("Base")->addComponent<engine::Slider>();
  auto* follower = GameObject::create("Follower")->addComponent<engine::Slider>();
  auto* bar = GameObject::create("LevelsScrollbar")->addComponent<engine::Slider>();
  handler->BaseScrollbar = base;
  handler->Scrollbars = {follower};
  map()->LevelsScrollbar = bar;
  // A value other than 0 reaches the follower but does not place the avatar, so cameAlready stays
  // false until the base arrives at 0.
  base->setValue(0.4f);
  handler->ValueChanged();
  EXPECT_FALSE(handler->cameAlready);
  EXPECT_FLOAT_EQ(follower->value(), 0.4f);
  base->setValue(0);
  handler->ValueChanged();
  EXPECT_TRUE(handler->cameAlready);
  EXPECT_EQ(map()->ProfilePic->transform()->localPosition(), (engine::Vector3{0, 0, 1})) << "placed on level 4";
  // Level 4 has index 3, so the bar stands at 3/15 of one block, divided by the number of blocks.
  // With 10 blocks that is 0.02.
  EXPECT_FLOAT_EQ(bar->value(), 3.0f / 15 / static_cast<float>(map()->noOfScrollElements));
  // The avatar is moved to a place no level has, so a second placement would show as a changed
  // position.
  map()->ProfilePic->transform()->setLocalPosition({5, 5, 5});
  handler->ValueChanged();
  EXPECT_EQ(map()->ProfilePic->transform()->localPosition(), (engine::Vector3{5, 5, 5})) << "only the first time";
}

}  // namespace

namespace {

// The map's conditional openers, on the loaded map with the three map popups present.
struct MapOpeners : Map {
  void SetUp() override {
    // This override hides the one of Map, so it has to be called by hand. Without it no scene
    // would be registered for open to load.
    Map::SetUp();
    RatePopup::resetStatics();
    // Popups keep their instance and state in statics, which would carry over from an earlier
    // test.
    RemoveAdsPopup::resetStatics();
    SharePopup::resetStatics();
    ConnectPopUp::resetStatics();
    gameConfigs::resetStatics();
    GameConfigs2015::resetStatics();
    engine::clearNotBuiltReached();
  }
  void TearDown() override {
    RatePopup::resetStatics();
    RemoveAdsPopup::resetStatics();
    SharePopup::resetStatics();
    ConnectPopUp::resetStatics();
    gameConfigs::resetStatics();
    GameConfigs2015::resetStatics();
    commonData::isPopupOpened = false;
    Map::TearDown();
  }
  template <class T>
  static T* popup() {
    GameObject* o = GameObject::create("popup");
    o->addComponent<engine::Image>();
    return o->addComponent<T>();
  }
  static gameConfigs* config() { return GameObject::create("GameConfigs2015")->addComponent<gameConfigs>(); }
  static bool reached(const std::string& name) {
    auto names = engine::notBuiltReached();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

}  // namespace

TEST_F(MapOpeners, RateAndRemoveAdsFollowTheConfigurationsLevelListsAndTheRatedKey) {
  open(7);
  auto* rate = popup<RatePopup>();
  auto* removeAds = popup<RemoveAdsPopup>();
  EXPECT_FALSE(map()->OpenRatePopup()) << "no configuration loaded";
  gameConfigs* c = config();
  c->ratingPopupInThisLevels = {3, 7};
  c->RemoveAdsPopupInThisLevels = {7};
  // The configuration has just been added, so a frame passes for the new component to start before
  // the map asks it.
  h.frames(1);
  gameConfigs::currentLevelNumberU5 = 5;
  PlayerPrefs::setString("rated", "false");
  EXPECT_FALSE(map()->OpenRatePopup()) << "not a listed level";
  EXPECT_FALSE(map()->OpenRemoveAdsPopup());
  gameConfigs::currentLevelNumberU5 = 7;
  // The level is now a listed one, so the refusal that follows can only come from the rated key.
  PlayerPrefs::setString("rated", "true");
  EXPECT_FALSE(map()->OpenRatePopup()) << "rated once, never asked again";
  PlayerPrefs::setString("rated", "false");
  EXPECT_TRUE(map()->OpenRatePopup());
  EXPECT_TRUE(rate->isOpen());
  // The first popup is closed and given time to leave, so that it cannot stand in the way of the
  // next opener.
  rate->Close();
  h.advance(1.5);
  EXPECT_TRUE(map()->OpenRemoveAdsPopup());
  EXPECT_TRUE(removeAds->isOpen());
}

TEST_F(MapOpeners, ShareAndTheOpenCountOpenersShowOncePerAppStart) {
  struct Case {
    // `prev` is the app start for which a popup was last shown and `opens` the current start. When
    // both are equal, this start has had its popup.
    int unlocked, prev, opens;
    bool shares;
  };
  const Case cases[] = {{10, 1, 2, true}, {20, 3, 4, true}, {11, 1, 2, false}, {10, 2, 2, false}, {1, 1, 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.unlocked) + " " + std::to_string(k.prev) + "/" + std::to_string(k.opens));
    // The counts are stored before open because the map keeps its own copies, and a value stored
    // later would not reach them.
    PlayerPrefs::setInt("prevOpenCount", k.prev);
    PlayerPrefs::setInt("gameOpenCount", k.opens);
    open(k.unlocked);
    SharePopup::resetStatics();
    auto* share = popup<SharePopup>();
    EXPECT_EQ(map()->OpenSharePopup(), k.shares);
    EXPECT_EQ(share->isOpen(), k.shares);
    // Showing the popup copies the current start into the stored one: 1/2 becomes 2/2. A refusal
    // leaves it as it was, so another opener can still use this start.
    EXPECT_EQ(PlayerPrefs::getInt("prevOpenCount", 0), k.shares ? k.opens : k.prev);
    if (k.shares) share->Close();
    h.advance(1.5);
  }
  // The connect opener uses up the same start: once it ran, the share waits for the next one.
  PlayerPrefs::setInt("prevOpenCount", 1);
  PlayerPrefs::setInt("gameOpenCount", 2);
  open(10);
  ConnectPopUp* connect = ConnectPopUp::Instance();
  ASSERT_NE(connect, nullptr) << "the map holds the connect popup";
  EXPECT_TRUE(map()->OpenConnectPopup()) << "an even open count invites a player who is not logged in";
  EXPECT_TRUE(connect->isOpen());
  EXPECT_EQ(PlayerPrefs::getInt("prevOpenCount", 0), 2);
  // The connect popup stored 2 as the start used, which equals the current open count. Level 10
  // would otherwise have been right for sharing.
  EXPECT_FALSE(map()->OpenSharePopup());
}

TEST_F(MapOpeners, TheDiscountComesOnItsPushOrEveryFourthCoverPastLevelTwenty) {
  open(21);
  multiDiscountStore* offer = multiDiscountStore::Instance();
  ASSERT_NE(offer, nullptr) << "the map holds the discount";
  const auto closeOffer = [&] {
    offer->Close();
    h.advance(1.5);
  };
  EXPECT_FALSE(map()->OpenDiscountPopup());
  EXPECT_FALSE(offer->isOpen());
  GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
  // The pushed offer is tried at a moment when the ordinary rule has just refused, so the push
  // alone must open it.
  GameConfigs2015::DiscountPush = true;
  EXPECT_TRUE(map()->OpenDiscountPopup()) << "a pushed offer opens whatever the level and the counts";
  EXPECT_TRUE(offer->isOpen());
  EXPECT_FALSE(GameConfigs2015::DiscountPush) << "the push is used once";
  EXPECT_FALSE(commonData::isPopupOpened) << "the map discount leaves the modal mark alone";
  closeOffer();
  EXPECT_FALSE(offer->isOpen());

  // Unlocked level, covers, open counts and lives: only all of them together open it.
  struct Case {
    int unlocked, covers, prev, opens, lives;
    bool opened;
  };
  // The covers must be a multiple of four and not 0: 8 and 12 open the offer, 3, 5 and 0 do not.
  // The other refusals change one value each from the first row: level 20, a start already used,
  // or no life.
  const Case cases[] = {{21, 8, 1, 2, 3, true},  {21, 3, 1, 2, 3, false}, {21, 5, 1, 2, 3, false},
                        {21, 0, 1, 2, 3, false}, {20, 8, 1, 2, 3, false}, {21, 8, 2, 2, 3, false},
                        {21, 8, 1, 2, 0, false}, {30, 12, 4, 5, 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.unlocked << " covers " << k.covers << " " << k.prev << "/" << k.opens
                                      << " lives " << k.lives);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, k.unlocked);
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, k.lives);
    PlayerPrefs::setInt("prevOpenCount", k.prev);
    // The map holds copies of both counts, so they are set here as well as in the prefs. A loaded
    // map would otherwise go on with the counts of its start.
    map()->prevOpenCount = k.prev;
    map()->gameOpenCount = k.opens;
    LevelsController::DiscCount = k.covers;
    EXPECT_EQ(map()->OpenDiscountPopup(), k.opened);
    EXPECT_EQ(offer->isOpen(), k.opened);
    EXPECT_EQ(PlayerPrefs::getInt("prevOpenCount", 0), k.opened ? k.opens : k.prev);
    if (k.opened) closeOffer();
  }
}

TEST_F(MapOpeners, ALoggedInEvenStartsFriendsPopupGoesOnWithTheChainWhenClosed) {
  // Back from a won newest level with Next: the chain moves the map on to the next level once the popup the
  // arrival opened is closed; until then level taps and drags wait.
  FBMainMenu::IsLoggedIn = true;
  // Both friends lists are made present but empty: they count as loaded, and no one has to be on
  // them for the popup to open.
  FBMainMenu::friends.emplace();
  FBMainMenu::invitableFriends.emplace();
  PlayerPrefs::setInt("prevOpenCount", 1);
  PlayerPrefs::setInt("gameOpenCount", 2);
  open(5);
  // The flag goes up after the map has started, so the move is due when the chain goes on and not
  // part of how the map was built.
  LevelsController::IsNextClicked = true;
  ASSERT_TRUE(map()->OpenConnectPopup()) << "a logged-in player is asked to invite friends";
  ASSERT_TRUE(FBMainMenu::IsFBPopupOpened);
  // The back key is ignored for kIgnoreSeconds, so the test waits slightly longer before it pushes
  // the key.
  h.advance(BackButton::kIgnoreSeconds + 0.1);
  engine::Input::pushKey(engine::KeyCode::Escape);
  h.frames(1);
  EXPECT_FALSE(FBMainMenu::IsFBPopupOpened) << "the back key closes it";
  // The next link is a delayed call. Right after the close it is pending and has not run, which
  // isInvoking can tell.
  EXPECT_TRUE(map()->isInvoking("BoosterUnlock")) << "the arrival chain goes on after the friends popup";
  // The loop ends as soon as the move is done, and after 500 frames at the latest if it never
  // comes.
  for (int i = 0; i < 500 && LevelsController::IsNextClicked; ++i) h.frames(1);
  EXPECT_FALSE(LevelsController::IsNextClicked) << "the map moved on to the next level";
  FBMainMenu::resetStatics();
}

TEST_F(MapOpeners, AnOddOpenCountOpensTheDiscountAndItsCloseRunsTheChainOnce) {
  PlayerPrefs::setInt("prevOpenCount", 2);
  PlayerPrefs::setInt("gameOpenCount", 3);
  open(5);
  multiDiscountStore* offer = multiDiscountStore::Instance();
  ASSERT_NE(offer, nullptr);
  // The same opener serves both kinds of start: the odd count 3 brings the discount, where an even
  // one brings the connect popup.
  EXPECT_TRUE(map()->OpenConnectPopup());
  EXPECT_TRUE(offer->isOpen());
  EXPECT_EQ(PlayerPrefs::getInt("prevOpenCount", 0), 3);
  offer->Close();
  EXPECT_TRUE(map()->isInvoking("BoosterUnlock")) << "the arrival chain goes on after the offer";
  h.advance(1.5);
  EXPECT_TRUE(multiDiscountStore::ClosePopupEvent.empty()) << "one-shot";
  // The offer is opened directly this time, not by the map. Its close must not start the chain
  // again, since the handler was dropped after its one use.
  EXPECT_TRUE(offer->Open());
  offer->Close();
  EXPECT_FALSE(map()->isInvoking("BoosterUnlock")) << "a second close calls nothing";
}

TEST_F(MapOpeners, TheSubscriptionAndFreeGameOffersOpenAtTheirListedLevels) {
  open(7);
  gameConfigs* c = config();
  c->SubscribePopupInThisLevels = {7};
  c->FreeGamePopupInThisLevels = std::vector<int>{4, 9, 4};
  // The packages match the level list by position: level 4 stands first and takes the first
  // package, level 9 takes the second. The repeated 4 in third place is never reached.
  GameConfigs2015::allFreegamesLinkData = {"com.maker.one", "com.maker.two", "com.maker.three"};
  h.frames(1);
  gameConfigs::currentLevelNumberU5 = 7;
  ASSERT_TRUE(map()->OpenSubscribePopup());
  SubscribePopup* form = SubscribePopup::Instance();
  EXPECT_TRUE(form->isOpen());
  EXPECT_FALSE(form->isFeedBackForm());
  form->Close();
  h.advance(1.5);
  // Level 7 is still listed, so the stored subscription is what turns the second request down.
  PlayerPrefs::setInt(SubscribePopup::PREF_KEY, 1);
  EXPECT_FALSE(map()->OpenSubscribePopup()) << "a subscribed player is not asked again";

  gameConfigs::currentLevelNumberU5 = 4;
  ASSERT_TRUE(map()->OpenFreeGamePopup());
  DownloadFreeGame* offer = DownloadFreeGame::Instance();
  EXPECT_EQ(offer->packageName, "com.maker.one") << "a level listed twice offers its first entry";
  EXPECT_EQ(offer->urlToNavigate, "market://details?id=com.maker.one");
  gameConfigs::currentLevelNumberU5 = 5;
  offer->Download();
  h.advance(1.5);
  EXPECT_FALSE(offer->isOpen()) << "the install button only closes";
  EXPECT_FALSE(map()->OpenFreeGamePopup()) << "not a listed level";
}

TEST_F(Map, TheFirstVisitRewardTakesTheFirstArrivalsTurnAndThenNeverComesAgain) {
  // SetUp stored this key to keep the reward away, so it is deleted here to make the visit count
  // as the first.
  PlayerPrefs::deleteKey(StoreManager::GOT_REWARD_PREF);
  // The lives page is made due on the same arrival, so the test shows which of the two goes first
  // and that the other is not lost.
  LevelFail::OpenBuyLivesPopup = true;
  open(3);
  h.advance(3);
  DownLoadReward* reward = DownLoadReward::Instance();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->isOpen());
  EXPECT_TRUE(LevelFail::OpenBuyLivesPopup) << "the lives page waits for another arrival";
  EXPECT_FALSE(BuyLives::Instance()->isOpen());
  reward->Close();
  h.advance(2);
  EXPECT_FALSE(reward->isOpen());
  // The reward pays its 100 coins by the time it has closed. The second arrival below shows that
  // it does not come again.
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 100);
  open(3);
  h.advance(3);
  EXPECT_FALSE(DownLoadReward::Instance()->isOpen());
  EXPECT_TRUE(BuyLives::Instance()->isOpen()) << "the next arrival is the lives page's";
}

TEST_F(MapOpeners, AnOddAppStartsArrivalOffersTheDiscountAndTheChainGoesOnWhenItCloses) {
  PlayerPrefs::setInt("prevOpenCount", 2);
  PlayerPrefs::setInt("gameOpenCount", 3);
  // Level 9 is where this booster would be announced. With the key set, the discount is the one
  // thing that can hold the move.
  PlayerPrefs::setInt("IsGridUnlocked", 1);  // announced on an earlier visit
  LevelsController::IsNextClicked = true;
  open(9);
  h.advance(3);
  multiDiscountStore* offer = multiDiscountStore::Instance();
  EXPECT_TRUE(offer->isOpen());
  EXPECT_TRUE(LevelsController::IsNextClicked) << "the move waits for the offer";
  // The close lets the waiting chain go on, and the move runs within the next four seconds.
  offer->Close();
  h.advance(4);
  EXPECT_FALSE(LevelsController::IsNextClicked) << "then the move ran";
  open(9);
  h.advance(3);
  // The offer stored 3 as the start used, and the open count is still 3, so this second arrival of
  // the same app start gets none.
  EXPECT_FALSE(multiDiscountStore::Instance()->isOpen()) << "once per app start";
}
