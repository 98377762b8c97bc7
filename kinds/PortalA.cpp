#include "kinds/PortalA.h"
