#pragma once
// The seven cell flags of the panel kinds as data: each kind passes one of the values below to its base
// once, and the flags are read from it. A kind whose answer depends on the board (the empty cell's gravity)
// computes that flag in its allowsGravity hook instead.
#include <cstdint>

namespace kinds {

enum PanelFlag : uint8_t {
  // The cell takes a falling or new piece when empty; gravity scans pass through it.
  kAllowsGravity = 1 << 0,
  // The cell's piece can join a match.
  kMatchable = 1 << 1,
  // The player may swap the cell's piece.
  kSwitchable = 1 << 2,
  // The cell's piece can be destroyed; otherwise a clear of the cell hits the panel.
  kDestructible = 1 << 3,
  // Gravity may take the cell's piece away.
  kStealable = 1 << 4,
  // A shuffle may give the cell a new piece or colour.
  kFillable = 1 << 5,
  // An obstacle pieces slide past diagonally.
  kSolid = 1 << 6,
};
using PanelFlags = uint8_t;

namespace panelFlags {
// Basic, belt, moving-block, colour-changer and template floors, and the shaded and bear-rescue floors.
inline constexpr PanelFlags openFloor =
    kAllowsGravity | kMatchable | kSwitchable | kDestructible | kStealable | kFillable;
// An obstacle covering a piece a shuffle may re-colour: frost, the bear blocker, chocolate.
inline constexpr PanelFlags covering = kFillable | kSolid;
// An obstacle filling its cell: rock and the colour blockers.
inline constexpr PanelFlags filling = kSolid;
// A lock: its piece matches but stays put.
inline constexpr PanelFlags lock = kMatchable | kSolid;
// A hole; its gravity is computed.
inline constexpr PanelFlags hole = kMatchable | kDestructible | kStealable;
// The portals: the entrance is solid, the exit takes no falling piece of its own.
inline constexpr PanelFlags portalEntrance = openFloor | kSolid;
inline constexpr PanelFlags portalExit = openFloor & ~kAllowsGravity;
}  // namespace panelFlags

}  // namespace kinds
