#pragma once
#include "app/Options.h"

namespace app {
// Runs the game without a window for the simulated seconds asked (10 by default) and prints what happened.
int runHeadless(const Options& options);
}
