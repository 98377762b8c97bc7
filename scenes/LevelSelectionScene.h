#pragma once
// The level map scene "LevelSelection": the map controller with its camera, the strip of level blocks,
// the avatar, the daily-challenge icon and list, the level-start popup and the cover with its tips and bar.
namespace scenes {
void buildLevelSelectionScene();
}
