#include "kinds/MovingPanel.h"
