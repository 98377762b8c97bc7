#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// The generation of the run's screens, chosen when the game starts (match3 --older): which menu "Menu" holds,
// which map "LevelSelection" holds, which result pages a level ends on, and the menu the first loading
// screen leads to. Each generation is a road of its own, from the start to its end and back.
struct MapGeneration {
  static inline bool older = false;
};
// Registers every scene builder and template of the game with the engine.
void registerAll(engine::Engine& engine);
}
