#pragma once
// The social screens of the scenes: the map's connect popup.

namespace scenes {

// The connect popup of the level map over everything below that order.
void addConnectPopup(int sortingOrder);

}  // namespace scenes
