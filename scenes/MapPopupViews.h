#pragma once
// The level map's three small invitations, each on its own canvas: rate the game, take the remove-ads
// offer, share the game for coins. Each waits hidden until the map's openers call for it.
namespace scenes {
// Builds the three popups on canvases drawn from the given order up.
void makeMapInvitePopups(int sortingOrder);
}  // namespace scenes
