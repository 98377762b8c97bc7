#pragma once
// The board's effect templates (bursts of sparks, row and column beams, the no-more-moves banner, the key out
// of frost), the spawner's list of them, and the level's praise popup, shuffle banner and character.
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class CustomAnimations;

namespace scenes {
void registerEffectTemplates(engine::Engine& engine);
// Names the templates of each effect kind on a board's spawner.
void setUpEffects(CustomAnimations& effects);
// The praise popup, the shuffle banner and wheel and the free swap's pointer of the level scene (the last two
// handed to the board's spawner).
void makeLevelEffects(engine::GameObject* board);
// The star bar of the level-complete page, under its root.
void makeStarBar(engine::GameObject* pageRoot, engine::Vector3 at);
}  // namespace scenes
