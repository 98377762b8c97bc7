#pragma once
namespace scenes {
// "LevelSelection" as the older screens hold it: the road map with its level-start board and pages.
void buildOlderLevelSelectionScene();
}
