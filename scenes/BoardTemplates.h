#pragma once
// The board's templates: piece and panel skins (a sprite of the same name), the floating score label, and
// the board object of the in-level scene ("InGameBoard").
namespace engine {
class Engine;
}

namespace scenes {
void registerBoardTemplates(engine::Engine& engine);
}
