#pragma once
// The boosters' scene objects: the strip's buttons, labels and highlight frames, the lollipop hammer, the
// in-level buy and lock popups; the start popup's three pre-level buttons, their buy popup and the map's
// unlock announcement.
#include <array>

namespace engine {
class GameObject;
}
class BoosterStrip;

namespace scenes {

// The strip's packs and, on each slot, the button of booster `index` with its count and highlight frame.
void addBoosterPacks(engine::GameObject* strip);
void addBoosterButton(engine::GameObject* slot, BoosterStrip& strip, int index);
// The lollipop hammer, resting off the board under `space`.
void addLollipopHammer(engine::GameObject* space);
// The level's buy and lock popups, over the HUD at canvas order `order` (the store above them), made when
// first asked for while `hud` lives.
void makeBoosterPopups(engine::GameObject* hud, int order);
// The start popup's three pre-level buttons on its panel.
void addPreLevelBoosters(engine::GameObject* panel);
// The map's buy popup of the pre-level boosters and the unlock announcement.
void makeMapBoosterPopups(int order);

}  // namespace scenes
