#pragma once
#include "app/Options.h"

namespace app {
// Runs the game in a desktop window until it is closed (or for --seconds of simulated time), with sound.
int runWindow(const Options& options);
// Runs the scene off-screen for --at simulated seconds in fixed steps, draws one frame and writes the PNG
// given by --screenshot. Needs no display.
int runScreenshot(const Options& options);
// Registers the scenes only the window runs use: "Sprites" shows every sprite of the sprite table.
void registerWindowScenes();
}
