#include "kinds/PortalB.h"

