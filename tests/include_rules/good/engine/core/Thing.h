#pragma once
#include <vector>
#include "engine/core/Fine.h"
