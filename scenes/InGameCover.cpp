#include "scenes/InGameParts.h"

namespace scenes {

void makeLoadingCover(engine::GameObject*) {}

}  // namespace scenes
