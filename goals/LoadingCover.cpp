// The cover that opens over the board when a level starts and closes over it when the level is left.
#include "goals/WinningConditions.h"

void WinningConditions::ShowLoading() {}

void WinningConditions::ShowLoadingBG(float, const std::string&) {}
