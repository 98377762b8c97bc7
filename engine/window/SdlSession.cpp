/*
 * Starts SDL and SDL_image when the session is built and shuts them down in reverse order when it
 * ends; a failed start leaves ok() false with SDL's message in error().
 */
#include "engine/window/SdlSession.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

namespace engine {

namespace {
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

SdlSession::SdlSession(Video video) {
  if (video == Video::Dummy) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL does not start: ") + SDL_GetError();
    return;
  }
  // Missing PNG support does not fail the session; it only spares the destructor IMG_Quit.
  image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  ok_ = true;
}

SdlSession::~SdlSession() {
  if (image_) IMG_Quit();
  SDL_Quit();
  // Drops the dummy driver's override, so a later session can choose its own driver.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

bool SdlSession::displayConfigured() {
  return envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

}  // namespace engine
