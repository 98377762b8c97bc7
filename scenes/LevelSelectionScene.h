#pragma once
// The level map scene "LevelSelection": the map controller with its camera, the strip of level blocks,
// the avatar, the daily-challenge icon and list, the level-start popup and the cover with its tips and bar.
namespace scenes {
void buildLevelSelectionScene();
// The lives page of a map: refill for coins, a life for a video, and its close button.
void makeMapLivesPage();
}
