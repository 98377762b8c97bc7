#include "kinds/ColorBlockerFour.h"
