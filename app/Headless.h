#pragma once
#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {
// What every run does first: the data folder, the log file, the seed, the preferences.
void beginRun(const Options& options);
// The services as this edition has them: the game services never sign the player in
// (MATCH3_GAME_SERVICES=local plays with the file-backed stand-in).
void setUpEditionServices();
// Loads the scene the options name into the engine (its scenes registered); false, told on stderr, when
// there is no scene of that name.
bool loadStartScene(engine::Engine& engine, const Options& options);
// What every run does last: quit, then close the preferences so that what the run stored is on disk.
void endRun();

// Runs the game without a window for the simulated seconds asked (10 by default) and prints what happened.
int runHeadless(const Options& options);
}
