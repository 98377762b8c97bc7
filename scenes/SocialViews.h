#pragma once
// The social screens of the scenes: the map's connect popup and social buttons, the social layer's
// friends and requests popups (made once, kept across scenes), and the friend-beaten page of a level.

namespace engine {
class GameObject;
}

namespace scenes {

// The connect popup of the level map over everything below that order, and the map's buttons for the
// friends popup and the requests popup.
void addConnectPopup(int sortingOrder);
// The friends popup and the requests popup with their row templates, once per run.
void addSocialPopups();
// The friends board on a level screen's friends' strip: the player and the friends who play, ranked by
// their scores of the level, one tile at each place along the strip.
void addFriendsBoard(engine::GameObject* strip);
// The friend-beaten page over the level's result pages.
void addFriendBeatenPage(int sortingOrder);

}  // namespace scenes
