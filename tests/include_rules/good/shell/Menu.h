#pragma once
// A screen of the shell.
#include "shell/services/Sound.h"
