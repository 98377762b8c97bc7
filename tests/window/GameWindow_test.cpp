// The window's shape reaches the screen, so the camera and the layout follow a resized window; what is drawn
// into the window's own surface is what SDL draws.
#include "engine/window/GameWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "support/Harness.h"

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

// The window's renderer blends shapes onto the window's surface itself, before and after a resize made the
// surface anew: the same pixels as SDL drawing the frame off-screen.
TEST(GameWindow, ItsSurfaceShowsTheFrameAsSdlDrawsIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  harness::Harness h;
  SdlSession sdl(SdlSession::Video::Dummy);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  GameWindow window("match3");
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_TRUE(window.drawsOnSurface());
  GameObject* c = GameObject::create("Main Camera");
  c->tag = "MainCamera";
  c->transform()->setPosition({0, 0, -10});
  c->addComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  int n = 0;
  for (const char* name : {"cell_bg", "piece_0", "piece_3", "panel", "button"}) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition({-2.0f + n, 1.0f - 0.6f * n, -0.1f * n});
    g->transform()->setLocalScale({1.5f, 1.5f, 1});
    g->addComponent<SpriteRenderer>()->sprite = name;
    ++n;
  }
  h.frames(1);
  SdlRenderer renderer(window.renderer());
  for (SDL_Point size : {SDL_Point{0, 0}, SDL_Point{300, 520}}) {
    if (size.x) SDL_SetWindowSize(window.window(), size.x, size.y);
    SDL_PumpEvents();
    renderer.renderChanges(DrawList::build());
    SDL_RenderFlush(window.renderer());
    SDL_Surface* shown = SDL_GetWindowSurface(window.window());
    ASSERT_NE(shown, nullptr);
    OffscreenTarget plain(shown->w, shown->h);
    SdlRenderer(plain.renderer()).render(DrawList::build());
    int differ = 0;
    for (int y = 0; y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) {
        Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch)[x];
        Uint8 r, g, b;
        SDL_GetRGB(v, shown->format, &r, &g, &b);
        const OffscreenTarget::Pixel p = plain.pixel(x, y);
        differ += p.r != r || p.g != g || p.b != b;
      }
    EXPECT_EQ(differ, 0) << shown->w << " x " << shown->h;
  }
  Screen::reset();
}

}  // namespace
}  // namespace engine
