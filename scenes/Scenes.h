#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// Which level map "LevelSelection" holds: each menu leads to the map of its own generation, so the older
// map once the player came through the older menu "Menu", the newer one from "MainMenu".
struct MapGeneration {
  static inline bool older = false;
};
// Registers every scene builder and template of the game with the engine.
void registerAll(engine::Engine& engine);
}
