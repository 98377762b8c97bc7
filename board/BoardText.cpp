/*
 * Prints the board held by the game manager as text. One shared walk visits the cells and asks a
 * small function for each cell's character, so the piece and panel grids differ only in that
 * function. Kinds are printed by their positions in the manager's tables, so reordering a table
 * changes the output.
 */
#include "board/BoardText.h"

#include <functional>

#include "board/Board.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "kinds/BoardPanel.h"

namespace {

// Compares addresses, so an equal copy of a kind is not found and gives -1.
int indexOf(const GameManager& gm, const PieceDefinition* kind) {
  for (size_t i = 0; i < gm.pieceTypes.size(); ++i)
    if (gm.pieceTypes[i].get() == kind) return static_cast<int>(i);
  return -1;
}

int indexOf(const GameManager& gm, const PanelDefinition* kind) {
  for (size_t i = 0; i < gm.panelTypes.size(); ++i)
    if (gm.panelTypes[i].get() == kind) return static_cast<int>(i);
  return -1;
}

// Counting y down puts the top row first. A position with no cell prints '?' and never reaches
// cellChar.
std::string rows(const GameManager& gm, const std::function<char(const Board&)>& cellChar) {
  std::string out;
  for (int y = gm.boardHeight - 1; y >= 0; --y) {
    for (int x = 0; x < gm.boardWidth; ++x) {
      const Board* c = gm.iBoard(x, y);
      if (x > 0) out += ' ';
      out += c ? cellChar(*c) : '?';
    }
    out += '\n';
  }
  return out;
}

const char* gravityName(Gravity g) {
  switch (g) {
    case Gravity::UP:
      return "up";
    case Gravity::DOWN:
      return "down";
    case Gravity::LEFT:
      return "left";
    case Gravity::RIGHT:
      return "right";
  }
  return "?";
}

}  // namespace

std::string BoardText::pieces(const GameManager& gm) {
  return rows(gm, [&](const Board& c) -> char {
    if (!c.isFilled()) return '.';
    const int k = indexOf(gm, c.pd());
    // Only the last digit is kept, so a cell stays one character wide: slot 12 prints '2'.
    if (k == 0) return static_cast<char>('0' + c.piece()->slotNum % 10);
    return k > 0 ? static_cast<char>('A' + k - 1) : '?';
  });
}

std::string BoardText::panels(const GameManager& gm) {
  return rows(gm, [&](const Board& c) -> char {
    const int k = c.panel ? indexOf(gm, c.panel->pnd.get()) : -1;
    if (k < 0) return '?';
    // Code 10 is skipped: kind 9 prints '9', but kind 10 becomes code 11 and prints 'b', so 'a'
    // never appears.
    const int code = k <= 9 ? k : k + 1;  // the document's code of the kind
    return code < 10 ? static_cast<char>('0' + code) : static_cast<char>('a' + code - 10);
  });
}

std::string BoardText::summary(const GameManager& gm) {
  std::string s = std::to_string(gm.boardWidth) + "x" + std::to_string(gm.boardHeight) + " " +
                  (gm.boardType == BoardType::Hexagon ? "hexagon" : "square") + " board, " +
                  std::to_string(gm.NumOfActiveType) + " colours, gravity " + gravityName(gm.currentGravity) + "\n";
  s += "pieces:\n" + pieces(gm) + "panels:\n" + panels(gm);
  return s;
}
