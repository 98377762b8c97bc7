/*
 * Pushes hand-made SDL events onto the real SDL queue and checks what the engine's static Input
 * and Application state shows afterwards. Each check follows one path: a helper queues an event,
 * pumpAndStep lets SdlEvents::pump drain it through the letterbox, and one harness frame makes it
 * visible to Input. Down and up edges last a single frame, so the order of pushes and steps
 * matters.
 */
#include "engine/window/SdlEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/window/Letterbox.h"
#include "engine/window/SdlSession.h"
#include "support/Harness.h"

namespace engine {
namespace {

class SdlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl = std::make_unique<SdlSession>(SdlSession::Video::Dummy);
    ASSERT_TRUE(sdl->ok()) << sdl->error();
    // Drops whatever SDL queued while starting up, so that a test pumps only the events it pushed
    // itself.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    push(e);
  }
  // The queued events into the engine, then the frame that handles them.
  bool pumpAndStep() {
    bool running = SdlEvents::pump(box);
    h.frames(1);
    return running;
  }

  harness::Harness h;
  std::unique_ptr<SdlSession> sdl;
  // A 400 x 400 window: the 720 x 1280 screen at 0.3125, from x = 87.5 to 312.5.
  Letterbox box = Letterbox::fit(400, 400, 720, 1280);
};

void expectAt(Vector3 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST_F(SdlEventsTest, LeftButtonPressMoveReleaseArriveAtScreenPointsWithYFlipped) {
  button(SDL_MOUSEBUTTONDOWN, 200, 100);
  ASSERT_TRUE(pumpAndStep());
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  // Worked through, window (200, 100) becomes (112.5 / 0.3125, 1280 - 320) = (360, 960).
  expectAt(Input::mousePosition(), {(200 - 87.5f) / 0.3125f, 1280 - 100 / 0.3125f});

  motion(250, 300);
  pumpAndStep();
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  expectAt(Input::mousePosition(), {(250 - 87.5f) / 0.3125f, 1280 - 300 / 0.3125f});

  button(SDL_MOUSEBUTTONUP, 100, 400);
  pumpAndStep();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
  // Window y 400 is the bottom edge: 400 / 0.3125 = 1280, which flips to 0.
  expectAt(Input::mousePosition(), {(100 - 87.5f) / 0.3125f, 0});
}

TEST_F(SdlEventsTest, OtherButtonsAreNotThePointer) {
  button(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_BUTTON_RIGHT);
  pumpAndStep();
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(SdlEventsTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    key(SDL_KEYDOWN, sym);
    pumpAndStep();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape)) << sym;
    // The release has to come before the next symbol's press, because both symbols drive the same
    // Escape key.
    key(SDL_KEYUP, sym);
    pumpAndStep();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape)) << "one press, one back";
  }
}

TEST_F(SdlEventsTest, LettersArriveAsKeysHeldUntilReleased) {
  key(SDL_KEYDOWN, SDLK_h);
  pumpAndStep();
  EXPECT_TRUE(Input::getKeyDown(KeyCode::H));
  // A frame with no new events: the key must stay held without a repeated key-down.
  pumpAndStep();
  EXPECT_TRUE(Input::getKey(KeyCode::H));
  key(SDL_KEYUP, SDLK_h);
  pumpAndStep();
  EXPECT_TRUE(Input::getKeyUp(KeyCode::H));
  EXPECT_FALSE(Input::getKey(KeyCode::H));
}

TEST_F(SdlEventsTest, QuitEventRequestsTheApplicationToQuit) {
  // An empty queue keeps the loop running, so the false further down can only come from SDL_QUIT.
  EXPECT_TRUE(pumpAndStep());
  EXPECT_FALSE(Application::quitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
  EXPECT_FALSE(pumpAndStep());
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
