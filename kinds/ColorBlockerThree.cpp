#include "kinds/ColorBlockerThree.h"
