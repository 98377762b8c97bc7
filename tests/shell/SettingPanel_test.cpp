// The map's settings panel: the fan goes open and shut, the sheet opens on a page once on the stack, the
// switches show and store their state, side buttons leave and return, and the back key leaves the map.
#include "shell/SettingPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Builds a settings panel by hand and drives it through its public calls, moving the clock far
// enough for each animation to end before positions are read. The test body calls build() itself,
// so preferences, the channel or a loaded scene can be in place before the panel wakes. The panel
// shares its state with BackButton's popup stack and the commonData popup flag. Those are static,
// so they are reset around each test.
struct SettingPanelTest : ::testing::Test {
  harness::Harness h;
  SettingPanel* panel = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;

  void SetUp() override {
    reset();
    PlayerPrefs::deleteAll();
  }
  void TearDown() override { reset(); }
  static void reset() {
    BackButton::resetStatics();
    SettingPanel::resetStatics();
    commonData::isPopupOpened = false;
  }
  void build(const std::string& channel = "") {
    // The lists and buttons are filled in between beginBuild and endBuild, so the panel already
    // has them when it wakes.
    h.engine().beginBuild();
    GameObject* o = GameObject::create("SettingPanel");
    // This is the closed position: opening slides x from 400 to 50, and the back key must return
    // it to 400.
    o->transform()->setLocalPosition({400, 0, 0});
    o->addComponent<engine::Image>()->setEnabled(false);
    panel = o->addComponent<SettingPanel>();
    panel->channel = channel;
    for (int i = 0; i < 3; ++i) {
      panel->Toggles.emplace_back(GameObject::create("on" + std::to_string(i)));
      panel->Sliders.emplace_back(GameObject::create("page" + std::to_string(i)));
      GameObject* b = GameObject::create("fan" + std::to_string(i));
      // The fan starts folded at zero scale, the same state a second tap has to bring back.
      b->transform()->setLocalScale({0, 0, 1});
      panel->settingBtns.emplace_back(b);
    }
    left = GameObject::create("left");
    left->transform()->setLocalPosition({-300, 50, 0});
    right = GameObject::create("right");
    right->transform()->setLocalPosition({300, 50, 0});
    panel->LevelSelectionLeftButtons.emplace_back(left);
    panel->LevelSelectionRightButtons.emplace_back(right);
    panel->moreGameButton = GameObject::create("more");
    h.engine().endBuild();
    h.frames(1);
  }
};

TEST_F(SettingPanelTest, TheFanSpringsOpenAndFoldsOnTheNextTap) {
  build();
  panel->OpenSettingBtns();
  h.advance(1);
  EXPECT_TRUE(panel->settingBtnsShown);
  // Both ends of the fan are sampled: the first button in x and the last in y. The tolerances
  // allow for a spring that has not settled exactly.
  EXPECT_NEAR(panel->settingBtns[0]->transform()->localPosition().x, 44.0f, 0.5f);
  EXPECT_NEAR(panel->settingBtns[2]->transform()->localPosition().y, -122.5f, 0.5f);
  EXPECT_NEAR(panel->settingBtns[1]->transform()->localScale().x, 1.0f, 0.05f);
  panel->OpenSettingBtns();
  h.advance(1);
  EXPECT_FALSE(panel->settingBtnsShown);
  for (auto& b : panel->settingBtns) {
    EXPECT_NEAR(b->transform()->localPosition().x, 39.0f, 0.5f);
    EXPECT_NEAR(b->transform()->localScale().x, 0.0f, 0.05f);
  }
}

TEST_F(SettingPanelTest, OpeningOnAnotherPageSwitchesItWithOneStackEntry) {
  build();
  panel->OpenSettingBtns();
  panel->OpenPanel(1);
  EXPECT_FALSE(panel->settingBtnsShown) << "opening folds the fan";
  EXPECT_TRUE(commonData::isPopupOpened);
  EXPECT_TRUE(panel->Sliders[1]->activeSelf());
  EXPECT_FALSE(panel->Sliders[0]->activeSelf());
  h.advance(0.6);
  EXPECT_NEAR(panel->transform()->localPosition().x, 50.0f, 0.5f);
  // The sheet is already open, so this call may change the page but must not push a second entry.
  // One press of the back key then empties the stack and clears the popup flag.
  panel->OpenPanel(2);
  EXPECT_TRUE(panel->Sliders[2]->activeSelf());
  EXPECT_FALSE(panel->Sliders[1]->activeSelf());
  EXPECT_EQ(BackButton::depth(), 1u);
  h.advance(0.6);
  harness::pressBack();
  EXPECT_EQ(BackButton::depth(), 0u);
  EXPECT_FALSE(commonData::isPopupOpened);
  h.advance(0.6);
  EXPECT_NEAR(panel->transform()->localPosition().x, 400.0f, 0.5f);
}

TEST_F(SettingPanelTest, SideButtonsLeaveByTheirEdgesAndComeBack) {
  build();
  panel->HideLevelSelectionButtons();
  // Each button moves 200 outward, from 300 to 500. If the second call measured from the current
  // place instead of the original one, the target would drift to 700.
  panel->HideLevelSelectionButtons();  // again: still the same place
  h.advance(0.3);
  EXPECT_NEAR(left->transform()->localPosition().x, -500.0f, 0.5f);
  EXPECT_NEAR(right->transform()->localPosition().x, 500.0f, 0.5f);
  EXPECT_FLOAT_EQ(left->transform()->localPosition().y, 50.0f);
  // The panel is opened first because closing it is what brings the side buttons back.
  panel->OpenPanel(0);
  h.advance(0.6);
  panel->HidePanel();
  h.advance(0.3);
  EXPECT_NEAR(left->transform()->localPosition().x, -300.0f, 0.5f) << "closing the panel brings them back";
  EXPECT_NEAR(right->transform()->localPosition().x, 300.0f, 0.5f);
}

TEST_F(SettingPanelTest, TheHintsSwitchShowsAndStoresItsState) {
  // The switch is stored as off before build(), since the panel takes its first look from the
  // stored value.
  PlayerPrefs::setInt(SETTINGUTILS::HintKEY, 0);
  build();
  EXPECT_FALSE(panel->Toggles[2]->activeSelf());
  panel->HintsOnOff();
  EXPECT_TRUE(panel->Toggles[2]->activeSelf());
  // The key is spelled out here, so a changed HintKEY constant would show up as the default -1.
  // That default also tells a missing key from a stored 0.
  EXPECT_EQ(PlayerPrefs::getInt("Hintkey", -1), 1);
}

TEST_F(SettingPanelTest, TheMoreGamesButtonHidesOnTheStoresThatForbidIt) {
  for (const char* channel : {"xiaomi", "oppo", "google"}) {
    SCOPED_TRACE(channel);
    // The statics are cleared for each channel because one harness hosts all three panels; build()
    // then points panel at the newest one.
    reset();
    build(channel);
    // The conversion to std::string makes this compare text; two char pointers would compare
    // addresses.
    EXPECT_EQ(panel->moreGameButton->activeSelf(), std::string(channel) == "google");
  }
}

TEST_F(SettingPanelTest, TheBackKeyOnTheMapWithNothingOpenLeavesForTheMenu) {
  std::string loaded;
  h.engine().registerScene("LevelSelection", [] {});
  h.engine().registerScene("Menu", [] {});
  h.engine().loadScene("LevelSelection");
  h.frames(2);
  // The panel is built after LevelSelection has loaded, so that it belongs to the scene in which
  // the back key is pressed.
  build();
  BackButton::Instance();
  // The handler is added after the first load, so the name it records can come only from the scene
  // change that the key press causes.
  h.engine().sceneLoaded.add("t", [&loaded](const std::string& n) { loaded = n; });
  harness::pressBack();
  h.frames(2);
  EXPECT_EQ(loaded, "Menu");
}

}  // namespace
