// The in-house library: engine/ and itself only, and not the window layer.
#include "services/inhouse/Configs.h"
#include "engine/core/Fine.h"
#include "Configs.h"
#include "services/Other.h"
#include "engine/window/Window.h"
#include <SDL.h>
