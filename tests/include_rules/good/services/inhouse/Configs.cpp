#include "services/inhouse/Configs.h"
#include "Configs.h"
#include "engine/core/Fine.h"
#include <string>
