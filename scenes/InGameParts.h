#pragma once
// The parts of the InGame scene built beside the board and its HUD, each in a file of its own.

namespace engine {
class GameObject;
}

namespace scenes {

// The celebration banner, the conversion effect and the in-level popup switcher with its result pages.
void makeEndOfLevelObjects(engine::GameObject* board);
// The out-of-moves popup, the buy-more button's touch and the coin store; the store is made when first
// asked for, while `hud` lives.
void makeOutOfMovesObjects(engine::GameObject* board, engine::GameObject* hud);
// The pause button with the pause popup and the quit board.
void makePauseObjects();
// The loading screen with the cover over the board.
void makeLoadingCover(engine::GameObject* board);

}  // namespace scenes
