// A level reached from the older map ends on the older result pages, drawn off-screen over the board:
// their buttons show on top and take the tap. MATCH3_SHOT_DIR, when set, keeps the frames as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/input/ColliderPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "goals/WinningConditions.h"
#include "level_map/LController.h"
#include "level_screens/LFAnim.h"
#include "level_screens/LcAnim.h"
#include "level_screens/PopUpNavigator.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"
#include "window/OffscreenScenes.h"
#include "window/OpenLevel.h"

using namespace engine;

namespace {

// Without the variable nothing is written, and the checks run the same either way.
void keep(const OffscreenTarget& target, const char* name) {
  if (const char* dir = std::getenv("MATCH3_SHOT_DIR")) target.savePng(std::filesystem::path(dir) / name);
}

// The button is the topmost thing under its own middle, and that spot is not the dark backdrop.
void expectOnTop(SdlRenderer& renderer, OffscreenTarget& target, GameObject* button) {
  // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
  ASSERT_NE(button, nullptr);
  Camera* camera = Camera::main();
  // One screen point serves both checks: the hit test takes it as it is, and the letterbox turns
  // it into the pixel to read.
  const Vector2 screen = camera->worldToScreenPoint(button->transform()->position()).xy();
  // Anything with a collider lying in front, such as another page, would be returned in the
  // button's place.
  EXPECT_EQ(ColliderPointer::hitAt(screen), button) << button->name;
  const Vector2 at = renderer.letterbox().toWindow(screen);
  auto p = target.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  // The sum runs from 0 to 765, so 120 asks for an average above 40 a channel. Any brighter colour
  // passes, whatever its hue.
  EXPECT_GT(p.r + p.g + p.b, 120) << button->name << " is drawn under the backdrop";
}

// SetUp has to choose the older generation before a scene loads. Each test makes its
// OffscreenScenes in its own body, so SDL starts after the driver is set, and the game is gone
// before TearDown clears the statics.
class OlderResultRender : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    app::GameSession::resetStatics();
    scenes::MapGeneration::older = true;
  }
  void TearDown() override {
    // The flag is static, so left on it would give later tests the older map too.
    scenes::MapGeneration::older = false;
    LController::resetStatics();
    app::GameSession::resetStatics();
    Screen::reset();
  }
};

TEST_F(OlderResultRender, AWinShowsTheOlderCompletePageWhoseNextLeadsToTheMap) {
  OffscreenScenes offscreen;
  ASSERT_TRUE(offscreen.ready()) << offscreen.sdl.error();
  harness::Harness& h = offscreen.h;
  engine::SdlRenderer& renderer = *offscreen.renderer;
  engine::OffscreenTarget& target = offscreen.target;
  openLevel(h, 1);
  // The page's object exists as soon as the level opens, before anything shows it.
  ASSERT_NE(LcAnim::Obj.get(), nullptr);
  EXPECT_EQ(GameObject::find("LevelComplete"), nullptr) << "the newer page is not in this scene";
  PopUpNavigator::obj->ShowLevelComplete();
  // The page comes in stages: this picture catches the first at 1.5 seconds, and the Next button
  // is looked for only after 5 more.
  h.advance(1.5);
  // The target keeps the last frame drawn, so a fresh render has to come before pixels are read.
  renderer.render();
  keep(target, "older_complete_welldone.png");
  h.advance(5);
  renderer.render();
  keep(target, "older_complete.png");
  GameObject* next = GameObject::find("LC_Next");
  expectOnTop(renderer, target, next);
  harness::tap(next);
  // Time for the tap to be handled, then a few frames for the scene change to finish before the
  // scene's name is read.
  h.advance(0.5);
  h.frames(3);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
}

TEST_F(OlderResultRender, ALossShowsTheOlderFailPageWhoseCloseLeadsToTheMap) {
  OffscreenScenes offscreen;
  ASSERT_TRUE(offscreen.ready()) << offscreen.sdl.error();
  harness::Harness& h = offscreen.h;
  engine::SdlRenderer& renderer = *offscreen.renderer;
  engine::OffscreenTarget& target = offscreen.target;
  openLevel(h, 1);
  PopUpNavigator::obj->ShowLevelFail();
  h.advance(2.5);
  ASSERT_NE(LFAnim::obj.get(), nullptr);
  renderer.render();
  keep(target, "older_fail.png");
  // Both buttons are checked before either is tapped, because the tap on close leaves the scene.
  expectOnTop(renderer, target, GameObject::find("LF_Replay"));
  GameObject* close = GameObject::find("LF_Close");
  expectOnTop(renderer, target, close);
  harness::tap(close);
  h.advance(0.5);
  h.frames(3);
  EXPECT_EQ(h.engine().activeSceneName(), "LevelSelection");
}

}  // namespace

namespace {

// The older in-level pages drawn over the board: each page's buttons are on top and take the tap, and the
// fold-out's buttons stand clear of the HUD's panels.
TEST_F(OlderResultRender, TheOfferPagesAndTheFoldOutShowTheirButtonsOnTop) {
  OffscreenScenes offscreen;
  ASSERT_TRUE(offscreen.ready()) << offscreen.sdl.error();
  harness::Harness& h = offscreen.h;
  engine::SdlRenderer& renderer = *offscreen.renderer;
  engine::OffscreenTarget& target = offscreen.target;
  openLevel(h, 1);
  PopUpNavigator* pages = PopUpNavigator::obj.get();
  ASSERT_NE(pages, nullptr);
  // Set by hand, since no moves are played here to use up the level.
  WinningConditions::isoutofMovesAndTime = true;
  pages->showNoMovesPop();
  h.advance(0.5);
  renderer.render();
  keep(target, "older_no_moves.png");
  for (const char* name : {"keepmoving", "endgame"}) expectOnTop(renderer, target, GameObject::find(name));
  // The no-moves page is not hidden first, so the purchase buttons are checked as they appear when
  // one page is opened from the other.
  pages->ShowPurchasePage();
  h.advance(0.7);
  renderer.render();
  keep(target, "older_purchase.png");
  for (const char* name : {"buy_0.99", "buy_99.99", "PUR_Close"}) expectOnTop(renderer, target, GameObject::find(name));
  // The pages are hidden and the flag cleared before the skip board opens, so its buttons are not
  // judged with an offer page still up.
  pages->HideAllPages();
  WinningConditions::isoutofMovesAndTime = false;
  pages->ShowSkipLevelBoard();
  h.advance(0.2);
  renderer.render();
  keep(target, "older_skip.png");
  for (const char* name : {"Skip_Level_Yes", "Skip_Level_No"}) expectOnTop(renderer, target, GameObject::find(name));
  pages->HideSkipLevelBoard();
  pages->ShowExitButtons();
  h.advance(1.5);
  renderer.render();
  keep(target, "older_fold_out.png");
  EXPECT_TRUE(pages->blackbg->activeInHierarchy()) << "the dark background behind the open fold-out";
  for (const char* name : {"iMusic_On", "iSound_On", "Exit"}) expectOnTop(renderer, target, GameObject::find(name));
  // The flag is static and would outlive the level.
  WinningConditions::isoutofMovesAndTime = false;
}

}  // namespace
