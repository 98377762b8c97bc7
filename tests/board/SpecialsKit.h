#pragma once
// Boards for the special pieces' tests: chosen cells carry a kind and a colour, every other cell a plain
// piece of a colour from 1 up, picked so that no run of three forms anywhere. Cell maps are written rows
// top first ("x." marks), as the other board tests draw boards.
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardTestKit.h"
#include "kinds/KindsTable.h"

namespace speckit {

using Pos = std::array<int, 2>;

struct Placed {
  int kind = kinds::kNormalPiece;
  int slot = 0;
};

inline std::vector<std::pair<BoardDirection, BoardDirection>> axes(const GameManager& gm) {
  using D = BoardDirection;
  if (gm.boardType == BoardType::Hexagon) return {{D::Top, D::Bottom}, {D::TopLeft, D::BottomRight}, {D::TopRight, D::BottomLeft}};
  return {{D::Top, D::Bottom}, {D::Left, D::Right}};
}

// Same-slot cells from c along d among those already given a slot.
inline int sameAlong(const Board& c, BoardDirection d, int slot, const std::map<Pos, int>& given) {
  int n = 0;
  for (Board* b = c.boardEnumToReference(d); b; b = b->boardEnumToReference(d)) {
    auto it = given.find(b->arrayRef);
    if (it == given.end() || it->second != slot) break;
    ++n;
  }
  return n;
}

// Lays the board out: `fixed` cells as given, the rest plain and free of runs.
inline void layOut(kit::BoardRun& run, const std::map<Pos, Placed>& fixed) {
  GameManager& gm = run.gm();
  std::map<Pos, int> given;
  for (auto& [p, placed] : fixed) given[p] = placed.kind == kinds::kNormalPiece ? placed.slot : -1 - p[0] * 100 - p[1];
  gm.forEachCell([&](Board& c) {
    if (given.count(c.arrayRef)) return;
    for (int slot = 1; slot <= 6; ++slot) {
      bool run3 = false;
      for (auto [a, b] : axes(gm)) run3 = run3 || 1 + sameAlong(c, a, slot, given) + sameAlong(c, b, slot, given) >= 3;
      if (!run3) {
        given[c.arrayRef] = slot;
        return;
      }
    }
    ADD_FAILURE() << "no colour without a run for " << c.arrayRef[0] << "," << c.arrayRef[1];
  });
  gm.forEachCell([&](Board& c) {
    auto f = fixed.find(c.arrayRef);
    if (f != fixed.end())
      c.piece()->resetMe(gm.pieceType(f->second.kind), f->second.slot);
    else
      c.piece()->resetMe(gm.pieceType(kinds::kNormalPiece), given[c.arrayRef]);
    c.isActive = false;
  });
}

// The cells marked 'x' in a map drawn rows top first.
inline std::set<Pos> marked(const std::string& map) {
  const auto rows = kit::rowsOf(map);
  const int h = static_cast<int>(rows.size());
  std::set<Pos> out;
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x)
      if (rows[static_cast<size_t>(r)][static_cast<size_t>(x)] == 'x') out.insert({x, h - 1 - r});
  return out;
}

// The cells of the board for which pred holds, drawn as a map.
template <class Pred>
std::string draw(GameManager& gm, Pred pred) {
  std::string out;
  for (int y = gm.boardHeight - 1; y >= 0; --y) {
    if (!out.empty()) out += " / ";
    for (int x = 0; x < gm.boardWidth; ++x) {
      Board* c = gm.iBoard(x, y);
      out += c && pred(*c) ? 'x' : '.';
    }
  }
  return out;
}

inline std::string emptied(GameManager& gm) {
  return draw(gm, [](Board& c) { return !c.isFilled(); });
}

inline std::string held(GameManager& gm) {
  return draw(gm, [](Board& c) { return c.isBeingDelayed; });
}

// A map of w x h with the given cells marked, as draw() writes it.
inline std::string mapOf(int w, int h, const std::set<Pos>& cells) {
  std::string out;
  for (int y = h - 1; y >= 0; --y) {
    if (!out.empty()) out += " / ";
    for (int x = 0; x < w; ++x) out += cells.count({x, y}) ? 'x' : '.';
  }
  return out;
}

inline kit::Level plainLevel(int w, int h, bool hexagon) {
  kit::Level lv;
  lv.panels.clear();
  for (int r = 0; r < h; ++r) lv.panels += (r ? " / " : "") + std::string(static_cast<size_t>(w), '0');
  lv.attrs = {{"preMatch", "0"}};
  // The hexagon boards are those of the levels the scene makes hexagonal.
  if (hexagon) lv.number = 8;
  return lv;
}

// A plain w x h board whose loops have run until it came to rest (its starting runs re-rolled, so at once).
struct RestingBoard {
  explicit RestingBoard(int w, int h) : run(restingLevel(w, h)) {
    run.gm().startRoutine(run.gm().BoardCheckStart(0.1f));
    run.h().advance(3);
  }
  kit::BoardRun run;

 private:
  static kit::Level restingLevel(int w, int h) {
    kit::Level lv = plainLevel(w, h, false);
    lv.attrs.clear();
    return lv;
  }
};

}  // namespace speckit
