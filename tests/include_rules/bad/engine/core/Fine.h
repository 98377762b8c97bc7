#pragma once
// Allowed: the standard library, other libraries, engine/ by root path or next to the includer.
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/Thing.h"
#include "Thing.h"
// #include "board/Board.h" is only a comment.
