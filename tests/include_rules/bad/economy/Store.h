#pragma once
// The store screen.
#include "economy/counts/Coins.h"
#include "economy/inlevel/Strip.h"
