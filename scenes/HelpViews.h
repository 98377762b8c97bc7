#pragma once
// What the scenes hold of the tutorial: the step script's objects over the board (backdrops, message panels
// and boxes, arrow, frame, OK buttons) and the help popups' frame with its content templates and demos.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class GameManager;

namespace scenes {

// The help popups' content, one template a help number.
void registerHelpTemplates(engine::Engine& e);
// The help popups' manager under `camera` (it slides to the camera's middle), at `scale` of the level
// scene's size; the demos' piece kinds are the scene's. Answers the manager's object.
engine::GameObject* makeHelpPopups(engine::GameObject* camera, float scale);
// The help popups of a map scene under its camera, whose half height is `halfHeight`, with the piece kinds
// and effects the demos copy.
engine::GameObject* makeMapHelp(engine::GameObject* camera, float halfHeight);
// The step script's objects over a board, on levels whose help can choose a step.
void makeTutorial(GameManager& gm, engine::GameObject* board);

}  // namespace scenes
