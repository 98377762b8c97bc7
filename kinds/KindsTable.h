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

// The positions in the tables above, named after their kinds; code chooses kinds by these.
enum PieceKind : int {
  kNormalPiece = 0,
  kHorizontalPiece = 1,
  kVerticalPiece = 2,
  kBombPiece = 3,
  kSpecialFive = 4,
  kSpecialSix = 5,
  kTreasurePiece = 6,
  kPell_charpiece = 7,
  kTimerBombPiece = 8,
  kGiftPiece = 9,
  kSurprisePiece = 10,
  kBlockerPiece = 11,
  kRainbowPiece = 12,
  kClimbingPiece = 13,
  kSpecialCharPiece = 14,
  kaTemplate1 = 15,
};

enum PanelKind : int {
  kBasicPanel = 0,
  kEmptyPanel = 1,
  kFrostPanel = 2,
  kLockedPanel = 3,
  kRockPanel = 4,
  kShadedPanel = 5,
  kBeltPanel = 6,
  kMovingPanel = 7,
  kdummyFrostPanel = 8,
  // The six colour blockers follow one another: colour slot i at kColorBlockerOne + i.
  kColorBlockerOne = 9,
  kColorBlockerTwo = 10,
  kColorBlockerThree = 11,
  kColorBlockerFour = 12,
  kColorBlockerFive = 13,
  kColorBlockerSix = 14,
  kChocolatePanel = 15,
  kColorChangerPanel = 16,
  kbearRescue = 17,
  kPortalA = 18,
  kPortalB = 19,
  kaTemplate2 = 20,
};

inline constexpr int pieceKindCount = static_cast<int>(pieceKindNames.size());
inline constexpr int panelKindCount = static_cast<int>(panelKindNames.size());

// Panel kind index of a panel code.
constexpr int panelKindIndex(int code) { return code <= 9 ? code : code - 1; }

static_assert(pieceKindCount == kaTemplate1 + 1 && panelKindCount == kaTemplate2 + 1);
// Each name above sits at the position its constant gives.
static_assert(pieceKindNames[kNormalPiece] == "NormalPiece");
static_assert(pieceKindNames[kHorizontalPiece] == "HorizontalPiece");
static_assert(pieceKindNames[kVerticalPiece] == "VerticalPiece");
static_assert(pieceKindNames[kBombPiece] == "BombPiece");
static_assert(pieceKindNames[kSpecialFive] == "SpecialFive");
static_assert(pieceKindNames[kSpecialSix] == "SpecialSix");
static_assert(pieceKindNames[kTreasurePiece] == "TreasurePiece");
static_assert(pieceKindNames[kPell_charpiece] == "Pell_charpiece");
static_assert(pieceKindNames[kTimerBombPiece] == "TimerBombPiece");
static_assert(pieceKindNames[kGiftPiece] == "GiftPiece");
static_assert(pieceKindNames[kSurprisePiece] == "SurprisePiece");
static_assert(pieceKindNames[kBlockerPiece] == "BlockerPiece");
static_assert(pieceKindNames[kRainbowPiece] == "RainbowPiece");
static_assert(pieceKindNames[kClimbingPiece] == "ClimbingPiece");
static_assert(pieceKindNames[kSpecialCharPiece] == "SpecialCharPiece");
static_assert(pieceKindNames[kaTemplate1] == "aTemplate1");
static_assert(panelKindNames[kBasicPanel] == "BasicPanel");
static_assert(panelKindNames[kEmptyPanel] == "EmptyPanel");
static_assert(panelKindNames[kFrostPanel] == "FrostPanel");
static_assert(panelKindNames[kLockedPanel] == "LockedPanel");
static_assert(panelKindNames[kRockPanel] == "RockPanel");
static_assert(panelKindNames[kShadedPanel] == "ShadedPanel");
static_assert(panelKindNames[kBeltPanel] == "BeltPanel");
static_assert(panelKindNames[kMovingPanel] == "MovingPanel");
static_assert(panelKindNames[kdummyFrostPanel] == "dummyFrostPanel");
static_assert(panelKindNames[kColorBlockerOne] == "ColorBlockerOne");
static_assert(panelKindNames[kColorBlockerTwo] == "ColorBlockerTwo");
static_assert(panelKindNames[kColorBlockerThree] == "ColorBlockerThree");
static_assert(panelKindNames[kColorBlockerFour] == "ColorBlockerFour");
static_assert(panelKindNames[kColorBlockerFive] == "ColorBlockerFive");
static_assert(panelKindNames[kColorBlockerSix] == "ColorBlockerSix");
static_assert(panelKindNames[kChocolatePanel] == "ChocolatePanel");
static_assert(panelKindNames[kColorChangerPanel] == "ColorChangerPanel");
static_assert(panelKindNames[kbearRescue] == "bearRescue");
static_assert(panelKindNames[kPortalA] == "PortalA");
static_assert(panelKindNames[kPortalB] == "PortalB");
static_assert(panelKindNames[kaTemplate2] == "aTemplate2");

}  // namespace kinds
