// An app-wide service: the play core and the screens beside it in shell/ are above it.
#include "shell/services/Sound.h"
#include "board/Board.h"
#include "shell/Menu.h"
#include "../Menu.h"
