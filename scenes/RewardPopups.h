#pragma once
// The side rewards and promotions of the scenes: on the level map the coin wheel, the play-time gift, the
// coin button, the first-visit reward, the map discount, the subscription, free-game and more-games
// popups; in the menu the feedback form; in a level the failure discount.

namespace scenes {

void addMapRewards();
// The subscription and feedback popup over everything the scene shows below that order.
void addSubscribePopup(int sortingOrder);
void addFailureDiscount(int sortingOrder);

}  // namespace scenes
