#pragma once
// The self-running scenery the scenes place on their objects: the older menu's backdrop zoom and its paper
// flash, the newer menu's drifting clouds and flying teddy, the older map's rope jars and cave lights, and
// the star that flies to the newer map's avatar as the map opens.

namespace engine {
class GameObject;
}

namespace scenes {

// Three backdrop layers of the older menu that grow into place as it opens; `paper` flashes as it comes on.
void addOlderMenuScenery(engine::GameObject* menuRoot, engine::GameObject* paper);
// Clouds that drift across the top of the newer menu and a teddy balloon that rises behind its buttons, on a
// canvas of their own under `belowOrder`.
void addMenuSky(int belowOrder);
// A rope jar that swings over a road piece of the older map and the lights of its two caves.
void addRoadPieceScenery(engine::GameObject* piece, int theme);
// The avatar becomes the map's "Player"; a star flies to it `after` seconds once the map has opened.
void addStarToAvatar(engine::GameObject* avatar, float after);

}  // namespace scenes
