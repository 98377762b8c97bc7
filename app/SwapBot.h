#pragma once
// The autoplay player: lists the swaps the board would take and picks one, at random or greedily by the
// cells the swap clears (doubled for a colour the level's goals still ask for; a pair of specials counts
// most). It draws from its own generator, never from the game's, so a replayed game sees the same draws.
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

  // The greedy value of a swap: cells in the lines it makes, goal colours doubled, specials most.
  static int value(GameManager& gm, const Swap& s) {
    Board* a = gm.iBoard(s.from);
    Board* b = gm.iBoard(s.to);
    if (!a || !b) return 0;
    if (gm.specialToPosition(b, a)) return 20;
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

  // Cells the piece from `from` clears once it sits on `to`.
  static int cleared(GameManager& gm, Board& to, Board& from) {
    PieceDefinition* kind = from.pd();
    if (!kind || kind->isSpecial || !from.canBeMatched(true)) return 0;
    const int colour = from.piece()->slotNum;
    const auto axes = gm.boardType == BoardType::Hexagon
                          ? std::vector<Dir>{{BoardDirection::Top, Check::UP},
                                             {BoardDirection::TopRight, Check::TopRight},
                                             {BoardDirection::BottomRight, Check::BottomRight}}
                          : std::vector<Dir>{{BoardDirection::Top, Check::UP}, {BoardDirection::Right, Check::RIGHT}};
    int total = 0;
    for (auto [d, check] : axes) {
      const int n = 1 + run(to, d, colour, &from) + run(to, opposite(d), colour, &from);
      if (n >= 3) total += n;
    }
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
