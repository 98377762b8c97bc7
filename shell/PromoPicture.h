#pragma once
// One download of a promotion picture through the engine's HTTP: `done` hears the picture when the answer
// is a picture taken by the engine; a failed or refused download only logs, so the image keeps what it shows.
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Pictures.h"

namespace promo {

engine::Routine downloadPicture(std::string address, std::function<void(const engine::Picture&)> done);

}  // namespace promo
