#pragma once
// The autoplay player: lists the swaps the board would take and picks one, at random or greedily: a pair of
// specials set off together counts most (the stronger the pair, the more), then a swap whose line forms a
// special (a colour bomb most, then a bomb, then a line piece), then the cells the swap clears (doubled for a
// colour the level's goals still ask for). It draws from its own generator, never from the game's, so a
// replayed game sees the same draws.
// Kept in a header so the benchmarks (which link the game library only) can play too.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "engine/core/GameObject.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/KindsTable.h"

namespace app {

struct Swap {
  std::array<int, 2> from{};
  std::array<int, 2> to{};
  bool operator==(const Swap&) const = default;
};

enum class BotKind { Random, Greedy };

class SwapBot {
 public:
  SwapBot(BotKind kind, uint64_t seed) : kind_(kind), rng_(seed ^ 0x5eedb075eedb07ull) {}

  // Every swap the board takes now, each pair once.
  static std::vector<Swap> legalSwaps(GameManager& gm) {
    std::vector<Swap> out;
    gm.forEachCell([&](Board& a) {
      for (auto [d, check] : directions(gm)) {
        Board* b = a.boardEnumToReference(d);
        if (!b || !before(a, *b) || !movable(a) || !movable(*b)) continue;
        if (gm.specialToPosition(b, &a) || lineFor(gm, a, *b, check) || lineFor(gm, *b, a, opposite(check)))
          out.push_back({a.arrayRef, b->arrayRef});
      }
    });
    return out;
  }

  // Every pair of neighbours the board would exchange when lines do not matter (a free swap), each pair once.
  static std::vector<Swap> freeSwaps(GameManager& gm) {
    std::vector<Swap> out;
    gm.forEachCell([&](Board& a) {
      for (const Dir& dir : directions(gm)) {
        Board* b = a.boardEnumToReference(dir.first);
        if (b && before(a, *b) && movable(a) && movable(*b)) out.push_back({a.arrayRef, b->arrayRef});
      }
    });
    return out;
  }

  // The special kinds the bot tells apart, by their place in the kinds table less one; -1 for any other.
  static constexpr int kSpecialKinds = 5;  // row, column, bomb, colour bomb, six
  static int specialKind(const GameManager& gm, const PieceDefinition* kind) {
    if (!kind) return -1;
    for (int k = kinds::kHorizontalPiece; k <= kinds::kSpecialSix; ++k)
      if (gm.pieceType(k) == kind) return k - kinds::kHorizontalPiece;
    return -1;
  }

  // The pairs of a combination, as the autoplay summary counts them.
  enum Pair : int { LineLine, BombLine, BombBomb, FivePlain, FiveLine, FiveBomb, FiveFive, SixAny, kPairs };
  static const char* pairName(int p) {
    static constexpr const char* names[kPairs] = {"line+line",        "bomb+line",         "bomb+bomb",
                                                  "colour bomb+plain", "colour bomb+line",  "colour bomb+bomb",
                                                  "colour bomb+colour bomb", "six+any"};
    return p >= 0 && p < kPairs ? names[p] : "";
  }
  // The pair two pieces swapped together make, or -1 when they make none.
  static int pairOf(GameManager& gm, Board& from, Board& to) {
    if (!gm.specialToPosition(&to, &from)) return -1;
    const int a = specialKind(gm, from.pd()), b = specialKind(gm, to.pd());
    auto has = [&](int k) { return a == k || b == k; };
    auto line = [](int k) { return k == 0 || k == 1; };
    if (has(4)) return SixAny;
    if (a == 3 && b == 3) return FiveFive;
    if (has(3)) return has(2) ? FiveBomb : line(a) || line(b) ? FiveLine : FivePlain;
    if (a == 2 && b == 2) return BombBomb;
    if (has(2)) return BombLine;
    return LineLine;
  }

  // The greedy value of a swap: a combination by its strength, else the specials its lines form and the cells
  // they clear.
  static int value(GameManager& gm, const Swap& s) {
    Board* a = gm.iBoard(s.from);
    Board* b = gm.iBoard(s.to);
    if (!a || !b) return 0;
    static constexpr int pairValue[kPairs] = {60, 70, 75, 55, 85, 90, 100, 95};
    if (const int pair = pairOf(gm, *a, *b); pair >= 0) return pairValue[pair];
    return cleared(gm, *b, *a) + cleared(gm, *a, *b);
  }

  // One of the legal swaps, or nothing when there is none.
  std::optional<Swap> choose(GameManager& gm) {
    std::vector<Swap> swaps = legalSwaps(gm);
    if (swaps.empty()) return std::nullopt;
    if (kind_ == BotKind::Greedy) {
      std::vector<int> values;
      for (const Swap& s : swaps) values.push_back(value(gm, s));
      const int best = *std::max_element(values.begin(), values.end());
      std::vector<Swap> top;
      for (size_t i = 0; i < swaps.size(); ++i)
        if (values[i] == best) top.push_back(swaps[i]);
      swaps = std::move(top);
    }
    return swaps[pick(swaps.size())];
  }

  static const char* name(BotKind k) { return k == BotKind::Greedy ? "greedy" : "random"; }

 private:
  using Dir = std::pair<BoardDirection, Check>;

  static std::vector<Dir> directions(const GameManager& gm) {
    if (gm.boardType == BoardType::Hexagon)
      return {{BoardDirection::Top, Check::UP},
              {BoardDirection::TopRight, Check::TopRight},
              {BoardDirection::BottomRight, Check::BottomRight},
              {BoardDirection::Bottom, Check::DOWN},
              {BoardDirection::BottomLeft, Check::BottomLeft},
              {BoardDirection::TopLeft, Check::TopLeft}};
    return {{BoardDirection::Top, Check::UP},
            {BoardDirection::Right, Check::RIGHT},
            {BoardDirection::Bottom, Check::DOWN},
            {BoardDirection::Left, Check::LEFT}};
  }
  static Check opposite(Check c) {
    switch (c) {
      case Check::UP: return Check::DOWN;
      case Check::DOWN: return Check::UP;
      case Check::LEFT: return Check::RIGHT;
      case Check::RIGHT: return Check::LEFT;
      case Check::TopRight: return Check::BottomLeft;
      case Check::BottomLeft: return Check::TopRight;
      case Check::TopLeft: return Check::BottomRight;
      case Check::BottomRight: return Check::TopLeft;
    }
    return c;
  }
  static bool before(const Board& a, const Board& b) { return a.arrayRef < b.arrayRef; }

  // The guards the board's swap request applies.
  static bool movable(Board& c) {
    if (!c.panel || !c.panel->isSwitchable() || c.isFalling || !c.isFilled()) return false;
    engine::GameObject* v = c.piece()->thisPiece.get();
    auto* tracker = v ? v->getComponent<PieceTracker>() : nullptr;
    return !tracker || tracker->enabled();
  }

  // The piece on `from`, moved onto `to` in direction check, completes a line.
  static bool lineFor(GameManager& gm, Board& from, Board& to, Check check) {
    PieceDefinition* kind = from.pd();
    if (!kind || kind->isSpecial || !from.canBeMatched(true)) return false;
    return gm.checkThisPosition(&to, from.piece()->slotNum, check);
  }

  // Cells the piece from `from` clears once it sits on `to`, with a bonus for the special its lines form: a
  // run of five or more a colour bomb, two crossing runs a bomb, a run of four a line piece.
  static int cleared(GameManager& gm, Board& to, Board& from) {
    PieceDefinition* kind = from.pd();
    if (!kind || kind->isSpecial || !from.canBeMatched(true)) return 0;
    const int colour = from.piece()->slotNum;
    const auto axes = gm.boardType == BoardType::Hexagon
                          ? std::vector<Dir>{{BoardDirection::Top, Check::UP},
                                             {BoardDirection::TopRight, Check::TopRight},
                                             {BoardDirection::BottomRight, Check::BottomRight}}
                          : std::vector<Dir>{{BoardDirection::Top, Check::UP}, {BoardDirection::Right, Check::RIGHT}};
    int total = 0, runs = 0, longest = 0;
    for (auto [d, check] : axes) {
      const int n = 1 + run(to, d, colour, &from) + run(to, opposite(d), colour, &from);
      if (n < 3) continue;
      total += n;
      ++runs;
      longest = std::max(longest, n);
    }
    if (longest >= 5)
      total += 30;
    else if (runs >= 2)
      total += 20;
    else if (longest == 4)
      total += 12;
    WinningConditions* goals = WinningConditions::inPlay();
    const bool wanted = goals && goals->isGetTypesGame && colour >= 0 &&
                        static_cast<size_t>(colour) < goals->numToGet.size() &&
                        goals->numToGet[static_cast<size_t>(colour)] > 0;
    // A merge goal grows a marked piece only when the marked piece itself is moved into the line.
    engine::GameObject* v = from.piece()->thisPiece.get();
    const bool marked = goals && goals->ismergeGame && v && (v->tag == "banana" || v->tag == "banana2");
    return wanted || (marked && total > 0) ? total * 2 + (marked ? 6 : 0) : total;
  }
  static BoardDirection opposite(BoardDirection d) {
    switch (d) {
      case BoardDirection::Top: return BoardDirection::Bottom;
      case BoardDirection::Bottom: return BoardDirection::Top;
      case BoardDirection::Left: return BoardDirection::Right;
      case BoardDirection::Right: return BoardDirection::Left;
      case BoardDirection::TopRight: return BoardDirection::BottomLeft;
      case BoardDirection::BottomLeft: return BoardDirection::TopRight;
      case BoardDirection::TopLeft: return BoardDirection::BottomRight;
      case BoardDirection::BottomRight: return BoardDirection::TopLeft;
      default: return d;
    }
  }
  // Matching pieces of colour from `start` along d; the cell the piece leaves does not count.
  static int run(Board& start, BoardDirection d, int colour, const Board* leaving) {
    int n = 0;
    for (Board* c = start.boardEnumToReference(d); c && c != leaving; c = c->boardEnumToReference(d)) {
      if (!c->canBeMatched(true) || c->piece()->slotNum != colour) break;
      ++n;
    }
    return n;
  }

  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  BotKind kind_;
  std::mt19937_64 rng_;
};

}  // namespace app
