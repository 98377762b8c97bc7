#include "kinds/BasicPanel.h"
