#include "kinds/ColorBlockerOne.h"
