#pragma once
// The scenes drawn off-screen: a headless game with every scene registered, an SDL session on the dummy
// video driver and a renderer onto a 360 x 640 target. `ready()` says whether SDL came up.
#include <optional>

#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

struct OffscreenScenes {
  harness::Harness h;
  engine::SdlSession sdl{engine::SdlSession::Video::Dummy};
  engine::OffscreenTarget target{360, 640};
  std::optional<engine::SdlRenderer> renderer;

  OffscreenScenes() {
    if (sdl.ok()) renderer.emplace(target.renderer());
    scenes::registerAll(h.engine());
  }
  bool ready() const { return sdl.ok() && renderer.has_value(); }
};
