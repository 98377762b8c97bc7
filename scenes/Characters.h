#pragma once
// The characters of the scenes with their animators' clips (the clips are data here: states with their
// lengths and the methods their frames call), the level's pets, the teddy balloons of a won level and the
// reward reveal of the level-complete page.

namespace engine {
class GameObject;
}
class GameManager;
class WinningConditions;
class ResultPage;

namespace scenes {

// The boy of the main menu, who falls in beside the title, and the bar he hops on.
void makeMenuBoy();
// The older menu's character: `figure` (a child of the character's `root`) jumps again and again on a bar
// that punches as it lands, from `arrivesAt` seconds, once the character has come in.
void makeOlderMenuCharacter(engine::GameObject* root, engine::GameObject* figure, float arrivesAt);
// The level-map character in the corner of the map's canvas: it breathes and is happy every ten seconds.
void makeMapCharacter(engine::GameObject* mapCanvas);
// The mascot beside the goals, the two pets that take turns, and the animators of the fox and of the
// rescue character.
void makeLevelCharacters(engine::GameObject* hudSpace, GameManager& gm, WinningConditions& goals);
// The characters of the level-complete and level-fail pages, and the reward reveal over the first.
void makeResultCharacters(ResultPage* completePage, ResultPage* failPage);
// The level's girl: her clips and her controller; she is the level's character.
void makeLevelGirl(engine::GameObject* girl, WinningConditions& goals);
// The teddy balloons that rise while a won level turns its moves into specials, under `layer` (shown with
// the celebration), with their one-time hint.
// The character of the older level-complete page, with the result character's clips.
void makeOlderCompleteCharacter(engine::GameObject* g);
void makeBalloons(engine::GameObject* layer);

}  // namespace scenes
