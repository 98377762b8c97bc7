#pragma once
// The self-running scenery the scenes place on their objects: the older menu's backdrop zoom and its paper
// flash, the newer menu's drifting clouds and flying teddy, the older map's rope jars and cave lights, and
// the star that flies to the newer map's avatar as the map opens.

namespace engine {
class Button;
class GameObject;
}

namespace scenes {

// Three backdrop layers of the older menu that grow into place as it opens; `paper` flashes as it comes on.
void addOlderMenuScenery(engine::GameObject* menuRoot, engine::GameObject* paper);
// Clouds that drift across the top of the newer menu, a sun that turns, a firefly that patrols over the
// title and a teddy balloon that rises behind its buttons, on a canvas of their own under `belowOrder`.
void addMenuSky(int belowOrder);
// A rope jar that swings over a road piece of the older map and the lights of its two caves.
void addRoadPieceScenery(engine::GameObject* piece, int theme);
// The cloud cover of a map block not reached yet, `width` wide about x `middle`: two layers that part
// sideways when the block opens, the left one's clouds fading as they go.
void addCloudLayers(engine::GameObject* block, float middle, float width);
// The older map's bar: the lives heart breathes and the settings gear rocks.
void addOlderMapHudMotions(engine::GameObject* hud);
// The newer map's side buttons: the daily-challenge icon sways, the more-games button bobs, the settings gear
// rocks and the coin wheel's button punches now and then.
void addMapButtonMotions(engine::GameObject* daily, engine::GameObject* more, engine::GameObject* gear,
                         engine::GameObject* wheel);
// A button that squashes when clicked.
void squashOnClick(engine::Button* button);
// A collider button of the older screens that squashes as it is pressed and again as it is released.
void squashOnPress(engine::GameObject* button);
// The avatar becomes the map's "Player"; a star flies to it `after` seconds once the map has opened.
void addStarToAvatar(engine::GameObject* avatar, float after);

}  // namespace scenes
