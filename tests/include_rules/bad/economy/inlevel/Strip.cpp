// The in-level strip is play core: the store screen of its own folder is above it.
#include "economy/inlevel/Strip.h"
#include "economy/counts/Coins.h"
#include "economy/Store.h"
