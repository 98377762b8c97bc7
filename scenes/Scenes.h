#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// Registers every scene builder and template of the game with the engine.
void registerAll(engine::Engine& engine);
}
