#include "kinds/ColorBlockerFive.h"
