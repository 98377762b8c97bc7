#pragma once
// The settings panel as a scene places it on a canvas: the sheet that slides in from the right edge over
// its darkening tint (the panel object's own image, wide enough to cover the screen once the sheet is in),
// the sound, music and hints switches with their on-markers, the help and more-games buttons, and the fan
// of three setting buttons that springs out of the settings button in a corner of the screen. The level
// map's scene places one; the side buttons of the map are the map's own.
namespace engine {
class GameObject;
}
class SettingPanel;

namespace scenes {
// Builds the panel and its fan under the canvas; returns the panel.
SettingPanel* makeSettingPanel(engine::GameObject* canvas);
}  // namespace scenes
