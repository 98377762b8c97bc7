#include "kinds/ColorBlockerSix.h"
