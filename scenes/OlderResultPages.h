#pragma once
// The older result pages of the InGame scene, for a level reached from the older map.
class PopUpNavigator;

namespace scenes {
// Builds the two pages and the dark backdrop behind them, and hands them to the popup switcher.
void makeOlderResultPages(PopUpNavigator& pages);
}  // namespace scenes
