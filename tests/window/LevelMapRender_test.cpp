// The level map drawn off-screen: open buttons in the open colour, locked ones in the locked colour, and a
// mouse click on an open level through the window's events opens its start popup.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/GameSession.h"
#include "economy/counts/StoreManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlEvents.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadLevel.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

using namespace engine;

// The progress is written to the preferences before the scene loads, so the map is built with
// levels 1 to 3 open and levels 4 and 5 locked. The click then takes the opposite road to the
// colour checks: from a window pixel back to a level.
TEST(LevelMapRender, OpenAndLockedButtonsShowTheirColoursAndAClickOpensALevel) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  harness::Harness h;
  // This state is static and outlives a test, so it is cleared here and again at the end.
  app::GameSession::resetStatics();
  SdlSession sdl(SdlSession::Video::Dummy);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  OffscreenTarget target(360, 640);
  SdlRenderer renderer(target.renderer());
  scenes::registerAll(h.engine());
  PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  h.engine().loadScene("LevelSelection");
  h.advance(1);
  renderer.render();
  LevelsController* map = LevelsController::Instance();
  ASSERT_NE(map, nullptr);
  Camera* camera = Camera::main();
  // Levels count from 1 and the list from 0, so level 2 reads entry 1. The offset is in world
  // units, and the result is a pixel position in the window.
  auto windowAt = [&](int level, Vector3 off) {
    LoadLevel* b = map->Levels.at(static_cast<size_t>(level - 1)).get();
    return renderer.letterbox().toWindow(camera->worldToScreenPoint(b->transform()->position() + off).xy());
  };
  // A colour channel from 0 to 1 becomes 0 to 255, rounded: 0.5 gives 127.5 and so 128.
  auto want = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    // Beside the number, inside the outline.
    const Vector2 at = windowAt(level, {0.25f, 0.2f, 0});
    // Entry 0 is the open sprite and entry 1 the locked one: level 3 takes 0, level 4 takes 1.
    const SpriteStyle* style = SpriteTable::builtIn().find(map->levelLock[level <= 3 ? 0 : 1]);
    ASSERT_NE(style, nullptr);
    auto got = target.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(got.r, want(style->fill.r), 3);
    EXPECT_NEAR(got.g, want(style->fill.g), 3);
    EXPECT_NEAR(got.b, want(style->fill.b), 3);
  }
  // A click on level 2 as the window delivers it.
  const Vector2 at = windowAt(2, {});
  // Press and release each get their own pump and frame, so the game sees the button down in one
  // frame and up in a later one.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
    SdlEvents::pump(renderer.letterbox());
    h.frames(1);
  }
  h.advance(0.3);
  EXPECT_TRUE(TargetPopup::Instance()->isOpen());
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 2);
  app::GameSession::resetStatics();
  Screen::reset();
}
