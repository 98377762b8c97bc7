#include "scenes/InGameParts.h"

namespace scenes {

void makeOutOfMovesObjects(engine::GameObject*) {}

}  // namespace scenes
