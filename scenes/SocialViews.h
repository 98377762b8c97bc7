#pragma once
// The social screens of the scenes: the map's connect popup and social buttons, the social layer's
// friends and requests popups (made once, kept across scenes), and the friend-beaten page of a level.

namespace scenes {

// The connect popup of the level map over everything below that order, and the map's buttons for the
// friends popup and the requests popup.
void addConnectPopup(int sortingOrder);
// The friends popup and the requests popup with their row templates, once per run.
void addSocialPopups();
// The friend-beaten page over the level's result pages.
void addFriendBeatenPage(int sortingOrder);

}  // namespace scenes
