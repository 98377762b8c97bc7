#pragma once
// The coin store as a scene places it on its own canvas: the darkening backdrop (the store's own image),
// the panel with the coins held, five packs of 50 coins with their "Buy" labels, the video button and the
// close button. The level map and the game scene each place one.
namespace engine {
class GameObject;
}
class Store;

namespace scenes {
// Builds the store on a new canvas drawn at the given order; the store starts hidden.
Store* makeStorePopup(int sortingOrder);
}  // namespace scenes
