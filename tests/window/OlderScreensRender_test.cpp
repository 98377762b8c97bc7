// The older screens drawn off-screen: the menu's Play button, the older map with an open and a locked
// level, the level-start board over its dark overlay, and the vertical level list; each shows its sprites'
// colours where it stands. With MATCH3_SCREENSHOTS set to a folder the pictures are also written there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/GameSession.h"
#include "economy/BoosterPanel.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "level_map/LController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/TargetPage.h"
#include "level_map/VerticalLevelSelection.h"
#include "scenes/SceneObjects.h"
#include "scenes/Scenes.h"
#include "shell/ExitPage.h"
#include "shell/MainMenu.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using namespace engine;

namespace {

// Members are built in this order and destroyed in reverse: the renderer draws through the
// target's renderer, so it has to go before the target, and the target before the SDL session.
struct OlderScreensRender : ::testing::Test {
  harness::Harness h;
  SdlSession sdl{SdlSession::Video::Dummy};
  OffscreenTarget target{360, 640};
  SdlRenderer renderer{target.renderer()};

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // A fatal failure in SetUp makes googletest skip the test's body, so no test draws without
    // SDL.
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    app::GameSession::resetStatics();
    ExitPage::resetStatics();
    scenes::registerAll(h.engine());
    PlayerPrefs::setInt(MainMenu::kFirstRunKey, 1);
  }
  void TearDown() override {
    app::GameSession::resetStatics();
    ExitPage::resetStatics();
    Screen::reset();
  }
  void keep(const char* name) const {
    if (const char* dir = std::getenv("MATCH3_SCREENSHOTS")) target.savePng(std::filesystem::path(dir) / name);
  }
  // World position to screen point through the main camera, then to a window pixel through the
  // letterbox. A scene with a main camera must be loaded and rendered first; fractions of a pixel
  // are cut off.
  OffscreenTarget::Pixel pixelAt(Vector3 world) {
    const Vector2 at = renderer.letterbox().toWindow(Camera::main()->worldToScreenPoint(world).xy());
    return target.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Channels from 0 to 1 become 0 to 255, rounded to the nearest: 0.2 gives 51.
  static int want(float v) { return static_cast<int>(std::lround(v * 255)); }
  // The position is the exact spot to sample, not the object's middle, so callers add an offset
  // that keeps clear of labels. Each channel may differ by 4.
  void expectFill(Vector3 world, const std::string& sprite, const std::string& what) {
    const SpriteStyle* style = SpriteTable::builtIn().find(sprite);
    ASSERT_NE(style, nullptr) << sprite;
    auto got = pixelAt(world);
    EXPECT_NEAR(got.r, want(style->fill.r), 4) << what;
    EXPECT_NEAR(got.g, want(style->fill.g), 4) << what;
    EXPECT_NEAR(got.b, want(style->fill.b), 4) << what;
  }
};

TEST_F(OlderScreensRender, TheMenuShowsItsPlayButtonOnceItHasComeIn) {
  // The generation has to be chosen before the scene loads, since it decides which menu is built.
  scenes::MapGeneration::older = true;  // the older generation's menu
  h.engine().loadScene("Menu");
  // The button moves in after the scene starts; sampled too early, the spot would show something
  // else.
  h.advance(4.5);
  renderer.render();
  keep("older_menu.png");
  GameObject* play = GameObject::find("Menu_Play");
  ASSERT_NE(play, nullptr);
  expectFill(play->transform()->position() + Vector3{-1.1f, 0.35f, 0}, "menu_play", "Play");
}

TEST_F(OlderScreensRender, TheMapDimsALockedLevelAndTheBoardShowsItsPlayButtonOverTheOverlay) {
  scenes::MapGeneration::older = true;
  // Two levels are unlocked, which makes level 3 the first locked one.
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 2);
  PlayerPrefs::setString(StoreManager::levelstarsStr, "2");
  h.engine().loadScene("LevelSelection");
  h.advance(3);
  renderer.render();
  keep("older_map.png");
  LController* map = LController::obj.get();
  ASSERT_NE(map, nullptr);
  const Vector3 off{0.22f, 0.15f, 0};  // inside the icon, clear of its number and stars
  auto open = pixelAt(map->button(1)->transform()->position() + off);  // level 2 is under the marker
  // The same offset on both icons compares like with like, so the difference comes from how the
  // icons are drawn.
  auto locked = pixelAt(map->button(3)->transform()->position() + off);
  const SpriteStyle* icon = SpriteTable::builtIn().find("map_level_open");
  ASSERT_NE(icon, nullptr);
  EXPECT_NEAR(open.r, want(icon->fill.r), 4);
  EXPECT_NEAR(open.g, want(icon->fill.g), 4);
  // The differences are added without their signs, so lighter or darker both count: 15, 10 and 6
  // make 31 and pass.
  EXPECT_GT(std::abs(open.r - locked.r) + std::abs(open.g - locked.g) + std::abs(open.b - locked.b), 30)
      << "the locked level's icon is drawn see-through";

  harness::tap(map->button(1)->gameObject());
  h.advance(2);
  renderer.render();
  keep("older_board.png");
  GameObject* play = TargetPage::obj->PlayBtn.get();
  // The button object can exist while its page is hidden, so being active is checked before its
  // colour.
  ASSERT_TRUE(play->activeInHierarchy());
  expectFill(play->transform()->position() + Vector3{-1.0f, 0.3f, 0}, "button", "TR_Play");
  // Beside the panel the overlay darkens the map.
  auto beside = pixelAt(map->button(1)->transform()->position() + Vector3{0, -4.5f, 0});
  // Under 270 in sum, an average below 90 a channel. The spot lies 4.5 world units below level 1's
  // button.
  EXPECT_LT(beside.r + beside.g + beside.b, 3 * 90);
}

TEST_F(OlderScreensRender, ASlotsPlusBringsTheBoosterPanelOverTheOverlay) {
  scenes::MapGeneration::older = true;
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 4);
  // Not every level need have a note, hence the null check. Setting the flag beforehand marks the
  // note as dealt with, so the tap on level 4 leads on to the board.
  if (const TargetBoard::Note* note = TargetBoard::noteFor(4)) PlayerPrefs::setInt(note->flag, 1);
  StoreManager::SaveCoins(40);
  h.engine().loadScene("LevelSelection");
  h.advance(3);
  LController* map = LController::obj.get();
  ASSERT_NE(map, nullptr);
  // Two taps in a row: the level brings the board, and the board's plus brings the booster panel.
  // Each wait lets the first finish coming in before the next tap or picture.
  harness::tap(map->button(4)->gameObject());
  h.advance(2);
  harness::tap(TargetBoard::obj->B_plus1.get());
  h.advance(1.5);
  renderer.render();
  keep("older_booster_panel.png");
  BoosterPanel* panel = BoosterPanel::obj.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  const Vector3 buy = GameObject::find("BOOSTER_BUY")->transform()->position();
  expectFill(buy + Vector3{-1.0f, 0.3f, 0}, "button", "BOOSTER_BUY");
}

TEST_F(OlderScreensRender, TheVerticalListDrawsItsBlocksStackedUp) {
  // The list names its block by this string, so the template must be registered before the scene
  // loads.
  h.engine().registerTemplate("ListBlock", [] {
    GameObject* block = GameObject::create("ListBlock");
    // Five icons 1.2 apart and centred on the block: x runs from -2.4 for i = 0 to 2.4 for i = 4.
    for (int i = 0; i < 5; ++i)
      scenes::worldSprite(block, "Button", "map_level_open", {1, 1}, {-2.4f + 1.2f * static_cast<float>(i), 0, 0}, 5);
    return block;
  });
  h.engine().registerScene("List", [] {
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 3, -10});
    // Half the height of the view: with the camera at y = 3 it shows y from -3.4 to 9.4, which
    // takes in all the blocks checked below.
    cam->addComponent<Camera>()->orthographicSize = 6.4f;
    GameObject* g = GameObject::create("List");
    g->transform()->setPosition({0, -2, 0});
    auto* list = g->addComponent<verticalList::LevelSelection>();
    list->obj = "ListBlock";
    // 18 levels at 5 to a block need 4 blocks, the last one only partly used.
    list->totallevels = 18;
    list->totalobjectsinblock = 5;
    list->reqdisttootherblock = 2.5f;
    list->pos = {0, -2, 0};
    list->finalval = 3;
  });
  h.engine().loadScene("List");
  h.frames(3);
  renderer.render();
  keep("vertical_list.png");
  // Blocks start at y = -2 and stand 2.5 apart: -2, 0.5, 3 and 5.5. The sample is taken on the
  // leftmost icon of each, 0.3 above its middle.
  for (float y : {-2.0f, 0.5f, 3.0f, 5.5f}) expectFill({-2.4f, y + 0.3f, 0}, "map_level_open", "block at " + std::to_string(y));
}

}  // namespace
