// The window's shape reaches the screen, so the camera and the layout follow a resized window.
#include "engine/window/GameWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Screen.h"
#include "engine/window/SdlSession.h"

namespace engine {
namespace {

TEST(GameWindow, AResizedWindowGivesTheScreenItsShapeAndTheFirstSizeChangesNothing) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlSession sdl(SdlSession::Video::Dummy);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  Screen::reset();
  GameWindow window("match3");
  ASSERT_TRUE(window.ok()) << window.error();
  EXPECT_FALSE(window.followShape()) << "the size it opened at is the screen's own shape";
  EXPECT_EQ(Screen::width, 720);
  SDL_SetWindowSize(window.window(), 900, 1200);
  EXPECT_TRUE(window.followShape());
  EXPECT_EQ(Screen::width, 960);
  EXPECT_EQ(Screen::height, 1280);
  EXPECT_FALSE(window.followShape()) << "the same size again changes nothing";
  Screen::reset();
}

}  // namespace
}  // namespace engine
