// An app-wide service: its floor and the engine.
#include "shell/services/Sound.h"
#include "Sound.h"
#include "economy/counts/Coins.h"
#include "engine/core/Fine.h"
