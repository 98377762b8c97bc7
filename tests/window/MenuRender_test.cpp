// The menu and the settings panel drawn off-screen: every button shows its sprite-table colour where it
// stands, and the settings switches show on or off as the player's switches are.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"
#include "scenes/SettingPanelView.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/MainMenu.h"
#include "support/HarnessInput.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/SettingPanel.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct MenuRender : ::testing::Test {
  harness::Harness h;
  SdlSession sdl{SdlSession::Video::Dummy};
  OffscreenTarget target{360, 640};
  SdlRenderer renderer{target.renderer()};

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    app::GameSession::resetStatics();
    MainMenu::resetStatics();
    SettingPanel::resetStatics();
    scenes::registerAll(h.engine());
  }
  void TearDown() override {
    app::GameSession::resetStatics();
    SettingPanel::resetStatics();
    Screen::reset();
  }
  // With MATCH3_SCREENSHOTS set to a folder, each checked picture is also written there to be looked at.
  void keep(const char* name) const {
    if (const char* dir = std::getenv("MATCH3_SCREENSHOTS")) target.savePng(std::filesystem::path(dir) / name);
  }
  // The pixel at a point of a UI element's rectangle, given as fractions of its width and height from its
  // bottom left corner.
  OffscreenTarget::Pixel pixelIn(const GameObject* element, float fx, float fy) {
    auto* rect = element->getComponent<UIRect>();
    Vector2 lo, hi;
    rect->canvasRect(lo, hi);
    Vector2 at{lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy};
    Vector2 w = renderer.letterbox().toWindow(rect->canvas()->canvasToScreen(at));
    return target.pixel(static_cast<int>(w.x), static_cast<int>(w.y));
  }
  // The element shows its sprite's fill there (the label and outline kept clear of).
  void expectFill(const std::string& name, const std::string& sprite, float fx = 0.14f, float fy = 0.5f) {
    GameObject* g = GameObject::find(name);
    ASSERT_NE(g, nullptr) << name;
    const SpriteStyle* style = SpriteTable::builtIn().find(sprite);
    ASSERT_NE(style, nullptr) << sprite;
    auto got = pixelIn(g, fx, fy);
    auto want = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    EXPECT_NEAR(got.r, want(style->fill.r), 4) << name;
    EXPECT_NEAR(got.g, want(style->fill.g), 4) << name;
    EXPECT_NEAR(got.b, want(style->fill.b), 4) << name;
  }
};

TEST_F(MenuRender, TheMenusButtonsShowTheirColoursWhereTheyStand) {
  h.engine().loadScene("MainMenu");
  h.advance(4.5);  // the title and every button are in
  renderer.render();
  keep("menu.png");
  const std::pair<const char*, const char*> buttons[] = {{"Play", "menu_play"},
                                                         {"SignIn", "menu_signin"},
                                                         {"Achievements", "menu_achievements"},
                                                         {"Leaderboard", "menu_leaderboard"},
                                                         {"SavedGames", "menu_savedgames"}};
  for (auto [name, sprite] : buttons) expectFill(name, sprite);
  // The title's first and last letters, beside their labels.
  expectFill("TitleLetter1", "menu_letter_0", 0.5f, 0.2f);
  expectFill("TitleWord", "menu_title_word", 0.1f, 0.5f);
  // The exit question waits off the screen: the sky shows where it would stand.
  const SpriteStyle* sky = SpriteTable::builtIn().find("menu_sky");
  auto free = target.pixel(180, 120);
  EXPECT_NEAR(free.b, static_cast<int>(std::lround(sky->fill.b * 255)), 4);
}

TEST_F(MenuRender, TheBackKeyInMenuBringsTheExitQuestionWithItsButtons) {
  gameConfigs::LoadedNextScene = true;  // the configuration object is made, its menu was asked for
  auto* config = GameObject::create("GameConfigs")->addComponent<gameConfigs>();
  config->testingBuild = false;
  dontDestroyOnLoad(config->gameObject());
  // The back key's rule goes by the scene's name: the newer menu entered under the name "Menu".
  h.engine().registerScene("Menu", scenes::buildMainMenuScene);
  scenes::MapGeneration::older = true;  // the older generation's menu
  h.engine().loadScene("Menu");
  h.advance(4.5);
  harness::pressBack();
  h.advance(0.6);
  renderer.render();
  keep("exit.png");
  expectFill("Quit", "exit_quit", 0.08f, 0.5f);
  expectFill("Feedback", "exit_feedback", 0.08f, 0.5f);
  expectFill("Panel", "exit_panel", 0.5f, 0.08f);
  gameConfigs::resetStatics();
}

TEST_F(MenuRender, TheSettingsPanelShowsItsSwitchesAsThePlayerSetThem) {
  PlayerPrefs::setInt(SETTINGUTILS::soundKEY, 1);
  PlayerPrefs::setInt(SETTINGUTILS::musicKEY, 0);
  PlayerPrefs::setInt("Hintkey", 1);
  h.engine().registerScene("Settings", [] {
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    scenes::makeSettingPanel(canvas);
  });
  h.engine().loadScene("Settings");
  h.frames(2);
  SettingPanel* panel = SettingPanel::Instance();
  ASSERT_NE(panel, nullptr);
  panel->OpenSettingBtns();
  h.advance(1.2);
  renderer.render();
  keep("settings_fan.png");
  expectFill("SettingsButton", "settings_gear", 0.2f, 0.5f);
  for (int i = 0; i < 3; ++i)
    expectFill("SettingBtn" + std::to_string(i), "settings_fan_" + std::to_string(i), 0.2f, 0.5f);

  panel->OpenPanel(0);
  h.advance(0.8);
  renderer.render();
  keep("settings_panel.png");
  expectFill("Sheet", "settings_sheet", 0.1f, 0.95f);
  expectFill("soundSwitch", "settings_switch_on", 0.5f, 0.5f);
  expectFill("musicSwitch", "settings_switch_off", 0.5f, 0.5f);
  expectFill("hintsSwitch", "settings_switch_on", 0.5f, 0.5f);
  expectFill("Help", "settings_help", 0.08f, 0.5f);
  expectFill("MoreGames", "settings_more", 0.08f, 0.5f);
  // The tint darkens the screen left of the sheet by half.
  auto dimmed = target.pixel(20, 320);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 140);

  panel->MusicOnOff();
  h.frames(1);
  renderer.render();
  expectFill("musicSwitch", "settings_switch_on", 0.5f, 0.5f);
}

}  // namespace
