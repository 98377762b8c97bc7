// The level-start popup and the daily-challenge list on the map: the reset of the level record, the texts,
// the reveal and when the popup takes the back key, Play, the close roads, and the challenge entries.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_map/ChallengeModePanel.h"
#include "level_map/LevelsController.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/commonData.h"
#include "shell/services/languageSetup.h"
#include "support/BuiltInLevels.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Expected texts come from the same language table as the popup's, so the tests do not depend on
// the wording. The table's object is used without a check, so call this after SetUp has loaded the
// map.
std::string text(const char* key) { return languageSetup::langObj->getNsetText(key); }

// SetUp leaves the map loaded and settled, with the popup and the challenge list found but closed.
// A test sets TeskLevelParserXML::currentLevel itself and then calls Open.
struct StartPopup : ::testing::Test {
  harness::Harness h{1, 0.02f};
  TargetPopup* popup = nullptr;
  ChallengeModePanel* list = nullptr;

  void SetUp() override {
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    // These preferences must be stored before the scene loads; they keep other notices from
    // opening over the popup and taking the back key.
    PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 6);
    PlayerPrefs::setInt("IsChacoplusUnlocked", 1);  // its announcement was shown on an earlier visit
    h.engine().loadScene("LevelSelection");
    h.advance(1);
    popup = TargetPopup::Instance();
    list = ChallengeModePanel::Instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override { app::GameSession::resetStatics(); }
  int lit() const {
    int n = 0;
    // A star counts as lit when it carries the first star sprite; the objects are there in either
    // case.
    for (auto& s : popup->Stars) n += s->getComponent<engine::Image>()->sprite == popup->StarSprites[0] ? 1 : 0;
    return n;
  }
  // The popup can be open without being on top: it joins the back-key stack after its reveal, so
  // this is a different question from isOpen.
  bool onTop() const { return BackButton::CurrentPopup() == popup->gameObject(); }
};

TEST_F(StartPopup, TheResetLeavesTheLevelRecordAtItsStartValuesWhateverItHeld) {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  vo.moves = 3;
  vo.score = 900;
  // The leftover lists are longer (14, 12) and shorter (3) than the 10 entries expected, so the
  // reset must set the length as well as the values.
  vo.FrozenCount.assign(14, 2);
  vo.ColorBlockerCount.assign(3, {1, 1, 1, 1, 1, 1});
  vo.collectTargets.assign(12, {4});
  vo.eliminatePreStartMatch = false;
  WinningConditions::givenWord = "CAKE";
  TargetPopup::Resettarget();
  EXPECT_EQ(vo.moves, 200);
  EXPECT_EQ(vo.score, 0);
  EXPECT_TRUE(vo.eliminatePreStartMatch);
  EXPECT_TRUE(WinningConditions::givenWord.empty());
  // Going through pointers checks the record's own lists without copying them; a new count list in
  // the record needs an entry here to be covered.
  for (const auto* list : {&vo.FrozenCount, &vo.lockCount, &vo.rockCount, &vo.ShaddedpanelCount, &vo.ChocolateCount,
                           &vo.treasuresCount, &vo.treasuresonStage}) {
    ASSERT_EQ(list->size(), 10u);
    for (int v : *list) EXPECT_EQ(v, 0);
  }
  ASSERT_EQ(vo.ColorBlockerCount.size(), 10u);
  for (const auto& a : vo.ColorBlockerCount) EXPECT_EQ(a, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(vo.collectTargets.size(), 10u);
  for (const auto& t : vo.collectTargets) EXPECT_TRUE(t.empty());
  EXPECT_EQ(TeskLevelParserXML::currentBoard, 1);
}

TEST_F(StartPopup, OpeningPreparesTheLevelAndItsTexts) {
  // Open takes the stars to show, not the level, so the level must be chosen beforehand. Here
  // level 2 opens with 3 stars.
  TeskLevelParserXML::currentLevel = 2;
  popup->Open(3);
  ASSERT_TRUE(TargetPopup::hasBoard()) << "the first board's code lists for the game scene";
  EXPECT_EQ(TargetPopup::PregameValues->size(), 4u);
  EXPECT_EQ(TeskLevelParserXML::currentLevelVo().FrozenCount.size(), 10u);
  EXPECT_EQ(popup->LevelText->text, text("lvl") + " 2");
  // The stars light up during the reveal, so they are counted after half a second.
  h.advance(0.5);
  EXPECT_EQ(lit(), 3);
  // The texts of a challenge and of the goals.
  EXPECT_EQ(TargetPopup::levelLine(1005, true), text("lvl") + " 5");
  EXPECT_EQ(TargetPopup::levelLine(12, false), text("lvl") + " 12");
  EXPECT_EQ(TargetPopup::targetLine(5000), text("reachscr") + " 5000 ");
  EXPECT_EQ(TargetPopup::targetLine(0), text("clctobj"));
}

TEST_F(StartPopup, TheBackKeyReachesThePopupOnlyAfterItsReveal) {
  TeskLevelParserXML::currentLevel = 1;
  popup->Open(0);
  // The general popup flag is set at once while the back key is still kept away; between the two,
  // a back press must neither close the popup nor leave the map.
  EXPECT_TRUE(commonData::isPopupOpened);
  EXPECT_FALSE(onTop());
  h.advance(0.3);
  harness::pressBack();
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection") << "no scene change under a revealing popup";
  EXPECT_TRUE(popup->isOpen());
  // Four buttons, two of them alternatives: 0.25 + 0.2 x 2 s.
  h.advance(0.4);
  ASSERT_TRUE(onTop());
  h.advance(0.6);
  harness::pressBack();
  EXPECT_FALSE(popup->isOpen());
  EXPECT_FALSE(commonData::isPopupOpened);
  EXPECT_EQ(BackButton::depth(), 0u);
  int shown = 0;
  // The first two buttons are always there; the alternatives start at index 2. They are counted
  // right after the close, while the popup's object is still active.
  for (size_t i = 2; i < popup->Buttons.size(); ++i) shown += popup->Buttons[i]->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1) << "one of the two alternatives";
  h.advance(1.5);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(StartPopup, ALoggedInPlayerGetsTheFriendsButtonInsteadOfConnect) {
  struct Case {
    bool loggedIn;
    const char* shown;
    const char* hidden;
  };
  for (const Case& c : {Case{false, "Connect", "Friends"}, Case{true, "Friends", "Connect"}}) {
    SCOPED_TRACE(c.shown);
    // The login state is set before Open, which picks between the two buttons.
    gameConfigs::IsFBLoggedIn = c.loggedIn;
    TeskLevelParserXML::currentLevel = 1;
    popup->Open(0);
    h.advance(1);
    for (const auto& b : popup->Buttons) {
      if (b->name == c.shown) {
        EXPECT_TRUE(b->activeSelf());
      }
      if (b->name == c.hidden) {
        EXPECT_FALSE(b->activeSelf());
      }
    }
    popup->Close();
    // The popup needs this time to finish closing before the next case opens it again.
    h.advance(1.5);
  }
  gameConfigs::IsFBLoggedIn = false;
}

TEST_F(StartPopup, PlayLoadsTheLevelBehindTheCover) {
  TeskLevelParserXML::currentLevel = 1;
  popup->Open(0);
  h.advance(1);
  popup->PlayThisLevel();
  // The cover is up at once but the scene changes later: the map is still active after 0.5 s and
  // the game scene is there by 1.5 s.
  EXPECT_TRUE(LevelsController::Instance()->LoadingBG->enabled());
  h.advance(0.5);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
  h.advance(1);
  EXPECT_EQ(h.engine().activeSceneName(), "InGame");
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1);
}

TEST_F(StartPopup, TheChallengeListLocksLabelsAndStartsChallenges) {
  EXPECT_EQ(ChallengeModePanel::rewardLabel(10), "50");
  EXPECT_EQ(ChallengeModePanel::rewardLabel(11), "100");
  // The counter is stored before Open, which sets the locks from it: with 2, the entries at index
  // 0 and 1 can be tapped.
  PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, 2);
  list->Open();
  ASSERT_EQ(list->entries.size(), static_cast<size_t>(LevelsController::TotalChallengeLevels));
  // The list is checked against the built-in level document too, so a wrong total cannot hide by
  // being wrong in both the list and the counter.
  ASSERT_EQ(list->entries.size(), static_cast<size_t>(harness::builtInLevelCounts().daily));
  for (size_t i = 0; i < list->entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->entries[i]->interactable, i < 2);
    // 50 coins for the first ten challenges, 100 after them.
    EXPECT_EQ(list->entries[i]->gameObject()->getComponentInChildren<engine::Text>(true)->text, i < 10 ? "50" : "100");
  }
  h.advance(1);
  // Index 1 is challenge 2, played as level 1000 + 2 = 1002 and labelled "2" on the popup.
  harness::clickUI(list->entries[1]->gameObject());
  EXPECT_FALSE(list->isOpen());
  EXPECT_TRUE(LevelsController::IsChallengeMode);
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1002);
  ASSERT_TRUE(popup->isOpen());
  EXPECT_EQ(popup->LevelText->text, text("lvl") + " 2");
  h.advance(1);
  // Closed by hand: out of challenge mode, and the list comes back 0.75 s later.
  popup->Close();
  EXPECT_FALSE(LevelsController::IsChallengeMode);
  // The checks at 0.6 s and 0.9 s lie on either side of the 0.75 s delay.
  h.advance(0.6);
  EXPECT_FALSE(list->isOpen());
  h.advance(0.3);
  EXPECT_TRUE(list->isOpen());
  // A locked entry cannot be tapped; without lives the list closes and no popup opens.
  h.advance(1);
  harness::clickUI(list->entries[3]->gameObject());
  EXPECT_TRUE(list->isOpen());
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 0);
  harness::clickUI(list->entries[0]->gameObject());
  EXPECT_FALSE(list->isOpen());
  // The tap still chooses level 1001 before the lives stop it, so currentLevel alone does not tell
  // that a challenge was started.
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 1001);
  EXPECT_FALSE(popup->isOpen());
}

}  // namespace
