#include "scenes/InGameParts.h"

namespace scenes {

void makeEndOfLevelObjects(engine::GameObject*) {}

}  // namespace scenes
