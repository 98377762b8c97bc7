/*
 * Checks how booster and coin counts are kept in PlayerPrefs, and how the in-level strip and pack
 * labels read them. The tests share a fixture that owns a Harness and resets the economy classes'
 * statics before and after each run, because statics outlive a test. The pre-level tests walk one
 * table of keys, selection flags and functions, so the three boosters get the same checks. The
 * later tests put components on fresh GameObjects; where a component reads its counts at start, a
 * frame has to run before the result can be read.
 */
#include "economy/counts/StoreManager.h"

#include <gtest/gtest.h>

#include "board/BrixRelay.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "level_map/LevelsController.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

struct EconomyTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    StoreManager::resetStatics();
    ExtraPack::resetStatics();
    Extrapack_btns::resetStatics();
    BoosterStrip::resetStatics();
    // The last row of the strip test leaves this flag true, so without the reset it would carry
    // over into the next test.
    LevelsController::IsChallengeMode = false;
  }
};

struct Booster {
  const std::string& key;
  // A reference, so writing it through the table changes the StoreManager static that the getter
  // reads.
  int& selected;
  int (*get)();
  void (*deduct)();
};

const Booster kBoosters[] = {
    {StoreManager::BOOSTER_KEY1, StoreManager::isBooster1_selected, &StoreManager::GET_BOOSTER1_SELECTED,
     &StoreManager::DEDUCT_A_BOOSTER1},
    {StoreManager::BOOSTER_KEY2, StoreManager::isBooster2_selected, &StoreManager::GET_BOOSTER2_SELECTED,
     &StoreManager::DEDUCT_A_BOOSTER2},
    {StoreManager::BOOSTER_KEY3, StoreManager::isBooster3_selected, &StoreManager::GET_BOOSTER3_SELECTED,
     &StoreManager::DEDUCT_A_BOOSTER3},
};

TEST_F(EconomyTest, PreLevelBoosterCountsOnlyWhenPickedAndHeld) {
  // The getter gives the held count only when the pick is set: picked with 2 held gives 2, picked
  // with none held gives 0, and 3 held without a pick gives 0.
  const struct {
    int selected, held, expected;
  } cases[] = {{1, 2, 2}, {1, 0, 0}, {0, 3, 0}, {0, 0, 0}, {1, 3, 3}};
  for (size_t b = 0; b < std::size(kBoosters); ++b) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "booster " << b + 1 << " picked " << c.selected << " held " << c.held);
      // The pick lives in a static and the count in prefs, so both are cleared per case; a
      // leftover from the previous booster would fail the zero checks on the others.
      StoreManager::resetStatics();
      PlayerPrefs::deleteAll();
      kBoosters[b].selected = c.selected;
      PlayerPrefs::setInt(kBoosters[b].key, c.held);
      EXPECT_EQ(kBoosters[b].get(), c.expected);
      for (size_t other = 0; other < std::size(kBoosters); ++other) {
        if (other == b) continue;
        EXPECT_EQ(kBoosters[other].get(), 0) << "the other boosters are not affected";
      }
    }
  }
  EXPECT_EQ(StoreManager::BOOSTER_KEY2, "myBoosterKey2");
}

TEST_F(EconomyTest, DeductingAPreLevelBoosterStopsAtZero) {
  for (const Booster& b : kBoosters) {
    SCOPED_TRACE(b.key);
    PlayerPrefs::setInt(b.key, 2);
    b.deduct();
    // The default of -1 tells a missing key apart from a stored zero.
    EXPECT_EQ(PlayerPrefs::getInt(b.key, -1), 1);
    b.deduct();
    // From 2 the counts run 1, 0, 0: the third deduction must not reach -1.
    b.deduct();
    EXPECT_EQ(PlayerPrefs::getInt(b.key, -1), 0);
  }
  StoreManager::DEDUCT_A_BOOSTER1();
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::BOOSTER_KEY2, -1), 0) << "each booster has its own key";
  // With the key gone altogether, a deduction must not create it, not even with a zero.
  PlayerPrefs::deleteAll();
  StoreManager::DEDUCT_A_BOOSTER3();
  EXPECT_FALSE(PlayerPrefs::hasKey(StoreManager::BOOSTER_KEY3)) << "nothing held, nothing stored";
}

TEST_F(EconomyTest, SettingAPreLevelBoosterRefusesMoreThanThreeWhileSetBoostersClamps) {
  // Same order as kBoosters, so index b picks the setter and the key of one booster.
  void (*const set[])(int) = {&StoreManager::SET_BOOSTER1, &StoreManager::SET_BOOSTER2, &StoreManager::SET_BOOSTER3};
  for (size_t b = 0; b < std::size(kBoosters); ++b) {
    SCOPED_TRACE(kBoosters[b].key);
    set[b](3);
    EXPECT_EQ(PlayerPrefs::getInt(kBoosters[b].key, -1), 3);
    set[b](4);
    EXPECT_EQ(PlayerPrefs::getInt(kBoosters[b].key, -1), 3) << "refused, the count stays";
  }
  // The second argument counts from zero, so 1 writes the second key, and 7 is cut to 3.
  StoreManager::SetBoosters(7, 1);
  EXPECT_EQ(PlayerPrefs::getInt("myBoosterKey2", -1), 3);
  // The loop above left 3 here, so the 0 shows that -2 was raised to the lower bound and stored.
  StoreManager::SetBoosters(-2, 0);
  EXPECT_EQ(PlayerPrefs::getInt("myBoosterKey1", -1), 0);
  StoreManager::SetBoosters(2, 3);  // no fourth key: nothing stored
  // Still the 3 from the loop, read without booster 3 having been picked.
  EXPECT_EQ(StoreManager::GET_BOOSTER3_SAVED(), 3);
}

TEST_F(EconomyTest, InLevelBoosterCountsAreStoredAsOnePackedArray) {
  EXPECT_EQ(StoreManager::getBoosterArray(), (std::vector<int>{1, 1, 0, 0, 1, 1, 1, 0})) << "first counts";
  // Reading through ArrayPrefs under the literal key shows that the first counts are in prefs
  // before any save is made here.
  EXPECT_EQ(engine::ArrayPrefs::getIntArray("BOOSTERSFROSTWICK"), (std::vector<int>{1, 1, 0, 0, 1, 1, 1, 0}));
  StoreManager::saveBoosterArray({3, 0, 2, 0, 0, 7, 1, 1});
  // Pins the exact stored text, brackets and commas without spaces, since counts saved earlier
  // must stay readable.
  EXPECT_EQ(PlayerPrefs::getString(StoreManager::inboosterkey), "[3,0,2,0,0,7,1,1]");
  EXPECT_EQ(StoreManager::getBoosterArray(), (std::vector<int>{3, 0, 2, 0, 0, 7, 1, 1}));
}

TEST_F(EconomyTest, BoosterIdentifiersAreTheStoredNames) {
  // The names are spelled out because callers also pass them as plain text, as
  // HiLightIcon("magic_pwr") does below; a changed constant would no longer match.
  const std::pair<const std::string&, const char*> ids[] = {
      {StoreManager::LOLYPOP, "loly_pwr"},          {StoreManager::MAGICBALL, "magic_pwr"},
      {StoreManager::ROCKET_H, "rocketH_pwr"},      {StoreManager::ROCKET_V, "rocketV_pwr"},
      {StoreManager::CHOCO_PLUS_PWR, "chocoplus_pwr"}, {StoreManager::FREESWITCH, "freeSwitch_pwr"},
      {StoreManager::CHOCOGRID, "chocogrid_pwr"},   {StoreManager::COLORCHANGER, "colorchanger_pwr"},
  };
  for (auto [id, name] : ids) EXPECT_EQ(id, name);
}

TEST_F(EconomyTest, AddCoinsAddsToTheStoredCount) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 40);
  // 40 + 50 + 10 gives 100 whether the flag is false or true, and the static count follows the
  // stored one.
  StoreManager::AddCoins(50, false);
  StoreManager::AddCoins(10, true);
  EXPECT_EQ(PlayerPrefs::getInt("GAMEKEY4COINS"), 100);
  EXPECT_EQ(StoreManager::coins, 100);
}

TEST_F(EconomyTest, PackLabelsShowCountsOrPlus) {
  auto* pack = GameObject::create("strip")->addComponent<ExtraPack>();
  EXPECT_EQ(ExtraPack::mee.get(), pack);
  // The labels must be in place before the first frame, when the strip fills them in.
  for (auto& label : pack->specialPacks_txt) label = GameObject::create("label")->addComponent<engine::TextMesh>();
  // Zero and negative counts both show a plus, so 0 and -1 look the same to the player.
  StoreManager::saveBoosterArray({2, 0, -1, 1, 0, 3, 0, 9});
  h.frames(1);  // the strip loads the stored counts when it starts
  EXPECT_EQ(ExtraPack::powerPacks, (std::vector<int>{2, 0, -1, 1, 0, 3, 0, 9}));
  std::vector<std::string> shown;
  for (auto& label : pack->specialPacks_txt) shown.push_back(label->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "+", "+", "1", "+", "3", "+", "9"}));
}

TEST_F(EconomyTest, ClearingSelectionsDisarmsAndHidesHighlightsButKeepsTheSelection) {
  h.engine().beginBuild();  // as a scene makes it: the frames are set before the strip wakes
  auto* strip = GameObject::create("strip")->addComponent<BoosterStrip>();
  for (auto& frame : strip->highlights) frame = GameObject::create("frame");
  h.engine().endBuild();
  EXPECT_FALSE(strip->highlights[1]->activeSelf()) << "hidden when the strip is made";
  BrixRelay::isStabled = false;
  strip->HiLightIcon("magic_pwr");
  EXPECT_FALSE(strip->highlights[1]->activeSelf()) << "no frame while the board still moves";
  BrixRelay::isStabled = true;
  strip->HiLightIcon("magic_pwr");
  EXPECT_TRUE(strip->highlights[1]->activeSelf());
  EXPECT_FALSE(strip->highlights[0]->activeSelf());
  // Sets up a pick by hand, so that clearing has a counter to zero and a name it must leave alone.
  Extrapack_btns::selectedPowerIs = "magic_pwr";
  Extrapack_btns::clickcount[1] = 1;
  Extrapack_btns::clearSelections();
  EXPECT_EQ(Extrapack_btns::clickcount, std::vector<int>(8, 0));
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "magic_pwr");
  for (auto& frame : strip->highlights) EXPECT_FALSE(frame->activeSelf());
}

TEST_F(EconomyTest, StripOffersTheBoostersTheProgressUnlocked) {
  // The count follows the stored progress alone, while challenge mode switches on the five flags:
  // level 1 gives a count of 1 in both modes, but all five flags only in the challenge row.
  struct Case {
    int unlocked;
    bool challenge;
    int count;
    bool loly, chacoPlus, grid, magic, swap;
  } cases[] = {
      {0, false, 0, false, false, false, false, false}, {1, false, 1, true, false, false, false, false},
      {6, false, 2, true, true, false, false, false},   {11, false, 4, true, true, true, true, false},
      {14, false, 5, true, true, true, true, true},     {1, true, 1, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unlocked " << c.unlocked << (c.challenge ? " challenge" : ""));
    PlayerPrefs::deleteAll();
    // For 0 the key stays absent, so that row also covers a player with no stored progress.
    if (c.unlocked > 0) PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, c.unlocked);
    LevelsController::IsChallengeMode = c.challenge;
    auto* strip = GameObject::create("strip")->addComponent<BoosterStrip>();
    EXPECT_EQ(BoosterStrip::obj.get(), strip);
    EXPECT_EQ(strip->noOfboostersUnlocked, c.count);
    EXPECT_EQ(BoosterStrip::LolyPopEnabled, c.loly);
    EXPECT_EQ(BoosterStrip::ChacoPlusEnabled, c.chacoPlus);
    EXPECT_EQ(BoosterStrip::ChacoGridEnabled, c.grid);
    EXPECT_EQ(BoosterStrip::MagicStickEnabled, c.magic);
    EXPECT_EQ(BoosterStrip::FreeSwitchEnabled, c.swap);
    EXPECT_FALSE(BoosterStrip::RocketHEnabled || BoosterStrip::RocketVEnabled || BoosterStrip::ColorChangerEnabled);
    // These keys follow the progress and not the flags: the challenge row has FreeSwitchEnabled
    // true, yet at level 1 no swap key is written.
    EXPECT_EQ(PlayerPrefs::hasKey("IsSwapUnlocked"), c.unlocked > 13);
    EXPECT_EQ(PlayerPrefs::hasKey("IsLolipopUnlocked"), c.unlocked > 0);
    // The frame lets the destroy take effect, so the old strip is gone before the next row makes
    // its own.
    engine::destroy(strip->gameObject());
    h.frames(1);
  }
}

}  // namespace
