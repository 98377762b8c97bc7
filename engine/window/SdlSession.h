#pragma once
// SDL started for the lifetime of this object: video and events, and SDL_image's PNG support. With
// Video::Dummy SDL uses its dummy video driver whatever the environment says, so nothing needs a display
// (off-screen drawing, tests, CI). One at a time.
#include <string>

namespace engine {

class SdlSession {
 public:
  enum class Video { Display, Dummy };

  explicit SdlSession(Video video);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool ok() const { return ok_; }
  // Why SDL did not start, when !ok().
  const std::string& error() const { return error_; }

  // A display to open a window on is configured: SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY is set.
  static bool displayConfigured();

 private:
  bool ok_ = false;
  bool image_ = false;
  std::string error_;
};

}  // namespace engine
