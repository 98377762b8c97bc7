// The map's settings panel drawn off-screen as the game shows it: reached from the start-up through the
// map's fan of setting buttons, with the language list dropped open over the page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "shell/services/BackButton.h"
#include "support/AssembledGame.h"

namespace {

using namespace engine;
using harness::AssembledGame;

TEST(AssembledRender, TheMapsSettingsPageShowsItsSwitchesAndTheOpenLanguageList) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  AssembledGame game;
  SdlSession sdl{SdlSession::Video::Dummy};
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  OffscreenTarget target{360, 640};
  SdlRenderer renderer{target.renderer()};
  ASSERT_TRUE(game.toMap() && game.settleMap());
  ASSERT_TRUE(game.press("SettingsButton"));
  game.advance(1.2);
  ASSERT_TRUE(game.press("SettingBtn0"));
  game.advance(1.5);
  ASSERT_TRUE(game.press("SettingsPage/CurrentLanguage"));
  game.advance(0.8);
  renderer.render();
  if (const char* dir = std::getenv("MATCH3_SCREENSHOTS")) target.savePng(std::filesystem::path(dir) / "map_settings.png");
  // Each element shows its sprite's fill near its left edge, where no label lies.
  const auto fill = [&](const std::string& path, const std::string& sprite) {
    GameObject* g = AssembledGame::object(path);
    ASSERT_NE(g, nullptr) << path;
    auto* rect = g->getComponent<UIRect>();
    Vector2 lo, hi;
    rect->canvasRect(lo, hi);
    const Vector2 at{lo.x + (hi.x - lo.x) * 0.1f, (lo.y + hi.y) * 0.5f};
    const Vector2 w = renderer.letterbox().toWindow(rect->canvas()->canvasToScreen(at));
    const auto got = target.pixel(static_cast<int>(w.x), static_cast<int>(w.y));
    const SpriteStyle* style = SpriteTable::builtIn().find(sprite);
    ASSERT_NE(style, nullptr) << sprite;
    const auto want = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    EXPECT_NEAR(got.r, want(style->fill.r), 6) << path;
    EXPECT_NEAR(got.g, want(style->fill.g), 6) << path;
    EXPECT_NEAR(got.b, want(style->fill.b), 6) << path;
  };
  fill("SettingsPage/soundSwitch", "settings_switch_on");  // on from a fresh start
  fill("SettingsPage/notificationsSwitch", "settings_switch_off");
  fill("SettingsPage/CurrentLanguage", "settings_language");
  fill("LanguageList/english", "settings_language");
  Screen::reset();
}

}  // namespace
