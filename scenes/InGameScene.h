#pragma once
// The in-level scene "InGame": the level loader (made when absent), the level-start road for
// TeskLevelParserXML::currentLevel, a camera that shows the board, the named scene objects the board and
// the loader look up, the level's board manager object and the board object "GameManagerPanel".
#include <array>

namespace engine {
class Engine;
class GameObject;
}

namespace scenes {

inline constexpr const char* kBoardTemplate = "InGameBoard";
// The effect of a star reached on the score bar.
inline constexpr const char* kStarEffectTemplate = "StarEffect";
// Levels laid out on hexagon grids (the level document's top comment says so).
inline constexpr std::array<int, 4> kHexagonLevels = {8, 16, 24, 1003};
bool isHexagonLevel(int level);

void buildInGameScene();
// The goal characters of the colours and the icons of the power-up kinds, which the level's goals make.
void registerGoalTemplates(engine::Engine& e);
// The level loader lives across scenes; a scene opened directly makes it, awake before the rest of the scene.
void ensureLevelLoader();
// The board object of the current level and board: "GameManagerPanel" with the board's components and its
// two kind holders. Reads the level record and TargetPopup::PregameValues when it wakes.
engine::GameObject* buildBoardObject();

}  // namespace scenes
