#pragma once
// The splash rule the breakable goal panels share (frost, rock, chocolate, the colour blockers): a match
// next to the panel takes one durability point; the break counts the board's goal and the level total,
// rewrites the counter, flies a copy of the panel to the goal icon and lets the icon leave at zero.
class BoardPanel;

namespace kinds {

enum class BreakGoal { Frost, Rock, Chocolate, ColorBlocker, Bear };

// The splash hook's body; `blocker` is the colour blocker's goal index. Always true: the panel takes it.
bool breakableSplash(BoardPanel& bp, BreakGoal goal, int blocker = 0);

}  // namespace kinds
