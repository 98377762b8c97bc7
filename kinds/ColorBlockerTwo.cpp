#include "kinds/ColorBlockerTwo.h"
