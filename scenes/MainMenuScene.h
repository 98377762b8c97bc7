#pragma once
// The main menu scene "MainMenu" (also entered as "Menu", the way back from the level map): a world
// backdrop the camera moves in on, and on the canvas the title, the main buttons, the exit question and
// the cover that grows over the menu when play is pressed.
namespace scenes {
void buildMainMenuScene();
// The name of the menu's play button, which players (and bots) tap.
inline constexpr const char* kPlayButton = "Play";
}  // namespace scenes
