#pragma once

namespace scenes {
// Every static the game keeps back to its value at start-up: the singletons, flags, counts, events and caches
// of each subsystem. A new game in the same process (autoplay's games, each test) starts from here, so nothing
// of a run before it carries over. A class that adds a static adds its reset here.
void resetGameStatics();
}  // namespace scenes
