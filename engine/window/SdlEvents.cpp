/*
 * Empties SDL's event queue into the engine's input and quit state. pump() passes each event to
 * handle(), which turns mouse positions into screen points, translates keys and notes window
 * events after which the picture must be drawn again. That note stays set until takePictureLost()
 * collects it.
 */
#include "engine/window/SdlEvents.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/window/Letterbox.h"

namespace engine {

namespace {
// Letters and digits are mapped by distance, SDLK_c to KeyCode::A + 2, so those KeyCode values
// must stay consecutive.
KeyCode keyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

void key(const SDL_KeyboardEvent& e) {
  KeyCode k = keyOf(e.keysym.sym);
  // Repeats of a held key are dropped, so holding it gives a single press.
  if (k == KeyCode::None || e.repeat) return;
  // The back key is a press and release in one, as the phone sends it.
  if (k == KeyCode::Escape) {
    if (e.type == SDL_KEYDOWN) Input::pushKey(k);
    return;
  }
  if (e.type == SDL_KEYDOWN) Input::pushKeyDown(k);
  else Input::pushKeyUp(k);
}

// Shared by the whole process, not kept per window.
bool pictureLost = false;

// The box must be measured in window points, as the mouse events are; output pixels can differ on
// a high-DPI display.
Vector2 point(int x, int y, const Letterbox& box) {
  return box.toScreen({static_cast<float>(x), static_cast<float>(y)});
}
}  // namespace

// The whole queue is handled before the answer is given, so events queued behind a quit still
// reach the input.
bool SdlEvents::pump(const Letterbox& letterbox) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, letterbox);
  return !Application::quitRequested();
}

void SdlEvents::handle(const SDL_Event& e, const Letterbox& box) {
  switch (e.type) {
    case SDL_QUIT: Application::quit(); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) Input::pushPointerDown(point(e.button.x, e.button.y, box));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) Input::pushPointerUp(point(e.button.x, e.button.y, box));
      break;
    case SDL_MOUSEMOTION: Input::pushPointerMove(point(e.motion.x, e.motion.y, box)); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(e.key); break;
    case SDL_TEXTINPUT: Input::pushText(e.text.text); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        // SDL sends this for any change of size, whether made by the user or by the program.
        case SDL_WINDOWEVENT_SIZE_CHANGED: pictureLost = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

// Reading clears the note, so several such events between two calls ask for one redraw.
bool SdlEvents::takePictureLost() {
  bool lost = pictureLost;
  pictureLost = false;
  return lost;
}

}  // namespace engine
