#pragma once
// The order of the piece and panel kinds on the board's kind managers. It is also the level document's
// code table: piece code n names pieceKindNames[n]; panel code c names panelKindNames[c] for c up to 9 and
// panelKindNames[c - 1] above 9. Positions the code relies on are fixed; the others were chosen here once.
#include <array>
#include <string_view>

namespace kinds {

inline constexpr std::array<std::string_view, 16> pieceKindNames = {
    "NormalPiece",      // 0  plain piece, random colours
    "HorizontalPiece",  // 1  row line piece (pre-level booster 3)
    "VerticalPiece",    // 2  column line piece (pre-level booster 2)
    "BombPiece",        // 3
    "SpecialFive",      // 4  colour bomb (pre-level booster 1)
    "SpecialSix",       // 5  six piece: placed ones take their spawn skin
    "TreasurePiece",    // 6
    "Pell_charpiece",   // 7  climbing character
    "TimerBombPiece",   // 8
    "GiftPiece",        // 9
    "SurprisePiece",    // 10
    "BlockerPiece",     // 11
    "RainbowPiece",     // 12
    "ClimbingPiece",    // 13
    "SpecialCharPiece", // 14
    "aTemplate1",       // 15
};

inline constexpr std::array<std::string_view, 21> panelKindNames = {
    "BasicPanel",         // 0  code 0
    "EmptyPanel",         // 1  code 1: a hole, no border
    "FrostPanel",         // 2  code 2
    "LockedPanel",        // 3  code 3
    "RockPanel",          // 4  code 4
    "ShadedPanel",        // 5  code 5
    "BeltPanel",          // 6  code 6
    "MovingPanel",        // 7  code 7
    "dummyFrostPanel",    // 8  code 8 (the bear blocker)
    "ColorBlockerOne",    // 9  codes 9 and a
    "ColorBlockerTwo",    // 10 code b
    "ColorBlockerThree",  // 11 code c
    "ColorBlockerFour",   // 12 code d
    "ColorBlockerFive",   // 13 code e
    "ColorBlockerSix",    // 14 code f
    "ChocolatePanel",     // 15 code g
    "ColorChangerPanel",  // 16 code h
    "bearRescue",         // 17 code i
    "PortalA",            // 18 code j
    "PortalB",            // 19 code k
    "aTemplate2",         // 20 code l
};

inline constexpr int pieceKindCount = static_cast<int>(pieceKindNames.size());
inline constexpr int panelKindCount = static_cast<int>(panelKindNames.size());

// Panel kind index of a panel code.
constexpr int panelKindIndex(int code) { return code <= 9 ? code : code - 1; }

}  // namespace kinds
