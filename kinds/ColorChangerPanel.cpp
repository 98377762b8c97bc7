#include "kinds/ColorChangerPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"

// Colour changing after each move runs only while a changer is on the board.
void ColorChangerPanel::onPanelCreate(BoardPanel&) {
  if (WinningConditions* goals = WinningConditions::obj.get()) goals->hasColorChange = true;
}
